// The scanner over SANE's virtual "test" scanner: devices and sources, pictures of each
// kind the scanner delivers turned into decodable BMP files at its resolution, a document
// feeder's batch, cancelling, a failing device and none at all.
#include "platform/sane_scanner.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/qt_image_decoder.h"
#include "platform/scanner_choice_store.h"
#include "testing/sane_test_support.h"

namespace kerf::platform {
namespace {

// Drives CScannerSource against SANE's test backend, from its settings to the finished picture
// bytes. Start configures the backend and initialises the scanner, Scan chooses a source and
// acquires from it, and the tests judge the ScanResult. Start has to come before listing or
// scanning, and a test that needs other settings releases the scanner and starts again. The last
// test needs no scanner: it takes a choice through its file and back.
class ScannerTest : public ::testing::Test {
 protected:
  // The backend is configured before Init, so that the scanner comes up with these settings. Tests
  // call this themselves, since they need different ones.
  void Start(std::string_view settings = testing::SmallGreyScans, bool backendListed = true) {
    testing::UseSaneTestBackend("sane_scanner", settings, backendListed);
    ASSERT_TRUE(scanner_.Init());
  }
  void TearDown() override { scanner_.Release(); }

  // A count of -1 sets no limit, so a feeder runs until it is empty. The progress callback returns
  // true throughout, which means the scan is not cancelled.
  ScanResult Scan(const std::string& source, int count = -1) {
    scanner_.Choose({"test:0", source});
    return scanner_.Acquire(count, [](int, double) { return true; });
  }

  CScannerSource scanner_;
};

TEST_F(ScannerTest, ListsTheDevicesAndTheirSources) {
  Start();
  const std::vector<ScannerDevice> devices = scanner_.ListDevices();
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0].name, "test:0");
  EXPECT_NE(devices[0].Label().find("(test:0)"), std::string::npos);
  std::string current;
  const std::vector<std::string> sources = scanner_.SourcesOf("test:0", &current);
  EXPECT_EQ(sources, (std::vector<std::string>{"Flatbed", "Automatic Document Feeder"}));
  EXPECT_EQ(current, "Flatbed");
  // An unknown device gives an empty list, and asking for sources does not count as choosing one.
  EXPECT_TRUE(scanner_.SourcesOf("nothing:9").empty());
  EXPECT_FALSE(scanner_.SourceChosen());
}

// Each kind of scan decodes to a picture of the scanned size (80 x 100 mm at the
// resolution asked) whose file says that resolution.
TEST_F(ScannerTest, EachKindOfScanBecomesAPictureAtTheScannersResolution) {
  struct Case {
    const char* settings;
    int bitsPerPixel;
    double dpi;
  };
  // Sixteen-bit samples are expected back as eight, so deep grey gives 8 bits per pixel and deep
  // colour 24. The three-pass case must likewise end as one 24-bit picture.
  const Case cases[] = {
      {"mode Gray\ndepth 8\nresolution 10.0\n", 8, 10},
      {"mode Gray\ndepth 1\nresolution 10.0\n", 1, 10},
      {"mode Gray\ndepth 16\nresolution 20.0\n", 8, 20},
      {"mode Color\ndepth 8\nresolution 10.0\n", 24, 10},
      {"mode Color\ndepth 16\nresolution 10.0\n", 24, 10},
      {"mode Color\ndepth 8\nthree-pass true\nresolution 10.0\n", 24, 10},
  };
  const QtImageDecoder decoder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // The settings change on each turn, so the scanner is started afresh. On the first turn
    // nothing has been started yet, and Release has to accept that.
    scanner_.Release();
    Start(std::string(
              "number_of_devices 1\ntest-picture \"Color pattern\"\nbr_x 80.0\nbr_y 100.0\n") +
          c.settings);
    const ScanResult result = Scan("");
    ASSERT_EQ(result.outcome, ScanOutcome::Done) << result.message;
    ASSERT_EQ(result.pictures.size(), 1u);
    const ScannedPicture& picture = result.pictures[0];
    EXPECT_EQ(picture.dpi, c.dpi);
    // 80 mm at 10 dpi is 80 / 25.4 * 10 = 31.5 pixels and at 20 dpi 63.0; the tolerance covers
    // rounding to whole pixels.
    EXPECT_NEAR(picture.width, 80 / 25.4 * c.dpi, 1.5);
    EXPECT_NEAR(picture.height, 100 / 25.4 * c.dpi, 1.5);
    // A BMP begins with a 14-byte file header and a 40-byte info header, 54 bytes in all; byte 28
    // is the low byte of its bits per pixel.
    ASSERT_GT(picture.bytes.size(), 54u);
    EXPECT_EQ(picture.bytes[28], c.bitsPerPixel);
    const auto decoded = decoder.Decode(picture.bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, picture.width);
    EXPECT_EQ(decoded->height, picture.height);
    // BMP stores whole pixels per metre: 10 dpi is 393.7, kept as 394, which reads back as about
    // 10.008.
    EXPECT_NEAR(decoded->dpiX, c.dpi, 0.1);
  }
}

TEST_F(ScannerTest, AFeederGivesEverySheetOrAsManyAsAsked) {
  Start();
  const ScanResult three = Scan("Automatic Document Feeder", 3);
  ASSERT_EQ(three.outcome, ScanOutcome::Done) << three.message;
  EXPECT_EQ(three.pictures.size(), 3u);
  // The test scanner's feeder holds ten sheets; then it reports itself empty.
  const ScanResult all = Scan("Automatic Document Feeder");
  ASSERT_EQ(all.outcome, ScanOutcome::Done) << all.message;
  // Ten and not seven: the three sheets taken by the acquisition before do not count against this
  // one.
  EXPECT_EQ(all.pictures.size(), 10u);
  // A flatbed offers one picture per acquisition.
  const ScanResult flatbed = Scan("Flatbed");
  ASSERT_EQ(flatbed.outcome, ScanOutcome::Done);
  EXPECT_EQ(flatbed.pictures.size(), 1u);
}

TEST_F(ScannerTest, CancellingMidwayKeepsNothingAndLeavesTheDeviceReady) {
  Start();
  scanner_.Choose({"test:0", "Automatic Document Feeder"});
  int calls = 0;
  const ScanResult cancelled = scanner_.Acquire(-1, [&](int picture, double fraction) {
    ++calls;
    EXPECT_GE(fraction, 0.0);
    EXPECT_LE(fraction, 1.0);
    return picture < 1;  // stops as the second sheet begins
  });
  EXPECT_EQ(cancelled.outcome, ScanOutcome::Cancelled);
  // The first sheet was already finished when the second was refused, yet it is dropped too.
  EXPECT_TRUE(cancelled.pictures.empty());
  EXPECT_GT(calls, 1);
  // A new scan succeeds only if the cancelled one has let go of the device.
  EXPECT_EQ(Scan("Flatbed").outcome, ScanOutcome::Done);
}

TEST_F(ScannerTest, AFailingOrMissingDeviceFailsWithAMessage) {
  Start(std::string(testing::SmallGreyScans) + "read-status-code \"SANE_STATUS_IO_ERROR\"\n");
  const ScanResult failing = Scan("Automatic Document Feeder");
  EXPECT_EQ(failing.outcome, ScanOutcome::Failed);
  EXPECT_TRUE(failing.pictures.empty());
  EXPECT_NE(failing.message.find("Scanning failed"), std::string::npos) << failing.message;

  scanner_.Release();
  Start(testing::SmallGreyScans, false);  // SANE knows no backend: no device at all
  EXPECT_TRUE(scanner_.ListDevices().empty());
  // A device chosen earlier that has gone since.
  scanner_.Choose({"test:7", ""});
  // A null progress callback is allowed; here the device fails to open first.
  const ScanResult missing = scanner_.Acquire(1, nullptr);
  EXPECT_EQ(missing.outcome, ScanOutcome::Failed);
  EXPECT_NE(missing.message.find("cannot be opened"), std::string::npos) << missing.message;

  // Without Init, acquiring must fail and listing must give nothing.
  CScannerSource unstarted;
  unstarted.Choose({"test:0", ""});
  EXPECT_EQ(unstarted.Acquire(1, nullptr).outcome, ScanOutcome::Failed);
  EXPECT_TRUE(unstarted.ListDevices().empty());
}

TEST(ScannerChoiceStoreTest, RemembersTheChoiceAndForgetsADamagedOne) {
  const auto path = testing::ScratchPath("scanner_choice", "scanner.esf").string();
  EXPECT_FALSE(LoadScannerChoice(path));
  const ScannerChoice choice{"test:1", "Automatic Document Feeder"};
  ASSERT_TRUE(SaveScannerChoice(choice, path));
  EXPECT_EQ(LoadScannerChoice(path), choice);
  // Overwrites the saved choice with five bytes that hold no complete one; loading must then give
  // nothing instead of half a choice.
  testing::WriteBytes(path, std::string_view("\x09test", 5));
  EXPECT_FALSE(LoadScannerChoice(path));
  EXPECT_TRUE(IsFeederSource("ADF Duplex"));
  EXPECT_FALSE(IsFeederSource("Flatbed"));
}

}  // namespace
}  // namespace kerf::platform

// The QImage decoder: size, resolution and pixels of the formats the image tool
// offers, and a clear refusal for bytes that are no picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt_image_decoder.h"
#include "platform/tests/picture_fixtures.h"

namespace kerf::platform {
namespace {

using testing::EncodedPicture;

struct FormatCase {
  const char* format;
  bool keepsResolution;
};

class DecoderFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DecoderFormats, ReportsSizeResolutionAndPixels) {
  const auto bytes = EncodedPicture(3, 2, 200, GetParam().format,
                                    [](int x, int y) { return qRgb(x * 80, y * 200, 0); });
  ASSERT_FALSE(bytes.empty());
  std::string why;
  const auto picture = QtImageDecoder().Decode(bytes, &why);
  ASSERT_TRUE(picture) << why;
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  if (GetParam().keepsResolution) {
    EXPECT_NEAR(picture->dpiX, 200, 0.01);
    EXPECT_NEAR(picture->dpiY, 200, 0.01);
  }
  ASSERT_EQ(picture->pixels.size(), 6u);
  EXPECT_EQ(picture->pixels[0], 0xFF000000u);             // (0, 0) black
  EXPECT_EQ(picture->pixels[5], qRgb(160, 200, 0) | 0u);  // (2, 1), last pixel of the last row
}

INSTANTIATE_TEST_SUITE_P(Formats, DecoderFormats,
                         ::testing::Values(FormatCase{"PNG", true}, FormatCase{"BMP", true},
                                           FormatCase{"TIFF", true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.format); });

TEST(QtImageDecoder, RefusesBytesThatAreNoPicture) {
  const std::vector<std::uint8_t> cases[] = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      // A PNG signature and nothing after it.
      {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A},
  };
  for (const auto& bytes : cases) {
    std::string why;
    EXPECT_FALSE(QtImageDecoder().Decode(bytes, &why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(QtImageDecoder, RefusesATruncatedPicture) {
  auto bytes = EncodedPicture(40, 40, 72);
  bytes.resize(bytes.size() / 2);
  EXPECT_FALSE(QtImageDecoder().Decode(bytes));
}

// An A4 page scanned at 600 dpi (about 35 million pixels) is over the toolkit's default
// decoding limit; it must still decode, in colour and as grey levels.
TEST(QtImageDecoder, DecodesAnA4ScanAt600Dpi) {
  constexpr int Width = 4961, Height = 7016;
  const std::string header =
      "P5\n" + std::to_string(Width) + " " + std::to_string(Height) + "\n255\n";
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  bytes.resize(bytes.size() + static_cast<std::size_t>(Width) * Height, 200);
  std::string why;
  const auto grey = QtImageDecoder().DecodeGrey(bytes, &why);
  ASSERT_TRUE(grey) << why;
  EXPECT_EQ(grey->width, Width);
  EXPECT_EQ(grey->height, Height);
  EXPECT_EQ(grey->levels.back(), 200);
  const auto picture = QtImageDecoder().Decode(bytes, &why);
  ASSERT_TRUE(picture) << why;
  EXPECT_EQ(picture->pixels.size(), static_cast<std::size_t>(Width) * Height);
}

}  // namespace
}  // namespace kerf::platform

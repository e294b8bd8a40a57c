// `kerfcut info --json` on a design with pictures: the image fields, and whether
// each picture could be decoded.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "document/cut_doc.h"
#include "model/file_io.h"
#include "model/image_ele.h"
#include "platform/qt_image_decoder.h"
#include "platform/tests/picture_fixtures.h"

namespace {

// Builds a document holding one decodable and one undecodable picture, saves it, and checks what
// the built program reports about each. The test makes the elements in memory, writes them to disk
// and passes the path to InfoJson, which runs the program in a shell and returns its standard
// output. The pictures borrow the decoder, so it is declared before the content that holds them.
std::string InfoJson(const std::string& path) {
  const std::string command = std::string("'") + KERFCUT_BIN + "' info '" + path + "' --json";
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  // A failed run returns the raw wait status as text, so the searches below fail and print it.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out
                                                       : "exit status " + std::to_string(status);
}

TEST(KerfcutImageInfo, ReportsFlipsTurnSizeAndDecoding) {
  using kerf::platform::testing::EncodedPicture;
  using kerf::platform::testing::WriteTestFile;
  std::filesystem::create_directories(KERF_TEST_TMP);
  const auto png = EncodedPicture(4, 2, 72);
  kerf::platform::QtImageDecoder decoder;
  kerf::RecordingNotifier notifier;

  kerf::document::DocumentContent content;
  auto picture = std::make_unique<kerf::model::CImageEle>(&decoder);
  ASSERT_TRUE(picture->LoadFile(WriteTestFile("info.png", png), notifier));
  // The mirror must show as flipV 1 with flipH still 0, and the turn below as rotation 90.
  picture->Mirror(0, 1, 1, 1);
  picture->Rotate({}, 90);
  picture->id = 1;
  content.pattern.AddElement(std::move(picture));
  auto undecodable = std::make_unique<kerf::model::CImageEle>(&decoder);
  // Three bytes cannot form an EMF picture, yet loading must succeed: the data is kept, and only
  // decoding fails.
  ASSERT_TRUE(undecodable->LoadFile(WriteTestFile("info.emf", {1, 2, 3}), notifier));
  undecodable->id = 2;
  content.pattern.AddElement(std::move(undecodable));

  const std::string path = std::string(KERF_TEST_TMP) + "/pictures.vlw";
  ASSERT_TRUE(kerf::WriteFileAtomically(path, kerf::document::DocumentBytes(content)));
  const std::string json = InfoJson(path);
  // The size expected is that of the encoded PNG, not of its pixels.
  EXPECT_NE(json.find(R"("flipH":0,"flipV":1,"rotation":90,"dataSize":)" +
                      std::to_string(png.size()) + R"(,"loaded":true})"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("flipH":0,"flipV":0,"rotation":0,"dataSize":3,"loaded":false})"),
            std::string::npos)
      << json;
}

}  // namespace

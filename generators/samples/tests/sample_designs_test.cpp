// The shipped sample designs: they are exactly what make_samples builds, each opens through
// the document's open route with every text laid out, and each gives a cutting job.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/cut_doc.h"
#include "formats/format_table.h"
#include "lettering/text_ele.h"
#include "model/notifier.h"
#include "platform/freetype_fonts.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
  const char* file;
  int texts;        // text elements in it
  int minimumCuts;  // pen-down strokes its job holds at least
};

// The stroke counts are well below what the designs give, yet far above what they would give
// with their lettering lost (borders and ornaments alone make fewer than 10 strokes).
constexpr Sample Samples[] = {
    {"sign_lettering.vlw", 2, 30},
    {"chinese_strokes.vlw", 2, 40},
    {"logo.dxf", 0, 5},
};

fs::path SampleFolder() {
  return fs::path(KERF_SOURCE_DIR) / "resources" / "Sample";
}

fs::path WorkFolder(const char* name) {
  const fs::path folder = fs::path(KERF_TEST_TMP) / "sample_designs" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SampleDesigns, TheShippedFilesAreWhatTheGeneratorMakes) {
  const fs::path out = WorkFolder("generated");
  const std::string command = std::string(MAKE_SAMPLES_BIN) + " '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<std::string> shipped;
  for (const auto& entry : fs::directory_iterator(SampleFolder()))
    shipped.push_back(entry.path().filename().string());
  std::sort(shipped.begin(), shipped.end());
  EXPECT_EQ(shipped,
            (std::vector<std::string>{"chinese_strokes.vlw", "logo.dxf", "sign_lettering.vlw"}));
  for (const Sample& sample : Samples) {
    EXPECT_TRUE(ReadAll(SampleFolder() / sample.file) == ReadAll(out / sample.file))
        << sample.file << " differs from " << (out / sample.file)
        << "; run the regenerate_samples target after changing the generator";
  }
}

TEST(SampleDesigns, EachOpensWithEveryTextLaidOut) {
  kerf::platform::FreeTypeFonts fonts;
  kerf::RecordingNotifier notifier;
  kerf::lettering::TextServices textServices;
  textServices.fonts = &fonts;
  textServices.notifier = &notifier;
  const kerf::document::FormatRegistry formats = kerf::formats::FormatTable();
  for (const Sample& sample : Samples) {
    kerf::document::DocumentServices services;
    services.formats = &formats;
    services.textServices = &textServices;
    kerf::document::CCutDoc doc(notifier, services);
    ASSERT_TRUE(doc.OnOpenDocument((SampleFolder() / sample.file).string())) << sample.file;
    EXPECT_GT(doc.Pattern().Count(), 0) << sample.file;
    int texts = 0;
    for (const auto& element : doc.Pattern().Elements()) {
      const auto* text = dynamic_cast<const kerf::lettering::CTextEle*>(element.get());
      if (!text) continue;
      ++texts;
      EXPECT_FALSE(text->CutPolylines().empty()) << sample.file << ": text " << text->id;
    }
    EXPECT_EQ(texts, sample.texts) << sample.file;
  }
  EXPECT_TRUE(notifier.entries.empty()) << notifier.entries.front().text;
}

TEST(SampleDesigns, EachGivesACuttingJob) {
  const fs::path work = WorkFolder("jobs");
  for (const Sample& sample : Samples) {
    const fs::path job = work / (std::string(sample.file) + ".plt");
    const fs::path errors = work / (std::string(sample.file) + ".err");
    // A private user folder, so that no settings of the person running the test take part.
    const std::string command = "KERFSTUDIO_HOME='" + (work / "home").string() + "' " +
                                KERFCUT_BIN + " plot '" + (SampleFolder() / sample.file).string() +
                                "' -o '" + job.string() + "' 2>'" + errors.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(errors);
    EXPECT_EQ(ReadAll(errors), "") << sample.file;
    const std::string text = ReadAll(job);
    int cuts = 0;
    for (std::size_t at = text.find("PD"); at != std::string::npos; at = text.find("PD", at + 2))
      ++cuts;
    EXPECT_GE(cuts, sample.minimumCuts) << sample.file;
  }
}

// The shipped sign has two rows of lettering inside a border, where weed lines along x alone
// found no gap: its job with --weed-lines was the job without. Now the rows are split.
TEST(SampleDesigns, WeedLinesSplitTheShippedSign) {
  const fs::path work = WorkFolder("weed_lines");
  auto plot = [&](const std::string& options, const char* name) {
    const fs::path job = work / name;
    const std::string command = "KERFSTUDIO_HOME='" + (work / "home").string() + "' " +
                                KERFCUT_BIN + " plot '" +
                                (SampleFolder() / "sign_lettering.vlw").string() + "' -o '" +
                                job.string() + "' --weed-box 5" + options;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadAll(job);
  };
  EXPECT_NE(plot(" --weed-lines", "lines.plt"), plot("", "box.plt"));
}

}  // namespace

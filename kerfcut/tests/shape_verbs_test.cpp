// `kerfcut weld`, `contour` and `check-weeding`, run as the built program: what they say,
// their exit status and the documents they write (or, on bad input, do not write).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/test_files.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

fs::path Scratch() {
  const fs::path dir = fs::path(KERF_TEST_TMP) / "kerfcut_shape_verbs";
  fs::create_directories(dir);
  return dir;
}

Outcome Kerfcut(const std::vector<std::string>& args) {
  std::string command = std::string("'") + KERFCUT_BIN + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  const fs::path errFile = Scratch() / "stderr.txt";
  command += " 2>'" + errFile.string() + "'";
  Outcome run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = kerf::testing::ReadAll(errFile);
  return run;
}

std::string Data(const std::string& name) {
  return std::string(KERF_SOURCE_DIR) + "/kerfcut/tests/data/" + name;
}

// The "elements: N" line of kerfcut info.
std::string ElementsLine(const fs::path& design) {
  const Outcome info = Kerfcut({"info", design.string()});
  const auto at = info.out.find("elements: ");
  return at == std::string::npos ? "" : info.out.substr(at, info.out.find('\n', at) - at);
}

TEST(KerfcutWeld, WeldsTheOverlappingCirclesAndSavesTheDesign) {
  const fs::path out = Scratch() / "welded.vlw";
  fs::remove(out);
  const Outcome run = Kerfcut({"weld", Data("shape_verbs.svg"), out.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "2 shapes welded into 1 outline\n");
  // The two circles became one outline; the bar and the slivers stay.
  EXPECT_EQ(ElementsLine(out), "elements: 4 (next id 7)");
}

TEST(KerfcutWeld, BadInputAndUsageWriteNothing) {
  const fs::path out = Scratch() / "refused.vlw";
  fs::remove(out);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"weld", Data("crossing_outline.svg"), out.string()},
       1,
       "kerfcut weld: element 2: the outline crosses itself\n"},
      {{"contour", Data("crossing_outline.svg"), out.string(), "--offset", "1"},
       1,
       "kerfcut contour: element 2: the outline crosses itself\n"},
      {{"contour", Data("shape_verbs.svg"), out.string(), "--offset", "0"},
       1,
       "kerfcut contour: the offset must be above 0 and at most 1000 mm\n"},
      {{"weld", Data("shape_verbs.svg"), (Scratch() / "out.svg").string()}, 2, ""},
      {{"contour", Data("shape_verbs.svg"), out.string()}, 2, ""},
      {{"contour", Data("shape_verbs.svg"), out.string(), "--offset", "1", "--corners", "bevel"},
       2,
       ""},
      {{"check-weeding", Data("shape_verbs.svg"), "--min-width", "-1"}, 2, ""},
  };
  for (const Case& c : cases) {
    const Outcome run = Kerfcut(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0] << ' ' << c.args.back();
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    }
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST(KerfcutContour, AddsOrReplacesWithTheOffsetOutline) {
  const fs::path kept = Scratch() / "contour_kept.vlw";
  const Outcome run = Kerfcut({"contour", Data("shape_verbs.svg"), kept.string(), "--offset", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  // 2 mm around each: the circles' contours are one, the bar and the slivers (5 and 4.5 mm
  // apart) keep one each.
  EXPECT_EQ(run.out, "contour of 5 elements: 4 outlines\n");
  EXPECT_EQ(ElementsLine(kept), "elements: 9 (next id 10)");

  const fs::path replaced = Scratch() / "contour_replaced.vlw";
  const Outcome inward = Kerfcut({"contour", Data("shape_verbs.svg"), replaced.string(), "--offset",
                                  "1", "--inward", "--corners", "miter", "--replace"});
  ASSERT_EQ(inward.status, 0) << inward.err;
  // Inward by 1 mm the slivers vanish: the welded circles and the bar remain.
  EXPECT_EQ(inward.out, "contour of 5 elements: 2 outlines\n");
  EXPECT_EQ(ElementsLine(replaced), "elements: 2 (next id 8)");
}

// The import places the drawing 2 mm right and 7 mm down the page, inside its margins.
TEST(KerfcutCheckWeeding, ReportsExactlyTheTwoSlivers) {
  const Outcome lines = Kerfcut({"check-weeding", Data("shape_verbs.svg")});
  ASSERT_EQ(lines.status, 0) << lines.err;
  EXPECT_EQ(lines.out,
            "thin part at 22, 27 to 22.5, 47 mm: 0.492188 mm wide\n"
            "thin part at 27, 37 to 27.3, 47 mm: 0.304688 mm wide\n"
            "2 parts narrower than 1 mm\n");

  const Outcome json =
      Kerfcut({"check-weeding", Data("shape_verbs.svg"), "--json", "--min-width", "0.4"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out, R"({"thin":[{"bounds":[27,37,27.2999992,47],"width":0.296875}]})"
                      "\n");
}

}  // namespace

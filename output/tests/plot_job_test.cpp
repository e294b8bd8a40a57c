// The cutting job end to end: the worked example and the other fixed jobs byte for
// byte, the three mappings, truncation, stroke continuation across elements, clipping,
// scope and layers, line types, the definition's resolution and failing job files.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "model/element.h"
#include "model/notifier.h"
#include "output/plot_job.h"
#include "output/plotter.h"
#include "testing/test_files.h"

namespace kerf::output {
namespace {

namespace fs = std::filesystem;
using kerf::testing::MatchesGolden;
using kerf::testing::ReadAll;
using model::CElement;
using model::FPoint;
using model::FRect;

fs::path Fixture(const std::string& name) {
  return kerf::testing::SourcePath("output/tests/data") / name;
}

// The defaults, solid line and layer 2, give an element that is cut; tests change one of them to
// have it skipped.
std::unique_ptr<CElement> Poly(std::vector<FPoint> points, int lineType = 0, int layer = 2) {
  auto element = std::make_unique<CElement>();
  element->type = model::TypePoly;
  element->lineType = lineType;
  element->layer = static_cast<std::int16_t>(layer);
  element->points = std::move(points);
  return element;
}

// Covers every element, including those the job will skip. With no elements the result is FRect's
// default value.
FRect BoundsOf(const std::vector<std::unique_ptr<CElement>>& elements) {
  FRect box;
  for (const auto& e : elements) {
    for (FPoint p : e->points) {
      box.minX = std::min(box.minX, p.x);
      box.minY = std::min(box.minY, p.y);
      box.maxX = std::max(box.maxX, p.x);
      box.maxY = std::max(box.maxY, p.y);
    }
  }
  return box;
}

// Tests set up a CPlotJob themselves and pass it to Run, so they can read the scales it worked out
// afterwards. The folder is emptied before each test, which lets some tests count the files left
// in it.
class PlotJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::path(KERF_TEST_TMP) / "plot_job_test" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(home_);
    fs::create_directories(home_);
    ::setenv("KERFSTUDIO_HOME", home_.c_str(), 1);
  }

  // Runs the job over `elements` and returns the job file's bytes.
  std::string Run(CPlotJob& job, const std::vector<std::unique_ptr<CElement>>& elements) {
    const FRect bounds = BoundsOf(elements);
    // Every Run in a test writes this same file. That works because the bytes are read back before
    // Run returns.
    const std::string path = (home_ / "veltaplot.plt").string();
    EXPECT_TRUE(job.Generate(elements, bounds, {&bounds, 1}, DefaultDefinitionName, path));
    return ReadAll(path);
  }

  fs::path home_;
  // gtest builds a new fixture for each test, so entries add up over the Runs of one test but not
  // across tests.
  RecordingNotifier notifier_;
};

constexpr char EmptyJob[] = "IN;SP1;LT;PU0,0;\r\nPG;";

TEST_F(PlotJobTest, WorkedExampleRectangleRotated) {
  std::vector<std::unique_ptr<CElement>> elements;
  elements.push_back(Poly({{0, 0}, {10, 0}, {10, 15}, {0, 15}, {0, 0}}));
  CPlotJob job(notifier_);
  job.rawScale = true;
  // The rotated mapping takes origin y minus y as its first coordinate, so 15 puts the rectangle's
  // top edge at 0 and its bottom edge at 15 cm, with nothing negative.
  job.origin = {0, 15};
  EXPECT_TRUE(MatchesGolden(Run(job, elements), Fixture("worked_example.plt")));
  EXPECT_FLOAT_EQ(job.lengthScale, 393.70078f);
  EXPECT_TRUE(notifier_.entries.empty());
}

TEST_F(PlotJobTest, NothingToCutGivesHeaderAndTailOnly) {
  struct Case {
    const char* what;
    int layer;
    std::int16_t allElements;
    bool selected;
    int lineType;
  };
  // Each case has one reason to be skipped. The layer 1 element is selected and solid, for
  // example, so only its layer can exclude it. Line type 1 is absent because dashes are cut.
  const Case cases[] = {
      {"empty design", -1, 1, false, 0}, {"layer 1", 1, 1, true, 0},
      {"unselected", 2, 0, false, 0},    {"dot", 2, 1, false, 2},
      {"dash-dot", 2, 1, false, 3},      {"dash-dot-dot", 2, 1, false, 4},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<CElement>> elements;
    // Layer -1 stands for no element at all.
    if (c.layer > 0) {
      elements.push_back(Poly({{0, 0}, {1, 1}}, c.lineType, c.layer));
      elements.back()->selected = c.selected;
    }
    CPlotJob job(notifier_);
    job.allElements = c.allElements;
    EXPECT_EQ(Run(job, elements), EmptyJob) << c.what;
  }
}

TEST_F(PlotJobTest, MappingsAndTruncationTowardZero) {
  // Definition 1016 units per inch: exactly 400 units per cm; calibration divides.
  CPlotter definition;
  definition.name = DefaultDefinitionName;
  definition.resolution = 1016;
  // 400 / (1 + 0.25) = 320.
  definition.lengthCalibration = 0.25f;  // plotter Y: 320 per cm
  // Must come before the first Run, since Generate finds the definition by its name.
  ASSERT_TRUE(definition.Save(notifier_));
  struct Case {
    const char* what;
    bool direct;
    bool unrotated;
    const char* stroke;
  };
  // Segment (-1.0001, 2) -> (0.5, -0.5) with origin (0.5, 1).
  const Case cases[] = {
      {"direct", true, true, "PU-160,1200;PD320,200"},
      {"unrotated", false, true, "PU-200,960;PD400,160"},
      {"rotated", false, false, "PU-400,-160;PD600,320"},
  };
  // With W = 400, L = 320 and origin (ox, oy), direct gives ((x + ox) * L, (y + oy) * W),
  // unrotated ((x + ox) * W, (y + oy) * L) and rotated ((oy - y) * W, (x + ox) * L). The odd
  // -1.0001 tests the truncation: unrotated, (-1.0001 + 0.5) * 400 = -200.04 must become -200,
  // where rounding down would give -201.
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<CElement>> elements;
    elements.push_back(Poly({{-1.0001f, 2}, {0.5f, -0.5f}}));
    CPlotJob job(notifier_);
    job.directMapping = c.direct;
    job.unrotated = c.unrotated;
    job.origin = {0.5f, 1};
    EXPECT_EQ(Run(job, elements), std::string("IN;SP1;LT;\r\n") + c.stroke + ";PU0,0;\r\nPG;")
        << c.what;
    EXPECT_FLOAT_EQ(job.widthScale, 400.0f);
    EXPECT_FLOAT_EQ(job.lengthScale, 320.0f);
  }
}

TEST_F(PlotJobTest, DefinitionWordsAreEmittedExactlyAsStored) {
  CPlotter definition;
  definition.name = DefaultDefinitionName;
  definition.initCommand = "IN ";
  definition.penSelectCommand = "SP2";
  definition.lineTypeCommand = "";
  definition.separator = " ";
  definition.terminator = ";\n";
  definition.penUpCommand = "U";
  definition.penDownCommand = "D";
  definition.pageCommand = "";
  ASSERT_TRUE(definition.Save(notifier_));
  std::vector<std::unique_ptr<CElement>> elements;
  elements.push_back(Poly({{0, 0}, {1, 0}, {1, 1}}));
  CPlotJob job(notifier_);
  job.directMapping = true;
  // An empty command still writes its terminator, hence the lone ";\n" for the line type and for
  // the page. The separator stands both inside and between coordinate pairs. The "\r\n" before a
  // stroke and before the page command does not come from the definition.
  EXPECT_EQ(Run(job, elements), "IN ;\nSP2;\n;\n\r\nU0 0;\nD393 0 393 393;\nU0 0;\n\r\n;\n");
}

TEST_F(PlotJobTest, UserScalesMultiplyAndRawScaleIgnoresThem) {
  std::vector<std::unique_ptr<CElement>> elements;
  elements.push_back(Poly({{0, 0}, {1, 1}}));
  CPlotJob job(notifier_);
  job.directMapping = true;
  job.paperScale = 2;
  job.knifeScale = 0.5f;
  // 2 * 393.70078 = 787.4 gives 787, and 0.5 * 393.70078 = 196.85 gives 196, which shows that
  // values are truncated and not rounded.
  EXPECT_EQ(Run(job, elements), "IN;SP1;LT;\r\nPU0,0;PD787,196;PU0,0;\r\nPG;");
  CPlotJob raw(notifier_);
  raw.directMapping = true;
  raw.rawScale = true;
  raw.paperScale = 2;
  EXPECT_EQ(Run(raw, elements), "IN;SP1;LT;\r\nPU0,0;PD393,393;PU0,0;\r\nPG;");
}

TEST_F(PlotJobTest, StrokeContinuesAcrossElementsAndRestartsAfterClippedSegment) {
  std::vector<std::unique_ptr<CElement>> elements;
  elements.push_back(Poly({{0, 0}, {1, 0}}));
  // The gap is 0.004 on each axis but about 0.0057 in a straight line, so the limit holds per
  // axis. The start point is not written: the stroke goes from 393,0 straight to 393,393.
  elements.push_back(Poly({{1.004f, 0.004f}, {1, 1}}));          // within 0.005: continues
  elements.push_back(Poly({{1, 1}, {30, 1}, {30, 2}, {2, 2}}));  // partly outside the clip
  CPlotJob job(notifier_);
  job.directMapping = true;
  job.rawScale = true;
  job.SetClip({0, 0, 10, 10});
  // The third polyline leaves the clip at (10, 1), written as 3937,393. Its vertical segment at x
  // = 30 is dropped, and the last one enters at (10, 2), so the pen must lift and start again at
  // 3937,787.
  EXPECT_EQ(Run(job, elements),
            "IN;SP1;LT;\r\nPU0,0;PD393,0,393,393,3937,393;\r\n"
            "PU3937,787;PD787,787;PU0,0;\r\nPG;");
}

TEST_F(PlotJobTest, KnifeOffsetThreshold) {
  std::vector<std::unique_ptr<CElement>> elements;
  elements.push_back(Poly({{0, 0}, {10, 0}, {10, 15}, {0, 15}, {0, 0}}));
  CPlotJob plain(notifier_);
  plain.rawScale = true;
  plain.origin = {0, 15};
  CPlotJob small(notifier_);
  small.rawScale = true;
  small.origin = {0, 15};
  // Too small to count: the job must equal the one without any offset.
  small.knifeOffset = 0.008f;
  EXPECT_EQ(Run(small, elements), Run(plain, elements));

  CPlotJob compensated(notifier_);
  compensated.rawScale = true;
  compensated.origin = {0, 15};
  compensated.knifeOffset = 0.05f;
  compensated.SetClip({-1, -1, 11, 16});  // the pattern's bounds would cut off the swings
  EXPECT_TRUE(MatchesGolden(Run(compensated, elements), Fixture("knife_offset_rectangle.plt")));
}

TEST_F(PlotJobTest, DashedPolylines) {
  std::vector<std::unique_ptr<CElement>> elements;
  elements.push_back(Poly({{0, 0}, {1, 0}}, 1));
  // The same 1 cm length as the first line, but in ten segments of 0.1, so the fixture also fixes
  // how dashes run across vertices.
  std::vector<FPoint> shortSteps;
  for (int i = 0; i <= 10; ++i) shortSteps.push_back({0.1f * i, 2});
  elements.push_back(Poly(shortSteps, 1));
  CPlotJob job(notifier_);
  job.directMapping = true;
  job.rawScale = true;
  EXPECT_TRUE(MatchesGolden(Run(job, elements), Fixture("dashes.plt")));
}

TEST_F(PlotJobTest, UnwritableJobFileReportsAndLeavesNothing) {
  std::vector<std::unique_ptr<CElement>> elements;
  elements.push_back(Poly({{0, 0}, {1, 1}}));
  const FRect bounds = BoundsOf(elements);
  CPlotJob job(notifier_);
  // The job must fail here and not create the folder.
  const auto path = home_ / "missing-folder" / "veltaplot.plt";
  EXPECT_FALSE(job.Generate(elements, bounds, {&bounds, 1}, DefaultDefinitionName, path));
  ASSERT_EQ(notifier_.entries.size(), 1u);
  EXPECT_EQ(notifier_.entries[0].text, "Failed to create plt file!");
  EXPECT_FALSE(fs::exists(home_ / "missing-folder"));
}

// A write that fails part-way (here: the file size limit, as a full disk would) leaves
// the previous job untouched and no half job beside it.
TEST_F(PlotJobTest, FailedWriteKeepsPreviousJob) {
  const auto path = home_ / "veltaplot.plt";
  kerf::testing::WriteBytes(path, "previous");
  std::vector<std::unique_ptr<CElement>> elements;
  // Each polyline ends at (2, 0) and the next starts at (0, 0), so each opens a new stroke and the
  // job runs far past the 4096 bytes allowed below.
  for (int i = 0; i < 2000; ++i) elements.push_back(Poly({{0, 0}, {1, 1}, {2, 0}}));
  const FRect bounds = BoundsOf(elements);
  // The limit is set in a child process, since it would otherwise hold for the whole test program,
  // and an unprivileged process cannot raise a lowered hard limit again.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process; when ignored, the write past the limit returns an
    // error that the job can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    RecordingNotifier notifier;
    CPlotJob job(notifier);
    const bool written =
        job.Generate(elements, bounds, {&bounds, 1}, DefaultDefinitionName, path.string());
    // Failed gtest checks in the child would not reach the parent, so the outcome travels as the
    // exit code, 0 for the expected failure.
    const bool reported =
        notifier.entries.size() == 1 && notifier.entries[0].text == "Failed to create plt file!";
    ::_exit(!written && reported ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS has a meaning only after a normal exit, not when a signal ended the child.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(path), "previous");
  // One entry, the previous job: no partly written file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(home_), fs::directory_iterator()), 1);
}

TEST_F(PlotJobTest, JobReplacesPreviousFileOnlyWhenComplete) {
  const auto path = home_ / "veltaplot.plt";
  {
    // The target path changes only at Commit. Destroying the JobFile without it, or calling
    // Discard, drops what was written.
    JobFile file;
    ASSERT_TRUE(file.Create(path));
    ASSERT_TRUE(file.Write("new job"));
    // destroyed without Commit: as after a failed write
  }
  EXPECT_FALSE(fs::exists(path));
  kerf::testing::WriteBytes(path, "previous");
  {
    JobFile file;
    ASSERT_TRUE(file.Create(path));
    file.Write("half");
    file.Discard();
  }
  EXPECT_EQ(ReadAll(path), "previous");
  EXPECT_EQ(std::distance(fs::directory_iterator(home_), fs::directory_iterator()), 1);
  JobFile file;
  ASSERT_TRUE(file.Create(path));
  file.Write("whole job");
  ASSERT_TRUE(file.Commit());
  // Read while the JobFile still exists, so the bytes must be in place once Commit returns and not
  // only after destruction.
  EXPECT_EQ(ReadAll(path), "whole job");
}

}  // namespace
}  // namespace kerf::output

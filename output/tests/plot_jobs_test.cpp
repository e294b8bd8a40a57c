// The Plot command's and the preview's jobs for a document: the margin rectangle's
// corner lands on the origin offsets in both orientations, only what lies inside the
// margins is cut, and the preview places "Saved Paper" designs at the margins' corner.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "document/cut_doc.h"
#include "document/testing/fixture_access.h"
#include "model/poly_ele.h"
#include "output/plot_jobs.h"
#include "output/plotter_adjust.h"
#include "testing/test_files.h"

namespace kerf::output {
namespace {

namespace fs = std::filesystem;
using kerf::testing::ReadAll;
using model::FPoint;

class PlotJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::path(KERF_TEST_TMP) / "plot_jobs_test" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(home_);
    fs::create_directories(home_);
    ::setenv("KERFSTUDIO_HOME", home_.c_str(), 1);
  }

  void AddLine(std::initializer_list<FPoint> points) {
    auto line = std::make_unique<model::CPolyEle>();
    line->points = points;
    kerf::document::FixturePattern(doc_).AddElement(std::move(line));
  }

  fs::path home_;
  RecordingNotifier notifier_;
  document::CCutDoc doc_{notifier_};
};

TEST_F(PlotJobsTest, PortraitTurnsTheDesignAndPutsUpperLeftMarginCornerAtTheOffsets) {
  // Default A4 portrait: margins (1.2, 1.7) to (19.8, 28.7). From the upper-left corner
  // 1 cm along x (plotter Y), then up past the top margin (clipped there).
  AddLine({{1.2f, 28.7f}, {2.2f, 28.7f}, {2.2f, 40}});
  PlotSettings settings;
  settings.offsetPaper = 0.1f;  // 1 mm
  settings.offsetKnife = 0.2f;
  ASSERT_TRUE(WritePlotJob(doc_, settings, PlotJobPath(), notifier_));
  EXPECT_EQ(ReadAll(PlotJobPath()), "IN;SP1;LT;\r\nPU39,78;PD39,472,39,472;PU0,0;\r\nPG;");
}

TEST_F(PlotJobsTest, LandscapeKeepsTheDesignUpright) {
  document::PageBlock landscape;
  landscape.orientation = 0;  // margins (1.2, 1.7) to (28.5, 20.0)
  doc_.SetPage(landscape);
  AddLine({{1.2f, 1.7f}, {2.2f, 1.7f}, {2.2f, 2.7f}});
  AddLine({{0, 0}, {1, 1}});  // wholly outside the margins
  PlotSettings settings;
  settings.offsetPaper = 0.1f;
  settings.offsetKnife = 0.2f;
  settings.knifeScale = 2;  // plotter X
  ASSERT_TRUE(WritePlotJob(doc_, settings, PlotJobPath(), notifier_));
  EXPECT_EQ(ReadAll(PlotJobPath()), "IN;SP1;LT;\r\nPU78,78;PD866,78,866,472;PU0,0;\r\nPG;");
}

TEST_F(PlotJobsTest, PreviewIsDirectAndSavedPaperMovesTheDesignToTheMargins) {
  AddLine({{5, 5}, {6, 5}});
  PlotSettings settings;
  settings.offsetPaper = 0.5f;  // never used by the preview
  ASSERT_TRUE(WritePreviewJob(doc_, settings, PreviewJobPath(), notifier_));
  EXPECT_EQ(ReadAll(PreviewJobPath()), "IN;SP1;LT;\r\nPU1968,1968;PD2362,1968;PU0,0;\r\nPG;");
  settings.savedPaper = 1;
  ASSERT_TRUE(WritePreviewJob(doc_, settings, PreviewJobPath(), notifier_));
  EXPECT_EQ(ReadAll(PreviewJobPath()), "IN;SP1;LT;\r\nPU472,669;PD866,669;PU0,0;\r\nPG;");
}

TEST_F(PlotJobsTest, AdjustTestCutsTheBareRectangleWhateverTheStoredCalibration) {
  constexpr char Bare[] = "IN;SP1;LT;\r\nPU5905,0;PD5905,3937,0,3937,0,0,5905,0;PU0,0;\r\nPG;";
  ASSERT_TRUE(WriteAdjustTestJob(10, 15, PlotJobPath(), notifier_));
  EXPECT_EQ(ReadAll(PlotJobPath()), Bare);
  const auto calibrated = CalibratedDefinition(10, 15, 10.1, 14.85);
  ASSERT_TRUE(calibrated);
  ASSERT_TRUE(calibrated->Save(notifier_));
  ASSERT_TRUE(WriteAdjustTestJob(10, 15, PlotJobPath(), notifier_));
  EXPECT_EQ(ReadAll(PlotJobPath()), Bare);
}

TEST_F(PlotJobsTest, CalibrationChangesTheNextPlotJob) {
  document::PageBlock landscape;
  landscape.orientation = 0;
  doc_.SetPage(landscape);
  AddLine({{1.2f, 1.7f}, {11.2f, 1.7f}, {11.2f, 11.7f}});
  ASSERT_TRUE(WritePlotJob(doc_, PlotSettings{}, PlotJobPath(), notifier_));
  EXPECT_EQ(ReadAll(PlotJobPath()), "IN;SP1;LT;\r\nPU0,0;PD3937,0,3937,3937;PU0,0;\r\nPG;");

  // Measured 10.1 x 14.85 for 10 x 15: plotter Y runs 1 % long, plotter X 1 % short.
  const auto calibrated = CalibratedDefinition(10, 15, 10.1, 14.85);
  ASSERT_TRUE(calibrated);
  EXPECT_FLOAT_EQ(calibrated->lengthCalibration, 0.01f);
  EXPECT_FLOAT_EQ(calibrated->widthCalibration, -0.01f);
  ASSERT_TRUE(calibrated->Save(notifier_));
  ASSERT_TRUE(WritePlotJob(doc_, PlotSettings{}, PlotJobPath(), notifier_));
  // Plotter X takes the width's scale (base / 0.99), plotter Y the length's (base / 1.01).
  EXPECT_EQ(ReadAll(PlotJobPath()), "IN;SP1;LT;\r\nPU0,0;PD3976,0,3976,3898;PU0,0;\r\nPG;");
}

TEST_F(PlotJobsTest, CalibrationNeedsSizesAboveZero) {
  EXPECT_TRUE(CalibratedDefinition(10, 15, 10, 15));
  EXPECT_EQ(CalibratedDefinition(10, 15, 10, 15)->lengthCalibration, 0.0f);
  for (auto sizes :
       {std::array{0.0, 15.0, 10.0, 15.0}, std::array{10.0, 15.0, 10.0, 0.0},
        std::array{10.0, 15.0, -1.0, 15.0}, std::array{10.0, std::nan(""), 10.0, 15.0}}) {
    EXPECT_FALSE(CalibratedDefinition(sizes[0], sizes[1], sizes[2], sizes[3]));
  }
}

}  // namespace
}  // namespace kerf::output

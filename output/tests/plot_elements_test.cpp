// What the job cuts of each kind of element: rounded rectangles as eight pieces, round
// shapes through their paths, blocks recursively and unfiltered, texts always solid,
// images and empty shapes not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "lettering/text_ele.h"
#include "model/block_ele.h"
#include "model/circle_ele.h"
#include "model/image_ele.h"
#include "model/poly_ele.h"
#include "model/round_ele.h"
#include "output/plot_job.h"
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

// Each stroke opens with its own line break, so with nothing cut the closing PU0,0 stands on the
// header's line.
constexpr char EmptyJob[] = "IN;SP1;LT;PU0,0;\r\nPG;";

// Every test works in a folder named after itself. SetUp empties it first, because no TearDown
// removes what an earlier run left there.
class PlotElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::path(KERF_TEST_TMP) / "plot_elements_test" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(home_);
    fs::create_directories(home_);
    ::setenv("KERFSTUDIO_HOME", home_.c_str(), 1);
  }

  // Direct mapping at the bare resolution, clipped to a generous box.
  std::string Run(const std::vector<std::unique_ptr<CElement>>& elements,
                  std::int16_t allElements = 1) {
    CPlotJob job(notifier_);
    job.directMapping = true;
    job.rawScale = true;
    job.allElements = allElements;
    job.SetClip({-100, -100, 100, 100});
    // Only a nominal unit square: shapes reaching (6, 6) or (11, 1) lie outside it and rely on the
    // wide clip set above.
    const FRect bounds{0, 0, 1, 1};
    const std::string path = (home_ / "job.plt").string();
    // EXPECT, not ASSERT: a fatal gtest assertion returns void and would not compile in a function
    // that returns a string.
    EXPECT_TRUE(job.Generate(elements, bounds, {&bounds, 1}, DefaultDefinitionName, path));
    return ReadAll(path);
  }

  fs::path home_;
  RecordingNotifier notifier_;
};

std::unique_ptr<model::CPolyEle> Line(FPoint a, FPoint b) {
  auto line = std::make_unique<model::CPolyEle>();
  line->points = {a, b};
  return line;
}

// The first shape keeps straight edges of 4 - 2 * 1 = 2 and 3 - 2 * 1 = 1 between its corners. The
// second is the limiting case: 1 - 2 * 0.5 = 0 leaves no straight edge.
TEST_F(PlotElementsTest, RoundRectangleIsCutAsEightPiecesOrAsItsCorners) {
  std::vector<std::unique_ptr<CElement>> elements;
  auto round = std::make_unique<model::CRoundEle>();
  round->points = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};
  round->radius = 1;
  elements.push_back(std::move(round));
  auto tight = std::make_unique<model::CRoundEle>();  // 1 x 1 with radius 0.5: plain corners
  tight->points = {{10, 0}, {11, 0}, {11, 1}, {10, 1}, {10, 0}};
  tight->radius = 0.5f;
  elements.push_back(std::move(tight));
  EXPECT_TRUE(MatchesGolden(Run(elements), Fixture("round_rectangle.plt")));
}

TEST_F(PlotElementsTest, BlockMembersAreCutRecursivelyWhateverTheirSelection) {
  auto inner = std::make_unique<model::CBlockEle>();
  inner->AddMember(Line({2, 0}, {3, 0}));
  auto block = std::make_unique<model::CBlockEle>();
  block->selected = true;
  block->AddMember(Line({0, 0}, {1, 0}));  // not selected itself
  auto imageLayer = Line({5, 5}, {6, 6});
  imageLayer->layer = model::ImageLayer;  // members are not filtered by layer either
  block->AddMember(std::move(imageLayer));
  block->AddMember(std::move(inner));
  std::vector<std::unique_ptr<CElement>> elements;
  elements.push_back(std::move(block));
  elements.push_back(Line({7, 7}, {8, 8}));  // unselected, top level: skipped
  // With allElements 0 the selection decides at top level only, so the selected block brings in
  // all its members. Strokes follow the order of AddMember, the nested block last. Coordinates are
  // cm times 393.70078, cut to whole units: 5 gives 1968.5 and so 1968.
  EXPECT_EQ(Run(elements, 0),
            "IN;SP1;LT;\r\nPU0,0;PD393,0;\r\nPU1968,1968;PD2362,2362;\r\n"
            "PU787,0;PD1181,0;PU0,0;\r\nPG;");
}

TEST_F(PlotElementsTest, ImagesAndEmptyRoundShapesAreNotCut) {
  std::vector<std::unique_ptr<CElement>> elements;
  auto image = std::make_unique<model::CImageEle>();
  // On the vector layer, so that the layer filter cannot be what keeps the image out.
  image->layer = model::VectorLayer;
  image->points = {{0, 0}, {1, 1}};
  elements.push_back(std::move(image));
  auto circle = std::make_unique<model::CCircleEle>();
  circle->SetCentre(1, 1);  // radius 0: no path
  elements.push_back(std::move(circle));
  EXPECT_EQ(Run(elements), EmptyJob);

  // The image and the empty circle stay in the list, so the next run also shows that they add
  // nothing beside a real shape.
  auto unit = std::make_unique<model::CCircleEle>();
  unit->SetCentre(0, 0);
  unit->radius = 1;
  elements.push_back(std::move(unit));
  const std::string job = Run(elements);
  // 181 points: one stroke start and 179 continuations.
  EXPECT_EQ(job.rfind("IN;SP1;LT;\r\nPU393,0;PD393,", 0), 0u) << job;
  // Commas: one in the opening PU pair, one in the first PD pair, two for each of the 179 further
  // points (one before the pair, one inside it) and one in the closing PU0,0, 361 in all.
  EXPECT_EQ(std::count(job.begin(), job.end(), ','), 1 + 1 + 179 * 2 + 1);
}

TEST_F(PlotElementsTest, StrokeFontTextIsCutSolidWhateverItsLineType) {
  // Declared before the element list, so it is destroyed after the text that was given its
  // address.
  lettering::TextServices services;
  services.notifier = &notifier_;
  auto text = std::make_unique<lettering::CTextEle>(&services);
  text->font.SetFaceName("\xBF\xAC\xCC\xE5_GB2312");  // the Kai stroke face
  text->text = "\xB0\xA1";                            // one two-byte character
  text->lineType = 2;                                 // would not be cut as a shape
  std::vector<std::unique_ptr<CElement>> elements;
  elements.push_back(std::move(text));
  const std::string job = Run(elements);
  EXPECT_NE(job, EmptyJob);
  EXPECT_NE(job.find(";PD"), std::string::npos);
  // The message is evaluated only when the check fails, so entries[0] is not read from an empty
  // list.
  EXPECT_TRUE(notifier_.entries.empty()) << notifier_.entries[0].text;
}

}  // namespace
}  // namespace kerf::output

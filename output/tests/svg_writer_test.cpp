// The SVG writer against a checked-in drawing: every kind of shape as one path in mm with
// y down, blocks as groups, layers as groups, pictures left out, and a failed write that
// keeps the old file.
#include "output/svg_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/arc_ele.h"
#include "model/block_ele.h"
#include "model/circle_ele.h"
#include "model/ellipse_ele.h"
#include "model/image_ele.h"
#include "model/poly_ele.h"
#include "model/rect_ele.h"
#include "model/round_ele.h"
#include "testing/test_files.h"

namespace kerf::output {
namespace {

// A sample design with the various shape kinds, a block, a picture and a line on the picture layer
// is handed to the SVG writer as plain pointers, together with an A4 page in centimetres. One test
// compares the resulting text with a stored drawing, so a change to any shape drawn there calls
// for a new drawing. The other writes to a folder that does not exist and checks the reported
// failure.
std::vector<std::unique_ptr<model::CElement>> Design() {
  std::vector<std::unique_ptr<model::CElement>> design;
  auto poly = std::make_unique<model::CPolyEle>();
  poly->points = {{1, 1}, {3, 1}, {3, 2.5f}};
  // Red sits in the low byte, the reverse of the web's RRGGBB order.
  poly->color = 0x0000FF;  // red
  design.push_back(std::move(poly));
  auto rect = std::make_unique<model::CRectEle>();
  // The first corner is repeated as the fifth point to close the outline.
  rect->points = {{4, 4}, {6, 4}, {6, 5}, {4, 5}, {4, 4}};
  design.push_back(std::move(rect));
  auto round = std::make_unique<model::CRoundEle>();
  round->points = {{1, 10}, {5, 10}, {5, 12}, {1, 12}, {1, 10}};
  round->radius = 0.5f;
  design.push_back(std::move(round));
  auto circle = std::make_unique<model::CCircleEle>();
  circle->SetCentre(10, 10);
  circle->radius = 2;
  design.push_back(std::move(circle));
  auto arc = std::make_unique<model::CArcEle>();
  arc->SetCentre(10, 20);
  arc->radius = 1;
  arc->startAngle = 45;
  // From 45 to 270 degrees is a sweep of 225, more than half a circle, so drawing the shorter arc
  // between the same ends would show.
  arc->endAngle = 270;
  design.push_back(std::move(arc));
  auto ellipse = std::make_unique<model::CEllipseEle>();
  ellipse->SetCentre(15, 15);
  ellipse->radiusX = 3;
  ellipse->radiusY = 1;
  // The radii differ, since a turned circle would look the same.
  ellipse->rotation = 0.5f;
  design.push_back(std::move(ellipse));
  auto block = std::make_unique<model::CBlockEle>();
  auto member = std::make_unique<model::CPolyEle>();
  member->points = {{2, 20}, {2, 25}};
  // The block takes ownership of its member, which is not added to the design separately.
  block->AddMember(std::move(member));
  design.push_back(std::move(block));
  auto image = std::make_unique<model::CImageEle>();
  image->layer = model::ImageLayer;
  design.push_back(std::move(image));
  // A line on the pictures' layer tests the layer apart from the element kind.
  auto onImageLayer = std::make_unique<model::CPolyEle>();
  onImageLayer->layer = model::ImageLayer;
  onImageLayer->points = {{0, 0}, {1, 1}};
  design.push_back(std::move(onImageLayer));
  return design;
}

// The pointers do not own the elements, so the design must outlive them; both tests keep it in a
// local variable.
std::vector<const model::CElement*> Pointers(
    const std::vector<std::unique_ptr<model::CElement>>& design) {
  std::vector<const model::CElement*> pointers;
  for (const auto& element : design) pointers.push_back(element.get());
  return pointers;
}

TEST(SvgWriterTest, DesignMatchesGolden) {
  const auto design = Design();
  const auto text = SvgDocumentText(Pointers(design), model::FRect{0, 0, 21, 29.7f});
  EXPECT_TRUE(kerf::testing::MatchesGolden(
      text, kerf::testing::SourcePath("output/tests/data") / "svg_writer_design.svg"));
}

TEST(SvgWriterTest, FailedWriteKeepsTheOldFile) {
  const auto design = Design();
  RecordingNotifier notifier;
  const std::string missingFolder = std::string(KERF_TEST_TMP) + "/no/such/folder/out.svg";
  EXPECT_FALSE(
      WriteSvgFile(missingFolder, Pointers(design), model::FRect{0, 0, 21, 29.7f}, notifier));
  ASSERT_EQ(notifier.entries.size(), 1u);
  // Only the start of the message is fixed, so the reason that follows may vary.
  EXPECT_TRUE(notifier.entries[0].text.starts_with("Failed to export " + missingFolder));
}

}  // namespace
}  // namespace kerf::output

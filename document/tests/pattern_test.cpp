// CPattern: id hand-out rules, the list operations and drawing order by layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/pattern.h"
#include "document/tests/doc_fixtures.h"
#include "model/draw_context.h"
#include "model/image_ele.h"

namespace kerf::document {
namespace {

using model::CElement;
using model::FPoint;
using model::FRect;
using testing::AddPolyline;

TEST(Pattern, IdMinusOneHandsOutTheCounterAndRemoveAllResetsIt) {
  CPattern pattern;
  // With -1 the new element takes the counter's present value, so three rounds give 1, 2 and 3 and
  // leave the counter at 4. Creating does not insert: the element joins the pattern only when its
  // ownership is handed to AddElement.
  for (int expected : {1, 2, 3}) {
    auto element = pattern.CreateElement(model::TypePoly, -1);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->id, expected);
    pattern.AddElement(std::move(element));
  }
  EXPECT_EQ(pattern.nextId, 4);
  pattern.RemoveAll();
  EXPECT_EQ(pattern.Count(), 0);
  EXPECT_EQ(pattern.bounds, model::EmptyRect);
  // The counter is back at its start, so the id 1 is handed out again once the list is empty.
  EXPECT_EQ(pattern.CreateElement(model::TypeRect, -1)->id, 1);
}

TEST(Pattern, ExplicitIdIsRefusedWhenTakenAndLeavesTheCounterAlone) {
  CPattern pattern;
  AddPolyline(pattern, {{0, 0}, {1, 1}});  // id 1
  // An id is taken whatever the type: the polyline with id 1 blocks a circle with id 1. The
  // refusal is a null pointer and changes neither the list nor the counter.
  EXPECT_EQ(pattern.CreateElement(model::TypeCircle, 1), nullptr);
  EXPECT_EQ(pattern.Count(), 1);
  EXPECT_EQ(pattern.nextId, 2);

  auto free = pattern.CreateElement(model::TypeCircle, 7);
  ASSERT_TRUE(free);
  EXPECT_EQ(free->id, 7);
  // The explicit 7 does not push the counter past itself; the next automatic id would still be 2.
  EXPECT_EQ(pattern.nextId, 2);
}

TEST(Pattern, OnlyTypesThreeToTwelveAreCreated) {
  CPattern pattern;
  // 2 and 13 are the direct neighbours of the accepted range, and the others lie further out. Both
  // creating calls have to refuse them.
  for (int type : {-1, 0, 2, 13, 20}) {
    EXPECT_EQ(pattern.CreateElement(type, -1), nullptr) << type;
    EXPECT_EQ(pattern.NewElement(type), nullptr) << type;
  }
  EXPECT_EQ(pattern.nextId, 1) << "a refused type must not use up an id";
  for (int type : {3, 4, 5, 6, 7, 8, 9, 12}) {
    auto element = pattern.NewElement(type);
    ASSERT_TRUE(element) << type;
    EXPECT_EQ(element->type, type);
    // NewElement gives out no id, so the element carries -1 until its user sets one. This suits
    // private copies, which must not use up ids.
    EXPECT_EQ(element->id, -1);
  }
}

TEST(Pattern, AddUnitesBoundsAndRemoveWorksByIdentity) {
  CPattern pattern;
  CElement* first = AddPolyline(pattern, {{1, 2}, {3, 4}});
  // If the first box were united with a starting box at the origin, the minimum would be 0, 0
  // instead of 1, 2.
  EXPECT_EQ(pattern.bounds, (FRect{1, 2, 3, 4})) << "the first box is copied";
  CElement* second = AddPolyline(pattern, {{-1, 3}, {2, 6}});
  // The union takes the smaller minimum and the larger maximum per axis: x from min(1, -1) = -1 to
  // max(3, 2) = 3, y from min(2, 3) = 2 to max(4, 6) = 6.
  EXPECT_EQ(pattern.bounds, (FRect{-1, 2, 3, 6}));

  EXPECT_EQ(pattern.GetAt(0), first);
  EXPECT_EQ(pattern.GetAt(1), second);
  EXPECT_EQ(pattern.GetAt(2), nullptr);
  EXPECT_EQ(pattern.GetAt(-1), nullptr);
  EXPECT_EQ(pattern.FindById(2), second);
  EXPECT_EQ(pattern.FindById(9), nullptr);

  // The foreign element is the first in its own pattern and so also has id 1. A removal that
  // matched by id would take out the wrong element here; matching the pointer refuses it.
  CPattern other;
  CElement* foreign = AddPolyline(other, {{0, 0}, {1, 1}});
  EXPECT_FALSE(pattern.RemoveElement(foreign));
  EXPECT_TRUE(pattern.RemoveElement(first));
  EXPECT_EQ(pattern.Count(), 1);
  EXPECT_EQ(pattern.GetAt(0), second);
}

TEST(Pattern, SelectionBoundsUnitesBoxesAndRejectsAnEmptySelection) {
  CPattern pattern;
  const CElement* a = AddPolyline(pattern, {{0, 0}, {1, 0}});
  const CElement* b = AddPolyline(pattern, {{2, -1}, {3, 5}});
  FRect box;
  // False means that there was nothing to measure, so callers must check the result before they
  // use the box.
  EXPECT_FALSE(CPattern::GetSelectionBounds({}, box));
  const CElement* both[] = {a, b};
  EXPECT_TRUE(CPattern::GetSelectionBounds(both, box));
  EXPECT_EQ(box, (FRect{0, -1, 3, 5}));
  // The box of this line has no height. The result depends on whether something is selected, not
  // on the box having an area.
  const CElement* flat[] = {a};
  EXPECT_TRUE(CPattern::GetSelectionBounds(flat, box)) << "a horizontal line still counts";
}

// Records which elements drew; the context itself is never used by them.
class MarkerEle : public CElement {
 public:
  // The type is only claimed: a marker may call itself an image without being a CImageEle. The log
  // is held by reference and has to outlive the element.
  MarkerEle(int id_, std::int16_t type_, std::int16_t layer_, std::vector<int>& log) : log_(log) {
    id = id_;
    type = type_;
    layer = layer_;
  }
  void Draw(model::CDrawContext&, std::uint32_t) const override { log_.push_back(id); }

 private:
  std::vector<int>& log_;
};

// Fills in the drawing interface so that the pattern's drawing calls have something to pass along.
// Output is dropped and both unit conversions return their argument.
class NullContext : public model::CDrawContext {
 public:
  void SetPen(const model::Pen&) override {}
  model::Pen GetPen() const override { return {}; }
  void Polyline(std::span<const model::LPoint>) override {}
  void FilledRect(model::LPoint, model::LPoint, const model::Pen&, std::uint32_t) override {}
  void FillPolygons(std::span<const std::span<const model::LPoint>>, std::uint32_t) override {}
  double WorldToPixels(double centimetres) const override { return centimetres; }
  double PixelsToLogical(double pixels) const override { return pixels; }
  model::DeviceRect WorldToDevice(const FRect&) const override { return {}; }
};

TEST(Pattern, DrawLayerSkipsImagesAndOtherLayersInListOrder) {
  std::vector<int> drawn;
  // Declared after the log, so it is destroyed first and the markers do not outlive the vector
  // they refer to.
  CPattern pattern;
  pattern.AddElement(std::make_unique<MarkerEle>(1, model::TypePoly, model::VectorLayer, drawn));
  pattern.AddElement(std::make_unique<MarkerEle>(2, model::TypeImage, model::ImageLayer, drawn));
  pattern.AddElement(std::make_unique<MarkerEle>(3, model::TypeText, model::ImageLayer, drawn));
  pattern.AddElement(std::make_unique<MarkerEle>(4, model::TypeImage, model::VectorLayer, drawn));
  pattern.AddElement(std::make_unique<MarkerEle>(5, model::TypeCircle, model::VectorLayer, drawn));

  NullContext context;
  // Elements 1, 4 and 5 are on this layer, but 4 is an image type and is left out. On the image
  // layer below, the text element 3 is drawn and the image 2 is not: type and layer both decide.
  pattern.DrawLayer(context, model::NoColorOverride, model::VectorLayer);
  EXPECT_EQ(drawn, (std::vector<int>{1, 5}));
  drawn.clear();
  pattern.DrawLayer(context, model::NoColorOverride, model::ImageLayer);
  EXPECT_EQ(drawn, (std::vector<int>{3}));
}

// Logs which of its three drawing ways was used.
class LoggingImage : public model::CImageEle {
 public:
  // Sets the loaded flag without any picture data behind it. That is enough because all three
  // drawing methods used here are replaced and touch no picture.
  LoggingImage(int id_, bool isLoaded, std::vector<std::string>& log) : log_(log) {
    id = id_;
    loaded = isLoaded ? 1 : 0;
  }
  void Draw(model::CDrawContext&, std::uint32_t) const override { Log("draw"); }
  void DrawPictureScaled(model::CDrawContext&, std::uint32_t) const override { Log("scaled"); }
  void DrawPicture(model::CDrawContext&, std::uint32_t) const override { Log("picture"); }

 private:
  // Puts the id before the way of drawing, as in 1draw, so one list shows both which element drew
  // and how. A const method may append because the log is a reference.
  void Log(const char* how) const { log_.push_back(std::to_string(id) + how); }
  std::vector<std::string>& log_;
};

TEST(Pattern, DrawImagesDrawsOnlyLoadedPicturesInTheChosenWay) {
  std::vector<std::string> drawn;
  std::vector<int> unused;
  CPattern pattern;
  pattern.AddElement(std::make_unique<LoggingImage>(1, true, drawn));
  // A polyline placed on the image layer: if pictures were chosen by layer instead of type, it
  // would draw and leave its id in the second log.
  pattern.AddElement(std::make_unique<MarkerEle>(2, model::TypePoly, model::ImageLayer, unused));
  pattern.AddElement(std::make_unique<LoggingImage>(3, false, drawn));
  pattern.AddElement(std::make_unique<LoggingImage>(4, true, drawn));

  NullContext context;
  using How = CPattern::ImageDrawing;
  pattern.DrawImages(context, model::NoColorOverride, How::Element);
  pattern.DrawImages(context, model::NoColorOverride, How::PictureScaled);
  pattern.DrawImages(context, model::NoColorOverride, How::Picture);
  // Each call runs through the whole list before the next begins, so the entries come in pairs.
  // Element 3 is missing from all of them because it is not loaded.
  EXPECT_EQ(drawn, (std::vector<std::string>{"1draw", "4draw", "1scaled", "4scaled", "1picture",
                                             "4picture"}));
  EXPECT_TRUE(unused.empty());
}

}  // namespace
}  // namespace kerf::document

// The design view in its child frame on the offscreen platform: fitting, zooming and
// stepping back through the view history, wheel zoom about the cursor, scroll-bar
// gestures, layer tabs and culling.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "document/testing/fixture_access.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/layer_tabs.h"
#include "editor/tests/qt_app.h"
#include "model/archive.h"
#include "model/poly_ele.h"

namespace kerf::editor {
namespace {

// Each test gets a fresh frame with its own document, fitted to the page, so the view history
// starts empty and the first recorded command is number 0.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before any widget is built, so this comes ahead of the
    // frame.
    testing::App();
    frame = std::make_unique<CChildFrame>(std::make_unique<document::CCutDoc>(notifier), attribute);
    // The extra thickness makes room for the two scroll bars, leaving the view exactly 800 by 600
    // pixels; the numbers in the tests rest on that size.
    frame->resize(800 + BarThickness, 600 + BarThickness);
    frame->show();
    View().FitPage();
  }
  CCutView& View() { return frame->View(); }
  document::CCutDoc& Doc() { return frame->Document(); }
  FRect Visible() { return View().Mapping().Visible(); }

  // Puts the line into the pattern directly instead of through an edit action, so the edit history
  // plays no part in the drawing tests.
  void AddLine(int layer, float x1, float y1, float x2, float y2) {
    auto poly = std::make_unique<model::CPolyEle>();
    poly->points = {{x1, y1}, {x2, y2}};
    poly->layer = static_cast<std::int16_t>(layer);
    kerf::document::FixturePattern(Doc()).AddElement(std::move(poly));
  }
  // Paints the design into an image of the view's size and returns how many elements that paint
  // drew, which shows the effect of layer choice and culling without looking at pixels.
  int Painted() {
    QImage image(View().size(), QImage::Format_RGB32);
    QPainter painter(&image);
    View().DrawContext().SetPainter(&painter);
    View().PaintDesign(painter);
    // The painter is local, so the context must let go of it before this function returns.
    View().DrawContext().SetPainter(nullptr);
    return View().LastDrawnCount();
  }

  // Members are destroyed in reverse order, so the frame goes first, while the notifier and
  // attribute it was built with still exist.
  RecordingNotifier notifier;
  document::CAttribute attribute;
  std::unique_ptr<CChildFrame> frame;
};

TEST_F(ViewTest, FitShowsTheWholePageWithItsBorder) {
  EXPECT_EQ(View().size(), QSize(800, 600));
  const FRect v = Visible();
  // A4 portrait plus 1.5 cm each side is 32.7 cm high; the width follows the window.
  EXPECT_NEAR(Height(v), 32.7, 1e-3);
  // The height decides the scale here: 32.7 cm over 600 pixels gives 43.6 cm over 800.
  EXPECT_NEAR(Width(v), 32.7 * 800 / 600, 1e-3);
  // World y grows upwards from the bottom of the page, so the border below the page is negative.
  EXPECT_NEAR(v.minY, -1.5, 1e-4);
  EXPECT_EQ(frame->HorizontalBar().height(), BarThickness);
  EXPECT_EQ(frame->VerticalBar().width(), BarThickness);
}

TEST_F(ViewTest, ZoomCommandsAreViewRecordsThatViewLastUndoes) {
  const FRect fitted = Visible();
  ASSERT_TRUE(View().ZoomIn());
  EXPECT_NEAR(Width(Visible()), Width(fitted) / 2, 1e-3);
  // Once part of the page is out of sight the bar has a range to move in.
  EXPECT_GT(frame->HorizontalBar().maximum(), frame->HorizontalBar().minimum());
  View().ZoomOut();
  EXPECT_NEAR(Width(Visible()), Width(fitted), 1e-3);
  ASSERT_EQ(Doc().ViewHistory().Count(), 2);
  EXPECT_EQ(Doc().ViewHistory().At(0)->Name(), "Zoom In");
  EXPECT_EQ(Doc().ViewHistory().At(1)->Name(), "Zoom Out");

  // Steps back one record at a time: the first call takes back the zoom out and gives the halved
  // width again, the second takes back the zoom in.
  Doc().ViewLast();
  EXPECT_NEAR(Width(Visible()), Width(fitted) / 2, 1e-3);
  Doc().ViewLast();
  // The rectangle is compared exactly, so stepping back has to restore the old view and not merely
  // come near it.
  EXPECT_EQ(Visible(), fitted);
  EXPECT_FALSE(Doc().IsModified());  // the view history does not touch the design
}

TEST_F(ViewTest, ZoomLimitsAreRefusedSilently) {
  // Ends only when a zoom is refused, so a missing limit would show as a test that hangs.
  while (View().ZoomIn()) {
  }
  // A step halves the visible size, so the last one accepted can leave at most about twice the
  // minimum; otherwise one more would have fitted.
  EXPECT_LE(std::min(Width(Visible()), Height(Visible())), MinVisibleSize * 2);
  View().ZoomAll();
  while (View().ZoomOut()) {
  }
  const DeviceRect canvas = View().Mapping().Canvas();
  // The bound is 400 pixels, half the width of the view. A canvas still that wide would have
  // allowed another step.
  EXPECT_LT(Width(canvas), 800 / 4 * 2);
  // The refusal shows in the return value alone; no message reaches the user.
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(ViewTest, WheelZoomKeepsThePointUnderTheCursor) {
  const QPoint cursor(200, 450);
  const FPoint before = View().Mapping().DeviceToWorld(QPointF(cursor));
  // An angle delta of 120 is one notch of an ordinary wheel, turned away from the user.
  QWheelEvent wheel(QPointF(cursor + QPoint(0, 0)), View().mapToGlobal(QPointF(cursor)), QPoint(),
                    QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&View(), &wheel);
  const FPoint after = View().Mapping().DeviceToWorld(QPointF(cursor));
  // The tolerance is a little under one pixel of the fitted view, which is 32.7 / 600 = 0.0545 cm.
  EXPECT_NEAR(after.x, before.x, 0.05);
  EXPECT_NEAR(after.y, before.y, 0.05);
  ASSERT_EQ(Doc().ViewHistory().Count(), 1);
  EXPECT_EQ(Doc().ViewHistory().At(0)->Name(), "Wheel");

  // Wheel with only the middle button held does nothing.
  QWheelEvent middle(QPointF(cursor), View().mapToGlobal(QPointF(cursor)), QPoint(), QPoint(0, 120),
                     Qt::MiddleButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&View(), &middle);
  EXPECT_EQ(Doc().ViewHistory().Count(), 1);
}

TEST_F(ViewTest, ArrowScrollMovesOnReleaseAndThumbDragMovesAtOnce) {
  View().ZoomIn();
  View().ZoomIn();
  const FRect zoomed = Visible();
  const int records = Doc().ViewHistory().Count();

  // An arrow step is only noted at first; the view moves and the record is written when the scroll
  // ends.
  frame->LineStep(Qt::Horizontal, 1);
  EXPECT_EQ(Visible(), zoomed);
  frame->EndScroll(Qt::Horizontal);
  // One line step comes to 80 pixels, turned into world units at the current zoom.
  EXPECT_NEAR(Visible().minX - zoomed.minX, View().Mapping().PixelsToWorld(80), 1e-3);
  EXPECT_EQ(Doc().ViewHistory().Count(), records + 1);

  const FRect stepped = Visible();
  const int position = View().Mapping().VerticalPosition();
  // Thumb positions are absolute, so tracking to +30 and then to +60 moves the view by 60 pixels
  // in total, not 90.
  frame->ThumbTrack(Qt::Vertical, position + 30);
  frame->ThumbTrack(Qt::Vertical, position + 60);
  // Bar positions grow downwards while world y grows upwards, so the top of the visible area falls
  // as the thumb goes down.
  EXPECT_NEAR(stepped.maxY - Visible().maxY, View().Mapping().PixelsToWorld(60), 1e-3);
  frame->EndScroll(Qt::Vertical);
  // The two track steps share one record, written at the end of the drag; ViewLast therefore
  // returns to where the drag began.
  ASSERT_EQ(Doc().ViewHistory().Count(), records + 2);
  EXPECT_EQ(Doc().ViewHistory().At(records + 1)->Name(), "Scroll");
  Doc().ViewLast();
  EXPECT_EQ(Visible(), stepped);
}

TEST_F(ViewTest, ResizeAfterZoomReturnsToTheWholePage) {
  View().ZoomIn();
  // The new shape makes the width decide: 24 cm over 500 pixels gives 33.6 cm over 700, more than
  // the 32.7 cm the page and its border need.
  frame->resize(500 + BarThickness, 700 + BarThickness);
  EXPECT_NEAR(Width(Visible()), 24.0, 1e-3);  // 21 cm + the border; the height follows
  EXPECT_EQ(frame->HorizontalBar().height(), BarThickness);
}

TEST_F(ViewTest, LayerTabsChooseWhatIsDrawnAndZoomedRepaintsCull) {
  // Elements number their layers from 1, while tabs and LayerVisible count from 0, so layer 1
  // answers to index 0.
  AddLine(1, 2, 2, 10, 2);
  AddLine(2, 2, 20, 10, 20);
  EXPECT_EQ(Painted(), 2);
  frame->LayerTabs().Click(1, false);  // layer 2 alone
  EXPECT_EQ(Painted(), 1);
  EXPECT_FALSE(frame->LayerVisible(0));
  frame->LayerTabs().Click(0, true);  // Control: layer 1 back, layer 2 stays
  EXPECT_TRUE(frame->LayerVisible(0));
  EXPECT_TRUE(frame->LayerVisible(1));
  EXPECT_EQ(Painted(), 2);

  // The box is 4 by 3 cm, the same shape as the view, so fitting it adds nothing at the sides, and
  // the line at y = 20 stays well outside.
  View().ShowVisible(FRect{1, 1, 5, 4});
  EXPECT_EQ(Painted(), 1);  // only the line near the bottom is in sight
}

TEST_F(ViewTest, PaintingDrawsTheDocumentsOriginMarkAndChangesNothing) {
  // Serializes the whole document, so any stored value that a paint altered would show as a
  // difference in the bytes.
  auto bytes = [&] {
    model::ArchiveWriter archive;
    Doc().Serialize(archive);
    return archive.TakeBytes();
  };
  struct Case {
    std::int16_t orientation;
    FPoint origin;  // upper left of the printable area; lower left in landscape
  };
  for (const Case& c : {Case{1, {1.2f, 28.7f}}, Case{0, {1.2f, 1.7f}}}) {
    document::PageBlock page;
    page.orientation = c.orientation;
    Doc().SetPage(page);
    // Cleared after the page is set, so that the check below answers for the paint alone.
    Doc().SetModifiedFlag(false);
    View().FitPage();
    const auto before = bytes();

    QImage image(View().size(), QImage::Format_RGB32);
    QPainter painter(&image);
    View().PaintDesign(painter);
    // The painter has to finish before the image's pixels are read.
    painter.end();

    EXPECT_EQ(Doc().Origin(), c.origin) << c.orientation;
    EXPECT_EQ(bytes(), before) << "a paint stores nothing in the document";
    EXPECT_FALSE(Doc().IsModified());
    // The cross of the mark runs through the origin's pixel.
    const QPoint o = View().Mapping().WorldToDevice(c.origin);
    EXPECT_EQ(image.pixel(o), qRgb(0, 0, 0)) << c.orientation;
  }
  // The view still shows the last case, landscape, where the width decides the scale.
  EXPECT_NEAR(Width(Visible()), 29.7 + 2 * FitBorder, 1e-3);  // the long side now runs across
}

// A select tool that counts its cancels: the view drops the selection before elements go.
class CountingSelectTool : public CTool {
 public:
  // The counter belongs to the test, because the view takes ownership of the tool and the test
  // keeps no pointer to it.
  CountingSelectTool(CActionView* view, int& resets) : CTool(view), resets_(resets) {}
  void Cancel() override { ++resets_; }

 private:
  int& resets_;
};

TEST_F(ViewTest, EditsResetTheSelectionBeforeElementsGoAndStopWhenTheViewDoes) {
  int resets = 0;
  View().SetSelectTool(std::make_unique<CountingSelectTool>(&View(), resets));
  auto line = Doc().Pattern().NewElement(model::TypePoly);
  line->points = {{1, 1}, {2, 2}};
  ASSERT_TRUE(Doc().EditHistory().Add(
      std::make_unique<document::CAddAction>(Doc(), "Line", std::move(line))));
  EXPECT_EQ(resets, 0) << "adding removes nothing";
  // Undoing the addition removes the line from the pattern, and that is what makes the view cancel
  // its select tool.
  ASSERT_TRUE(Doc().EditHistory().Undo(1));
  EXPECT_EQ(resets, 1);

  // A view that is gone is no longer told (the document outlives it here).
  document::CCutDoc doc(notifier);
  { CCutView gone(doc, attribute); }
  // The view was destroyed at the closing brace above, so this edit would touch a dead object if
  // the document still held on to it.
  auto other = doc.Pattern().NewElement(model::TypePoly);
  other->points = {{1, 1}, {2, 2}};
  EXPECT_TRUE(
      doc.EditHistory().Add(std::make_unique<document::CAddAction>(doc, "Line", std::move(other))));
}

TEST_F(ViewTest, ZoomWindowToolSpansTheNewAreaAndIgnoresSmallRectangles) {
  View().StartZoomWindow();
  ASSERT_NE(View().ViewTool(), nullptr);
  // The window is set by two clicks rather than a drag. This one spans only 10 by 5 pixels, so
  // nothing is recorded and the tool stays ready for another try.
  QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(&View(), QPoint(110, 105));
  QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(110, 105));
  EXPECT_EQ(Doc().ViewHistory().Count(), 0);

  // Taken before the zoom, since the same pixel stands for another world point afterwards.
  const FPoint corner = View().Mapping().DeviceToWorld(QPointF(100, 100));
  QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(300, 250));
  ASSERT_EQ(Doc().ViewHistory().Count(), 1);
  EXPECT_EQ(Doc().ViewHistory().At(0)->Name(), "Zoom In");
  // The 200 by 150 rectangle has the shape of the view, so its upper edge becomes the top of the
  // visible area.
  EXPECT_NEAR(Visible().maxY, corner.y, 0.05);
  // No rectangle is under way now, so the right click ends the tool itself.
  QTest::mouseClick(&View(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(View().ViewTool(), nullptr);
}

TEST_F(ViewTest, MiddleDragPansAsOneRecord) {
  const FRect fitted = Visible();
  QTest::mousePress(&View(), Qt::MiddleButton, {}, QPoint(400, 300));
  // Built by hand so that the move carries the held middle button, as a real drag does.
  QMouseEvent move(QEvent::MouseMove, QPointF(350, 280), View().mapToGlobal(QPointF(350, 280)),
                   Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
  QApplication::sendEvent(&View(), &move);
  QTest::mouseRelease(&View(), Qt::MiddleButton, {}, QPoint(350, 280));
  // Dragging 50 pixels to the left pulls the page along, so the visible area moves 50 pixels to
  // the right.
  EXPECT_NEAR(Visible().minX - fitted.minX, View().Mapping().PixelsToWorld(50), 1e-3);
  ASSERT_EQ(Doc().ViewHistory().Count(), 1);
  EXPECT_EQ(Doc().ViewHistory().At(0)->Name(), "Pan");
  // The pan holds the view tool's place only while the button is down.
  EXPECT_EQ(View().ViewTool(), nullptr);
}

}  // namespace
}  // namespace kerf::editor

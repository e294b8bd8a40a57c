// The view as tools and the user meet it, on the offscreen platform at the screen's pixel
// ratio (this file also runs at ratio 2): tool events and results, rubber bands over the
// cached picture, repaints of a changed world box, scroll-bar actions, and lettering.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/testing/fixture_access.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/nav_tools.h"
#include "editor/qt_draw_context.h"
#include "editor/tests/qt_app.h"
#include "lettering/stroke_font.h"
#include "lettering/text_ele.h"
#include "model/arc_ele.h"
#include "model/block_ele.h"
#include "model/circle_ele.h"
#include "model/curve_ele.h"
#include "model/ellipse_ele.h"
#include "model/poly_ele.h"
#include "model/program_folder.h"
#include "model/rect_ele.h"
#include "model/round_ele.h"

namespace kerf::editor {
namespace {

// Records what a drawing tool is told; right click finishes it.
struct ToolLog {
  // The log lives outside the tool, so it can still be read after the view has destroyed the tool.
  std::vector<ToolEvent> events;
  int cancels = 0;
  bool destroyed = false;
};

// Left clicks return Continue, which keeps the tool in place; a right click returns Finished, on
// which the view removes it.
class LoggingTool : public CTool {
 public:
  LoggingTool(CActionView* view, ToolLog& log) : CTool(view), log_(log) {}
  ~LoggingTool() override { log_.destroyed = true; }
  int GetType() const override { return ToolLine; }
  ToolResult OnLButtonDown(const ToolEvent& event) override {
    log_.events.push_back(event);
    return ToolResult::Continue;
  }
  ToolResult OnRButtonDown(const ToolEvent&) override { return ToolResult::Finished; }
  void Cancel() override { ++log_.cancels; }
  std::optional<QCursor> Cursor() const override { return QCursor(Qt::CrossCursor); }

 private:
  ToolLog& log_;
};

class ViewToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::App();
    frame = std::make_unique<CChildFrame>(std::make_unique<document::CCutDoc>(notifier), attribute);
    frame->resize(800 + BarThickness, 600 + BarThickness);
    frame->show();
    // Paints are delivered only to an exposed window, and the picture counts in these tests depend
    // on them; the fit and flush that follow let a test start from a finished picture.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    View().FitPage();
    Flush();
  }
  CCutView& View() { return frame->View(); }
  document::CCutDoc& Doc() { return frame->Document(); }
  FRect Visible() { return View().Mapping().Visible(); }
  // Runs the pending paints (and the messages queued after them).
  static void Flush() {
    // Handling an event can queue another, for example a message posted after a paint, so one
    // round would not be enough.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  void Move(QPoint p, Qt::MouseButtons buttons = Qt::NoButton) {
    // Sent straight to the view with the held buttons filled in, which a drag needs, and without
    // depending on the real pointer.
    QMouseEvent move(QEvent::MouseMove, QPointF(p), View().mapToGlobal(QPointF(p)), Qt::NoButton,
                     buttons, Qt::NoModifier);
    QApplication::sendEvent(&View(), &move);
  }
  // The view as shown, in device pixels, and one logical pixel of it.
  QImage Shown() { return View().grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // Takes a point in logical pixels and reads the matching device pixel: at ratio 2 the point
  // (100, 250) is read at (200, 500).
  QRgb At(const QImage& image, QPoint logical) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixel(int(logical.x() * ratio), int(logical.y() * ratio));
  }
  // Whether a line passes within a logical pixel of `logical`, at any pixel ratio.
  static bool DarkNear(const QImage& image, QPoint logical) {
    const qreal ratio = image.devicePixelRatio();
    // QRect takes its second corner as part of the area, hence the final step back by one. Around
    // (10, 10) this gives pixels 9 to 11 each way at ratio 1, and 18 to 23 at ratio 2.
    const QRect area(QPointF((logical - QPoint(1, 1)) * ratio).toPoint(),
                     QPointF((logical + QPoint(2, 2)) * ratio).toPoint() - QPoint(1, 1));
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
  }
  model::CElement& AddLine(float x1, float y1, float x2, float y2) {
    auto poly = std::make_unique<model::CPolyEle>();
    poly->points = {{x1, y1}, {x2, y2}};
    // The bounds have to be worked out before a test passes them on as the box to repaint. The
    // pattern keeps ownership; the caller gets a reference only.
    poly->RecalcBounds();
    return *kerf::document::FixturePattern(Doc()).AddElement(std::move(poly));
  }

  RecordingNotifier notifier;
  document::CAttribute attribute;
  std::unique_ptr<CChildFrame> frame;
};

TEST_F(ViewToolsTest, PictureIsCachedAtTheWidgetsPixelRatio) {
  const qreal ratio = View().devicePixelRatioF();
  // The expected ratio comes from the environment, so the same test holds at ratio 1 and at ratio
  // 2.
  EXPECT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
  EXPECT_EQ(View().CachedPicture().devicePixelRatio(), ratio);
  // The picture is stored in device pixels: for the 800 by 600 view that is 1600 by 1200 at ratio
  // 2.
  EXPECT_EQ(View().CachedPicture().size(), View().size() * ratio);
}

TEST_F(ViewToolsTest, ToolsGetWorldAndSnappedPointsAndFinishByTheirResult) {
  // With a grid of 1 in both directions, snapping equals rounding each coordinate, which is how
  // the expected point is worked out below.
  attribute.snapGrid = 1;
  attribute.gridX = attribute.gridY = 1.0f;
  ToolLog log;
  View().SetDrawTool(std::make_unique<LoggingTool>(&View(), log));
  EXPECT_EQ(View().cursor().shape(), Qt::CrossCursor);

  const QPoint click(203, 317);
  QTest::mouseClick(&View(), Qt::LeftButton, Qt::ShiftModifier, click);
  ASSERT_EQ(log.events.size(), 1u);
  const ToolEvent& e = log.events[0];
  EXPECT_EQ(e.device, click);
  // The tool gets the exact world point beside the snapped one, so it can choose between them.
  EXPECT_EQ(e.world, View().Mapping().DeviceToWorld(QPointF(click)));
  EXPECT_EQ(e.snapped, (FPoint{std::round(e.world.x), std::round(e.world.y)}));
  EXPECT_TRUE(e.Shift());
  EXPECT_EQ(e.Flags() & FlagShift, FlagShift);

  // Finished makes the view cancel the tool, destroy it and go back to the arrow cursor.
  QTest::mouseClick(&View(), Qt::RightButton, {}, click);
  EXPECT_EQ(View().DrawTool(), nullptr);
  EXPECT_TRUE(log.destroyed);
  EXPECT_EQ(log.cancels, 1);  // removed tools are cancelled, not sent fake clicks
  EXPECT_EQ(View().cursor().shape(), Qt::ArrowCursor);

  // A new drawing tool replaces the old one, cancelling it.
  ToolLog first, second;
  // The first tool is cancelled as the second takes its place; the second has to remain untouched
  // by the change.
  View().SetDrawTool(std::make_unique<LoggingTool>(&View(), first));
  View().SetDrawTool(std::make_unique<LoggingTool>(&View(), second));
  EXPECT_EQ(first.cancels, 1);
  EXPECT_EQ(second.cancels, 0);
}

TEST_F(ViewToolsTest, ZoomWindowNeedsTwentyPixelsEachWay) {
  // Measured from the first corner at (100, 100): 19 pixels in either direction is too little,
  // exactly 20 is enough, and the direction does not matter, so (80, 80) zooms as well.
  const struct {
    QPoint second;
    bool zooms;
  } cases[] = {{{119, 150}, false}, {{150, 119}, false}, {{120, 120}, true}, {{80, 80}, true}};
  for (const auto& c : cases) {
    // Each case starts from the fitted page with an empty history, so the count afterwards is 0 or
    // 1 whatever the case before it did.
    View().FitPage();
    Doc().ViewHistory().Clear();
    View().StartZoomWindow();
    QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(100, 100));
    Move(c.second);
    QTest::mouseClick(&View(), Qt::LeftButton, {}, c.second);
    EXPECT_EQ(Doc().ViewHistory().Count(), c.zooms ? 1 : 0) << c.second.x() << "," << c.second.y();
  }
}

TEST_F(ViewToolsTest, RubberBandMovesWithoutRepaintingTheDesign) {
  AddLine(2, 2, 20, 27);
  View().InvalidatePicture();
  Flush();
  View().StartZoomWindow();
  QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(100, 100));
  Flush();
  // Counted after the first corner is set, so that only the moves of the band are measured.
  const int renders = View().PictureRenders();
  // The free corner goes from (150, 150) to (400, 400) in six steps, with the pending paints run
  // after each, so a step that rendered the design would raise the count.
  for (int x = 150; x <= 400; x += 50) {
    Move(QPoint(x, x));
    Flush();
  }
  EXPECT_EQ(View().PictureRenders(), renders);

  // The band inverts the picture along its edge; the old band is gone.
  const QImage picture = View().CachedPicture().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage shown = Shown();
  // The corner lies on the present band, the inside point on no edge, and (350, 200) on the right
  // edge of the band one step earlier.
  const QPoint corner(400, 400), inside(250, 300), oldEdge(350, 200);
  // Inverting the whole pixel also clears its alpha, so the opaque alpha is put back: white
  // 0xFFFFFFFF becomes 0 and then 0xFF000000, black.
  EXPECT_EQ(At(shown, corner), ~At(picture, corner) | 0xFF000000u);
  EXPECT_EQ(At(shown, QPoint(100, 250)), ~At(picture, QPoint(100, 250)) | 0xFF000000u);
  EXPECT_EQ(At(shown, inside), At(picture, inside));
  EXPECT_EQ(At(shown, oldEdge), At(picture, oldEdge));

  // A right click drops the band; the picture shows unchanged.
  QTest::mouseClick(&View(), Qt::RightButton, {}, QPoint(400, 400));
  // While a band is showing, a right click only drops the band; the tool itself stays.
  EXPECT_TRUE(View().ViewTool() != nullptr);
  const QImage after = Shown();
  EXPECT_EQ(At(after, corner), At(picture, corner));
}

TEST_F(ViewToolsTest, InvalidatedWorldBoxIsPaintedAloneFromTheDocument) {
  for (int i = 0; i < 20; ++i) AddLine(1, 1.0f + float(i), 19, 1.0f + float(i));
  View().InvalidatePicture();
  Flush();
  EXPECT_EQ(View().LastDrawnCount(), 20);

  // Goes into the pattern without the view being told, so the cached picture stays out of date
  // until the box is invalidated.
  model::CElement& added = AddLine(3, 25, 12, 25);
  const QPoint middle = View().Mapping().WorldToDevice(FPoint{7.5f, 25});
  EXPECT_FALSE(DarkNear(View().CachedPicture().toImage(), middle));
  const int renders = View().PictureRenders();
  // Only the new line's box is repainted. The twenty others lie at y = 1 to 20, clear of y = 25,
  // so the paint draws one element.
  View().InvalidateWorld(added.bounds, 2);
  Flush();
  EXPECT_EQ(View().PictureRenders(), renders + 1);
  EXPECT_EQ(View().LastDrawnCount(), 1);  // only what reaches the box
  EXPECT_TRUE(DarkNear(View().CachedPicture().toImage(), middle));
  EXPECT_TRUE(DarkNear(Shown(), middle));
}

TEST_F(ViewToolsTest, PanMovesThePictureAndPaintsOnlyTheUncoveredStrip) {
  for (int i = 0; i < 20; ++i) AddLine(1, 8.0f + float(i), 19, 8.0f + float(i));
  // The slanted line gives away a sideways misplacement, which the inner parts of level lines
  // would hide.
  AddLine(3, 3, 18, 27);
  View().ZoomIn();
  Flush();
  QTest::mousePress(&View(), Qt::MiddleButton, {}, QPoint(400, 300));
  // Moves the picture by 37 pixels left and 23 up, which uncovers a strip on the right and another
  // along the bottom.
  Move(QPoint(363, 277), Qt::MiddleButton);
  Flush();
  EXPECT_LT(View().LastDrawnCount(), 5);  // the strips, not the design
  // Taken before the full repaint below, so it still shows the shifted picture with its newly
  // painted strips.
  const QImage panned = Shown();
  QTest::mouseRelease(&View(), Qt::MiddleButton, {}, QPoint(363, 277));
  ASSERT_EQ(Doc().ViewHistory().At(Doc().ViewHistory().Count() - 1)->Name(), "Pan");

  View().InvalidatePicture();  // what a full paint shows at the same place
  Flush();
  EXPECT_GT(View().LastDrawnCount(), 10);
  const QImage full = Shown();
  ASSERT_EQ(panned.size(), full.size());
  // Compares the two images pixel by pixel; a seam or an offset between the moved part and the
  // strips would count here.
  int differing = 0;
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x) differing += panned.pixel(x, y) != full.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(ViewToolsTest, EveryScrollBarActionMovesTheViewAsOneScrollRecord) {
  View().ZoomIn();
  View().ZoomIn();
  QScrollBar& bar = frame->HorizontalBar();
  // The actions run in this order on one view, each from where the last one left it. The wheel
  // comes after the right edge, where only a move to the left is possible, so it has to change the
  // view.
  const struct {
    const char* name;
    std::function<void()> act;
  } actions[] = {
      {"scroll here", [&] { bar.setValue(bar.value() + 37); }},
      {"page right from the menu", [&] { bar.triggerAction(QAbstractSlider::SliderPageStepAdd); }},
      {"left edge", [&] { bar.triggerAction(QAbstractSlider::SliderToMinimum); }},
      {"right edge", [&] { bar.triggerAction(QAbstractSlider::SliderToMaximum); }},
      {"wheel over the bar",
       [&] {
         const QPointF at(bar.width() / 2.0, bar.height() / 2.0);
         // The event goes to the bar and not to the view, so it must scroll and not zoom.
         QWheelEvent wheel(at, bar.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(&bar, &wheel);
       }},
      {"page left from the menu", [&] { bar.triggerAction(QAbstractSlider::SliderPageStepSub); }},
  };
  for (const auto& a : actions) {
    SCOPED_TRACE(a.name);
    const int records = Doc().ViewHistory().Count();
    const FRect before = Visible();
    a.act();
    EXPECT_NE(Visible(), before);
    // Rounding between view and bar may differ by one position.
    EXPECT_NEAR(View().Mapping().HorizontalPosition(), bar.value(), 1);
    ASSERT_EQ(Doc().ViewHistory().Count(), records + 1);
    EXPECT_EQ(Doc().ViewHistory().At(records)->Name(), "Scroll");
    Doc().ViewLast();
    EXPECT_EQ(Visible(), before);
    // Undoing checks that the whole action was one record; redoing it puts the view back where the
    // next action expects to start.
    Doc().ViewHistory().Redo();
  }
}

TEST_F(ViewToolsTest, PressOnTheBarEndMovesTheViewOnRelease) {
  View().ZoomIn();
  View().ZoomIn();
  QScrollBar& bar = frame->HorizontalBar();
  const int records = Doc().ViewHistory().Count();
  const FRect before = Visible();
  const QPoint end(bar.width() - 6, bar.height() / 2);  // the arrow, or the page beside it
  QTest::mousePress(&bar, Qt::LeftButton, {}, end);
  // The press alone leaves the view where it was; the move and its single record come with the
  // release.
  EXPECT_EQ(Visible(), before);
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, end);
  EXPECT_GT(Visible().minX, before.minX);
  ASSERT_EQ(Doc().ViewHistory().Count(), records + 1);
  EXPECT_EQ(Doc().ViewHistory().At(records)->Name(), "Scroll");
}

// A stroke font of the one character B0A1: a vertical stroke the height of the cell. It
// goes into this program's own user folder: the same tests run at a second pixel ratio in
// another program, side by side with this one.
std::string WriteStrokeFont() {
  // The folder returned here is what the tests set as the lettering's data folder; the font file
  // goes below it under the name that the lettering looks for.
  const auto folder = std::filesystem::path(UserFolder()) / "view_stroke_font";
  // The constant is elsewhere appended straight to the folder's name, so its first character is
  // dropped here, where the path operator adds the separator itself.
  const auto file = folder / std::string(lettering::FangSongFontFile).substr(1);
  std::filesystem::create_directories(file.parent_path());
  const std::vector<std::uint8_t> glyph = {0x02, 0x08, 0, 0, 0x01, 0x08, 0, 100};
  // The glyph starts at byte 51: 39 bytes of filler, a 4-byte offset to the descriptor, and one
  // index entry of 8 bytes.
  const std::uint32_t indexEnd = 43 + 8;
  // Eight bytes of glyph put the descriptor at 59. Both offsets are written into the file, so the
  // blocks below must keep this order and these sizes.
  const std::uint32_t descriptor = indexEnd + static_cast<std::uint32_t>(glyph.size());
  std::vector<std::uint8_t> bytes(39, 0);
  // Appends the number low byte first: 51 goes in as 33 00 00 00 in hexadecimal.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  u32(descriptor);
  // One index entry: the character code with its low byte first, the glyph's length, a zero, and
  // then the glyph's offset.
  bytes.insert(bytes.end(), {0xA1, 0xB0, static_cast<std::uint8_t>(glyph.size()), 0});
  u32(indexEnd);
  bytes.insert(bytes.end(), glyph.begin(), glyph.end());
  bytes.insert(bytes.end(), {'T', 'E', 'S', 'T', 0, 100, 0, 0});
  bytes.resize(bytes.size() + 256, 0);
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before a test opens it.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return folder.string();
}

// Adds lettering to the view fixture. The text elements take the address of the shared services,
// so a test sets the folder and the notifier there before it paints.
class ViewLetteringTest : public ViewToolsTest {
 protected:
  lettering::CTextEle& AddText(std::string text, int layer, FPoint at) {
    auto element = std::make_unique<lettering::CTextEle>(&services);
    element->text = std::move(text);
    element->height = 3.0f;
    element->points = {at};
    element->layer = static_cast<std::int16_t>(layer);
    element->font.SetFaceName("\xB7\xC2\xCB\xCE_GB2312");
    // The pattern returns its element by the base type; what was added just now is a text, so the
    // cast back is valid.
    return static_cast<lettering::CTextEle&>(
        *kerf::document::FixturePattern(Doc()).AddElement(std::move(element)));
  }
  lettering::TextServices services;
};

TEST_F(ViewLetteringTest, FilledStrokeLetteringShowsItsStrokes) {
  services.dataFolder = WriteStrokeFont();
  services.notifier = &notifier;
  // Both layers are tried, since the view could treat their lettering differently.
  for (int layer : {1, 2}) {
    SCOPED_TRACE(layer);
    // The two texts stand 10 cm apart and are 3 cm high, so the stroke of the first cannot satisfy
    // the check for the second.
    const lettering::CTextEle& text =
        AddText("\xB0\xA1", layer, layer == 1 ? FPoint{5, 5} : FPoint{5, 15});
    View().InvalidatePicture();
    Flush();
    // The stroke runs up the left edge of the character cell.
    const FPoint anchor = text.points[0];
    // Half way up the cell: the lettering is 3 cm high, so the middle of the stroke is 1.5 cm
    // above the anchor.
    const QPoint middle = View().Mapping().WorldToDevice(FPoint{anchor.x, anchor.y + 1.5f});
    EXPECT_TRUE(DarkNear(Shown(), middle));
  }
  // An empty list shows that the font was found and read without complaint.
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(ViewLetteringTest, StrokeFontFailuresShowOnceAfterThePaint) {
  services.dataFolder = WriteStrokeFont();
  services.notifier = &notifier;
  // The font holds only B0A1, so this character is missing from it. It is asked for eight times,
  // twice in each of four texts, and may be reported only once.
  for (int i = 0; i < 4; ++i) AddText("\xB0\xA2\xB0\xA2", 2, FPoint{2, 2.0f + 4 * float(i)});
  // A second set of services points to a folder without a font, which gives a different failure
  // beside the first.
  lettering::TextServices missing;
  missing.dataFolder = (std::filesystem::path(KERF_TEST_TMP) / "no_fonts_here").string();
  missing.notifier = &notifier;
  for (int i = 0; i < 3; ++i) {
    auto element = std::make_unique<lettering::CTextEle>(&missing);
    element->text = "\xB0\xA1";
    element->points = {{10, 2.0f + 4 * float(i)}};
    element->font.SetFaceName("\xB7\xC2\xCB\xCE_GB2312");
    kerf::document::FixturePattern(Doc()).AddElement(std::move(element));
  }
  View().InvalidatePicture();
  Flush();
  // Seven failing texts leave two messages, one for each kind of failure and not one for each
  // text.
  ASSERT_EQ(notifier.entries.size(), 2u);
  // The wording is compared letter for letter, spelling included, so a change to the message has
  // to be made here too.
  EXPECT_EQ(notifier.entries[0].text, "Can not fine text");
  EXPECT_EQ(notifier.entries[1].text,
            "Faild to open file " + missing.dataFolder + std::string(lettering::FangSongFontFile));

  // Repaints (a window uncovered when the box closes) do not ask again...
  View().InvalidatePicture();
  Flush();
  EXPECT_EQ(notifier.entries.size(), 2u);
  // ...until the design changes.
  View().InvalidateWorld(FRect{0, 0, 1, 1}, 0);
  View().InvalidatePicture();
  Flush();
  // The same two failures are reported once more, two and two making four.
  EXPECT_EQ(notifier.entries.size(), 4u);
}

// The plain way to paint a polyline: every point to logical units, then one by one to the
// device, the pen made afresh and set each time. The view's own context takes shortcuts
// (buffers kept between polylines, the mapping read once, the pen kept); this is what
// they must paint, pixel for pixel.
class ReferenceContext : public QtDrawContext {
 public:
  using QtDrawContext::QtDrawContext;
  // Naming the base class passes over QtDrawContext's own version with its shortcuts.
  void WorldPolyline(std::span<const model::FPoint> points) override {
    model::CDrawContext::WorldPolyline(points);
  }
  void Polyline(std::span<const model::LPoint> points) override {
    // A single point makes no line, so there is nothing to paint.
    if (points.size() < 2) return;
    QPolygonF polygon;
    for (const model::LPoint& p : points) polygon.append(ToDevice(p));
    // Pen and brush are set for each polyline, so nothing carries over from the one before.
    Painter()->setPen(ToQPen(GetPen()));
    Painter()->setBrush(Qt::NoBrush);
    Painter()->drawPolyline(polygon);
  }
};

// Every kind of stroke shape in every line type, colours, wide and thin pens, both layers,
// a block, stroke lettering, and selected elements with and without node marks.
void AddEveryKindOfShape(document::CPattern& pattern, lettering::TextServices& services) {
  // The shapes are gathered first and given their attributes by position in the loop at the end,
  // so inserting one in the middle changes the look of those after it.
  std::vector<std::unique_ptr<model::CElement>> shapes;
  auto poly = std::make_unique<model::CPolyEle>();
  poly->points = {{2, 2}, {6, 3}, {3, 6}, {7, 7}};
  shapes.push_back(std::move(poly));
  auto closed = std::make_unique<model::CPolyEle>();
  // The last point repeats the first, which is what closes the outline.
  closed->points = {{8, 2}, {12, 2}, {10, 5}, {8, 2}};
  shapes.push_back(std::move(closed));
  auto rect = std::make_unique<model::CRectEle>();
  rect->points = {{14, 2}, {18, 2}, {18, 5}, {14, 5}, {14, 2}};
  shapes.push_back(std::move(rect));
  auto round = std::make_unique<model::CRoundEle>();
  round->points = {{2, 9}, {7, 9}, {7, 13}, {2, 13}};
  round->radius = 1.0f;
  shapes.push_back(std::move(round));
  auto circle = std::make_unique<model::CCircleEle>();
  circle->points = {{10, 11}};
  circle->SetRadius(2.0f);
  shapes.push_back(std::move(circle));
  auto ellipse = std::make_unique<model::CEllipseEle>();
  ellipse->SetCentre(16, 11);
  ellipse->radiusX = 2.5f;
  ellipse->radiusY = 1.2f;
  ellipse->rotation = 0.5f;
  shapes.push_back(std::move(ellipse));
  auto arc = std::make_unique<model::CArcEle>();
  arc->SetCentre(4, 17);
  arc->radius = 2.0f;
  arc->startAngle = 30.0f;
  arc->endAngle = 250.0f;
  shapes.push_back(std::move(arc));
  auto curve = std::make_unique<model::CCurveEle>();
  curve->points = {{8, 15}, {10, 19}, {12, 15}, {14, 18.5f}};
  shapes.push_back(std::move(curve));
  auto block = std::make_unique<model::CBlockEle>();
  for (float x : {16.0f, 18.0f}) {
    auto member = std::make_unique<model::CPolyEle>();
    member->points = {{x, 15}, {x + 1.5f, 19}};
    // The members carry a colour of their own, apart from the one the loop gives the block.
    member->color = model::Rgb(0, 128, 0);
    block->AddMember(std::move(member));
  }
  shapes.push_back(std::move(block));
  auto text = std::make_unique<lettering::CTextEle>(&services);
  text->text = "\xB0\xA1\xB0\xA1";
  text->height = 2.0f;
  text->points = {{2, 21}};
  text->font.SetFaceName("\xB7\xC2\xCB\xCE_GB2312");
  shapes.push_back(std::move(text));

  const std::uint32_t colours[] = {0, model::Rgb(255, 0, 0), model::Rgb(0, 0, 255),
                                   model::Rgb(200, 120, 0)};
  int i = 0;
  for (auto& shape : shapes) {
    // The different remainders mix the attributes. The circle, at 4, gets line type 4, the first
    // colour, a thin pen and the vector layer; the curve, at 7, gets line type 2, the last colour,
    // a thin pen and the image layer.
    shape->lineType = i % 5;
    shape->color = colours[i % 4];
    shape->width = i % 3 == 0 ? 4.0f : 0.25f;  // points: several pixels, or the thinnest line
    shape->layer = i % 4 == 3 ? model::ImageLayer : model::VectorLayer;
    // The circle and the curve are selected, the circle with nodeMode 1 and the curve with 0, so
    // both ways of showing a selection are painted.
    shape->selected = i == 4 || i == 7;
    shape->nodeMode = i == 7 ? 0 : 1;
    // Has to follow the setting of points and width, so that the bounds belong to the finished
    // shape.
    shape->RecalcBounds();
    pattern.AddElement(std::move(shape));
    ++i;
  }
}

TEST_F(ViewLetteringTest, ThePaintedDesignIsPixelForPixelThePlainWaysPicture) {
  services.dataFolder = WriteStrokeFont();
  services.notifier = &notifier;
  AddEveryKindOfShape(kerf::document::FixturePattern(Doc()), services);
  const QSize size = View().size();
  // Whole page, then zoomed in so that pens widen and shapes leave the view.
  for (const std::optional<FRect>& zoom :
       {std::optional<FRect>{}, std::optional{FRect{3, 8, 9, 14}}}) {
    // The empty first case keeps the page as SetUp fitted it.
    if (zoom) View().ShowVisible(*zoom);
    SCOPED_TRACE(zoom ? "zoomed" : "whole page");
    QImage ours(size, QImage::Format_RGB32);
    {
      QPainter painter(&ours);
      View().DrawContext().SetPainter(&painter);
      View().PaintDesign(painter);
      // Cleared before the painter goes out of scope, which also ends the painting before the
      // image is compared.
      View().DrawContext().SetPainter(nullptr);
    }
    QImage plain(size, QImage::Format_RGB32);
    {
      QPainter painter(&plain);
      // The plain picture needs the same ground as the view's own, with white beneath, no
      // smoothing and the page background, or the images would differ before any element is drawn.
      painter.fillRect(plain.rect(), Qt::white);
      painter.setRenderHint(QPainter::Antialiasing, false);
      DrawPageBackground(painter, View().Mapping(), Doc(), attribute);
      // Uses the view's own mapping, so both pictures are drawn at the same zoom and position.
      ReferenceContext reference(View().Mapping());
      reference.SetPainter(&painter);
      // The image layer goes down first and the vector layer over it, each in the order of the
      // pattern. This loop skips no element for being out of sight, so the comparison also shows
      // that culling loses nothing visible.
      for (model::Layer layer : {model::ImageLayer, model::VectorLayer})
        for (const auto& element : Doc().Pattern().Elements())
          if (element->layer == layer) element->Draw(reference);
    }
    // Two blank pictures would be equal too, so the coloured pixels are counted first. White, grey
    // and black have equal red and blue and do not count, nor does the pure green of the block's
    // members.
    int coloured = 0;
    for (int y = 0; y < ours.height(); ++y)
      for (int x = 0; x < ours.width(); ++x)
        coloured += qRed(ours.pixel(x, y)) != qBlue(ours.pixel(x, y));
    EXPECT_GT(coloured, 100) << "the design was painted";
    EXPECT_TRUE(ours == plain);
  }
  EXPECT_TRUE(notifier.entries.empty());
}

}  // namespace
}  // namespace kerf::editor

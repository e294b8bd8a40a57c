// The drawing tools and the select tool as a person uses them: real mouse and key events
// at computed positions on a view in a child frame (offscreen; this file also runs at
// pixel ratio 2), checked against the document's elements, undo steps and ids.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <functional>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "document/pattern.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/tests/qt_app.h"
#include "editor/tools/curve_tools.h"
#include "editor/tools/image_tool.h"
#include "editor/tools/line_tools.h"
#include "editor/tools/rect_tools.h"
#include "editor/tools/select_tool.h"
#include "editor/tools/text_tool.h"
#include "language/language.h"
#include "lettering/text_ele.h"
#include "model/arc_ele.h"
#include "model/circle_ele.h"
#include "model/ellipse_ele.h"
#include "model/image_ele.h"
#include "model/program_folder.h"
#include "model/round_ele.h"
#include "model/tool_geometry.h"
#include "platform/qt_image_decoder.h"

namespace kerf::editor {
namespace {

using model::FPoint;

// Tests work in two coordinate systems: positions are written in world units, turned into pixels
// by Px for the events, and turned back by W for the comparison. Elements, steps and ids are then
// read from the document, so the whole path from event to stored shape is covered.
class DrawToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::App();
    // Grid snapping is off so that a click counts at its own pixel, and because it would also turn
    // hot points off.
    attribute.snapGrid = 0;
    document::DocumentServices services;
    services.pictureDecoder = &decoder;
    frame = std::make_unique<CChildFrame>(std::make_unique<document::CCutDoc>(notifier, services),
                                          attribute);
    frame->onStatusText = [this](const QString& text) { status = text; };
    frame->resize(800 + BarThickness, 600 + BarThickness);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    View().FitPage();
    Flush();
  }
  CCutView& View() { return frame->View(); }
  document::CCutDoc& Doc() { return frame->Document(); }
  // Handling one event can post another, such as a repaint after a resize, so one pass may leave
  // work behind.
  static void Flush() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // A pixel is a whole number, so the round trip W(Px(p)) can differ slightly from p. Expected
  // values for clicked points must be built from W(Px(p)), not from the world point written in the
  // test.
  QPoint Px(FPoint world) { return View().Mapping().WorldToDevice(world); }
  // The world point a click at `p` stands for.
  FPoint W(QPoint p) { return View().Mapping().DeviceToWorld(QPointF(p)); }
  // sendEvent delivers the event before it returns, so the tool has handled the move when the next
  // line runs. No button is held, which marks this as a plain move and not a drag.
  void Move(QPoint p, Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), View().mapToGlobal(QPointF(p)), Qt::NoButton,
                     Qt::NoButton, modifiers);
    QApplication::sendEvent(&View(), &move);
  }
  // A person moves there, then clicks.
  void Click(QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    // The move comes first because tools follow the pointer: the band, the snapping and the live
    // size depend on the last position seen.
    Move(p, mods);
    QTest::mouseClick(&View(), button, mods, p);
  }
  void Type(const char* keys) {
    QTest::keyClicks(&View(), keys);
    QTest::keyClick(&View(), Qt::Key_Return);
  }
  int Count() { return Doc().Pattern().Count(); }
  const model::CElement& Last() { return *Doc().Pattern().GetAt(Count() - 1); }
  // Steps are numbered from 0 for the oldest, so the newest is at UndoCount() - 1. The empty
  // string stands for no step to undo.
  std::string LastStep() {
    const auto& history = Doc().EditHistory();
    return history.UndoCount() > 0 ? history.At(history.UndoCount() - 1)->Name() : "";
  }
  // Adds an element as a tool would.
  int Add(std::unique_ptr<model::CElement> element, const char* name = "Line") {
    // The plain pointer is taken before the record moves into the history. It stays usable
    // afterwards because the history now owns the record, and it gives the id once the add has
    // run.
    auto record = std::make_unique<document::CAddAction>(Doc(), name, std::move(element));
    auto* added = record.get();
    EXPECT_TRUE(Doc().EditHistory().Add(std::move(record)));
    return added->Id();
  }
  // This goes through Add and so leaves one undo step for each call, which the step counts in the
  // selection tests include.
  int AddPolyline(std::vector<FPoint> points) {
    auto poly = Doc().Pattern().NewElement(model::TypePoly);
    poly->points.assign(points.begin(), points.end());
    return Add(std::move(poly));
  }
  // Undo and redo can exchange the element object, so tests ask again by id instead of holding a
  // pointer. A null result means that no element has the id.
  const model::CElement* ById(int id) {
    for (int i = 0; i < Count(); ++i)
      if (Doc().Pattern().GetAt(i)->id == id) return Doc().Pattern().GetAt(i);
    return nullptr;
  }
  // In this program's own user folder: the same tests run at a second pixel ratio in
  // another program, side by side with this one.
  static std::string TempPath(const char* name) {
    const std::filesystem::path folder(UserFolder());
    std::filesystem::create_directories(folder);
    return (folder / name).string();
  }

  RecordingNotifier notifier;
  // Members are destroyed in reverse order, so the notifier, the decoder and the attribute, all
  // handed to the frame or its document, outlast them.
  platform::QtImageDecoder decoder;
  document::CAttribute attribute;
  std::unique_ptr<CChildFrame> frame;
  QString status;
};

// World units are centimetres, as the typed sizes below show, so the tolerance is 0.02 mm. It
// allows for float rounding in values that are calculated and not copied from a click.
void ExpectNear(FPoint got, FPoint expected, const char* what) {
  EXPECT_NEAR(got.x, expected.x, 2e-3) << what;
  EXPECT_NEAR(got.y, expected.y, 2e-3) << what;
}

// One row of the table: how to make the tool, where to click, whether a right click has to finish
// the shape, and what must come out. The check gets the added element and the world points its
// clicks really stood for, in click order.
struct ShapeCase {
  const char* name;
  std::function<std::unique_ptr<CTool>(CActionView*)> make;
  std::vector<FPoint> clicks;  // world positions; the tool sees their pixels
  bool rightClickEnds;
  std::int16_t type;
  std::function<void(const model::CElement&, const std::vector<FPoint>&)> check;
};

// The makers differ only in the tool's type. Each call builds a new tool for the given view, which
// the view then takes over.
template <class Tool>
std::function<std::unique_ptr<CTool>(CActionView*)> Maker() {
  return [](CActionView* view) { return std::make_unique<Tool>(view); };
}

// The rows share one document, so shapes pile up and each row compares with the count it found. An
// ASSERT inside a check leaves only that lambda; the loop still runs the steps after it.
TEST_F(DrawToolsTest, EveryShapeToolAddsItsShapeAsOneNamedStepWithUndoAndRedo) {
  const ShapeCase cases[] = {
      {"Line",
       Maker<CLineTool>(),
       {{2, 2}, {8, 5}},
       false,
       model::TypePoly,
       [](const model::CElement& e, const std::vector<FPoint>& w) {
         // Exact comparison is right here: the stored points and the expected ones come from the
         // same pixel through the same mapping.
         ASSERT_EQ(e.PointCount(), 2);
         EXPECT_EQ(e.points[0], w[0]);
         EXPECT_EQ(e.points[1], w[1]);
       }},
      {"Polyline",
       Maker<CPolyTool>(),
       {{2, 2}, {8, 5}, {4, 9}},
       true,
       model::TypePoly,
       [](const model::CElement& e, const std::vector<FPoint>& w) {
         // Three fixed points; the moving one was dropped by the right click.
         ASSERT_EQ(e.PointCount(), 3);
         for (int i = 0; i < 3; ++i) EXPECT_EQ(e.points[i], w[i]);
       }},
      {"Rect",
       Maker<CRectTool>(),
       {{2, 2}, {8, 6}},
       false,
       model::TypeRect,
       [](const model::CElement& e, const std::vector<FPoint>& w) {
         const auto corners = model::RectangleCorners(w[0], w[1]);
         ASSERT_EQ(e.PointCount(), 5);
         for (int i = 0; i < 5; ++i) EXPECT_EQ(e.points[i], corners[i]);
       }},
      {"Round",
       Maker<CRoundRectTool>(),
       {{2, 2}, {8, 6}},
       false,
       model::TypeRound,
       [](const model::CElement& e, const std::vector<FPoint>& w) {
         // points[2] is the corner opposite the first click, so it equals the second click. The
         // radius of 0.3 comes from the tool, as no click sets it.
         EXPECT_EQ(e.points[2], w[1]);
         EXPECT_FLOAT_EQ(static_cast<const model::CRoundEle&>(e).radius, 0.3f);
       }},
      {"Curve",
       Maker<CCurveTool>(),
       {{2, 2}, {5, 6}, {8, 2}},
       true,
       model::TypeCurve,
       [](const model::CElement& e, const std::vector<FPoint>& w) {
         // The curve is compared through GetNodes, which gives back the three clicked positions,
         // instead of through its stored points.
         model::CNodeArray nodes;
         ASSERT_EQ(e.GetNodes(nodes), 3);
         for (int i = 0; i < 3; ++i) EXPECT_EQ((FPoint{nodes[i].x, nodes[i].y}), w[i]);
       }},
      {"Circle",
       Maker<CRadiusCircleTool>(),
       {{5, 5}, {8, 5}},
       false,
       model::TypeCircle,
       [](const model::CElement& e, const std::vector<FPoint>& w) {
         const auto& c = static_cast<const model::CCircleEle&>(e);
         EXPECT_EQ(c.GetCentre(), w[0]);
         EXPECT_FLOAT_EQ(c.radius, float(model::Distance(w[0], w[1])));
       }},
      {"Circle",
       Maker<CDiameterCircleTool>(),
       {{2, 5}, {8, 5}},
       false,
       model::TypeCircle,
       [](const model::CElement& e, const std::vector<FPoint>& w) {
         // The clicks are the two ends of a diameter: {2, 5} and {8, 5} give the centre {5, 5} and
         // the radius 6 / 2 = 3.
         const auto& c = static_cast<const model::CCircleEle&>(e);
         ExpectNear(c.GetCentre(), {(w[0].x + w[1].x) / 2, (w[0].y + w[1].y) / 2}, "centre");
         EXPECT_NEAR(c.radius, model::Distance(w[0], w[1]) / 2, 1e-5);
       }},
      {"Arc",
       Maker<CArc3PointsTool>(),
       {{2, 2}, {5, 5}, {8, 2}},
       false,
       model::TypeArc,
       [](const model::CElement& e, const std::vector<FPoint>& w) {
         // The expected arc is built from the same three points by the model, so this checks that
         // the tool passes its clicks on in the right order, not the geometry itself.
         model::CArcEle expected;
         ASSERT_TRUE(expected.SetFromThreePoints(w[0], w[1], w[2]));
         const auto& a = static_cast<const model::CArcEle&>(e);
         EXPECT_FLOAT_EQ(a.radius, expected.radius);
         EXPECT_FLOAT_EQ(a.startAngle, expected.startAngle);
         EXPECT_FLOAT_EQ(a.endAngle, expected.endAngle);
       }},
      {"Arc",
       Maker<CRadiusArcTool>(),
       {{5, 5}, {8, 5}, {5, 8}},
       false,
       model::TypeArc,
       [](const model::CElement& e, const std::vector<FPoint>& w) {
         const auto& a = static_cast<const model::CArcEle&>(e);
         // Arcs keep their ends and rebuild the centre from them: float rounding only.
         ExpectNear(a.GetCentre(), w[0], "centre");
         EXPECT_NEAR(a.radius, model::Distance(w[0], w[1]), 1e-3);
         // Both angles are directions from the centre, 0 degrees to {8, 5} and 90 to {5, 8}. The
         // sweep may be off by a degree, since every click sits on a whole pixel.
         EXPECT_NEAR(a.startAngle, model::DirectionDegrees(w[0], w[1]), 1e-2);
         EXPECT_NEAR(a.endAngle, model::DirectionDegrees(w[0], w[2]), 1e-2);
         EXPECT_NEAR(a.endAngle - a.startAngle, 90, 1);
       }},
      {"Ellipse",
       Maker<CEllipseTool>(),
       {{2, 5}, {8, 5}, {5, 7}},
       false,
       model::TypeEllipse,
       [](const model::CElement& e, const std::vector<FPoint>& w) {
         const auto& el = static_cast<const model::CEllipseEle&>(e);
         // The first two clicks are the ends of one axis: {2, 5} and {8, 5} give the centre {5, 5}
         // and a half axis of 3. The third click only sets the other half axis by its distance
         // from that centre, here 2.
         const model::EllipseAxis axis = model::EllipseFromAxis(w[0], w[1]);
         EXPECT_EQ(el.GetCentre(), axis.centre);
         EXPECT_FLOAT_EQ(el.radiusX, axis.semiAxis);
         EXPECT_FLOAT_EQ(el.rotation, axis.rotation);
         EXPECT_FLOAT_EQ(el.radiusY, float(model::Distance(axis.centre, w[2])));
       }},
  };
  // Values unlike the defaults, set before any tool runs, so that each added shape shows it took
  // the current line setting.
  attribute.lineType = 2;
  attribute.color = 0x0000FF;
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    View().SetDrawTool(c.make(&View()));
    std::vector<FPoint> seen;
    const int before = Count();
    for (FPoint p : c.clicks) {
      Click(Px(p));
      seen.push_back(W(Px(p)));
    }
    // Polyline and curve accept any number of points and need a right click to end. The pointer
    // moves to {1, 1} on the way, but that point must not become part of the shape.
    if (c.rightClickEnds) Click(Px({1, 1}), Qt::RightButton);
    ASSERT_EQ(Count(), before + 1);
    const model::CElement& added = Last();
    EXPECT_EQ(added.type, c.type);
    EXPECT_EQ(added.lineType, 2);
    EXPECT_EQ(added.color, 0x0000FFu);
    EXPECT_EQ(added.editMark, 0);
    c.check(added, seen);
    EXPECT_EQ(LastStep(), c.name);
    EXPECT_TRUE(Doc().IsModified());
    // The tool stays for the next shape, idle.
    ASSERT_NE(View().DrawTool(), nullptr);
    // Zero clicks means that the tool has started over and the next click begins a new shape.
    EXPECT_EQ(static_cast<CDrawTool*>(View().DrawTool())->Clicks(), 0);

    // The id is copied because the reference to the added element must not be used once undo has
    // taken it out of the document.
    const int id = added.id;
    Doc().Undo();
    EXPECT_EQ(Count(), before) << "undo removes exactly the new shape";
    Doc().Redo();
    ASSERT_EQ(Count(), before + 1);
    EXPECT_EQ(Last().id, id) << "redo brings it back with the same id";
    View().ResetDrawTool();
  }
}

// The same button means two things. During a shape it drops the shape and keeps the tool; with
// nothing begun it removes the tool, and the view goes back to selecting.
TEST_F(DrawToolsTest, RightClickCancelsAShapeUnderWayAndRetiresAnIdleTool) {
  View().SetDrawTool(std::make_unique<CRectTool>(&View()));
  Click(Px({2, 2}));
  Click(Px({6, 6}), Qt::RightButton);
  EXPECT_EQ(Count(), 0);
  ASSERT_NE(View().DrawTool(), nullptr) << "a cancel keeps the tool";
  EXPECT_TRUE(View().DrawTool()->OverlayBounds().isEmpty()) << "the band is gone";
  Click(Px({6, 6}), Qt::RightButton);
  EXPECT_EQ(View().DrawTool(), nullptr) << "right click on an idle tool returns to selecting";

  // A polyline with one fixed point is cancelled, not added.
  View().SetDrawTool(std::make_unique<CPolyTool>(&View()));
  // One fixed point and one that follows the pointer do not make a line. Ending here must leave no
  // element and also no empty step in the history.
  Click(Px({2, 2}));
  Move(Px({5, 5}));
  Click(Px({5, 5}), Qt::RightButton);
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(Doc().CanUndo());
}

TEST_F(DrawToolsTest, ShiftHoldsALineToEightDirections) {
  struct Case {
    FPoint toward;
    char direction;  // h, v, d
  };
  // Each offset lies near one of the directions 45 degrees apart: {5, 1} points 11 degrees up and
  // is held level, {3, 2.9} points 44 degrees up and is held to the diagonal. The negative offsets
  // try the other quadrants.
  const Case cases[] = {{{5, 1}, 'h'}, {{3, 2.9f}, 'd'}, {{-0.2f, 4}, 'v'}, {{-4, -3.8f}, 'd'}};
  for (const Case& c : cases) {
    View().SetDrawTool(std::make_unique<CLineTool>(&View()));
    const FPoint start{10, 10};
    Click(Px(start));
    const QPoint end = Px({start.x + c.toward.x, start.y + c.toward.y});
    // Shift is given with the move and with the click, because each event carries its own
    // modifiers and the line is held only while the key is down.
    Move(end, Qt::ShiftModifier);
    Click(end, Qt::LeftButton, Qt::ShiftModifier);
    const model::CElement& line = Last();
    const FPoint a = line.points[0];
    const FPoint b = line.points[1];
    EXPECT_EQ(a, W(Px(start)));
    if (c.direction == 'h') {
      EXPECT_EQ(b.y, a.y);
    } else if (c.direction == 'v') {
      EXPECT_EQ(b.x, a.x);
    } else {
      // On a diagonal both distances are equal in size but may differ in sign, hence the absolute
      // values.
      EXPECT_NEAR(std::abs(b.y - a.y), std::abs(b.x - a.x), 1e-5);
    }
  }
}

TEST_F(DrawToolsTest, HotPointCatchesNodesWithinEightPixelsUnlessGridSnapIsOn) {
  // The view owns the tool; the plain pointer is kept to ask for its snapper and is valid until
  // another tool is set.
  auto* tool = new CPolyTool(&View());
  View().SetDrawTool(std::unique_ptr<CTool>(tool));
  const QPoint first = Px({4, 4});
  Click(first);
  Click(Px({9, 4}));
  Move(Px({9, 8}));
  // Three pixels across and two up from the first vertex is close enough to catch it. The move to
  // {9, 8} before took the pointer far from it, so the hot point is found anew here.
  Move(first + QPoint(3, -2));
  ASSERT_TRUE(tool->Snapper().HotPoint());
  EXPECT_EQ(*tool->Snapper().HotPoint(), W(first)) << "the polyline's own first vertex";
  EXPECT_TRUE(tool->OverlayBounds().contains(first + QPoint(4, 4)));
  Flush();
  // The marker is drawn inverted over the white page.
  const QImage shown = View().grab().toImage();
  // Events use logical pixels, the grabbed image physical ones. At pixel ratio 2 the marker's
  // corner, 4 pixels left and above the vertex, lies at twice the coordinates in the image.
  const qreal ratio = shown.devicePixelRatio();
  const QPoint corner = (first + QPoint(-4, -4)) * ratio;
  EXPECT_NE(shown.pixel(corner), qRgb(255, 255, 255));
  // The click is off by three pixels, yet the point stored is the vertex itself. That is what
  // closes the polyline exactly; without the catch a tiny gap would remain.
  Click(first + QPoint(3, -2));
  Click(first, Qt::RightButton);
  const model::CElement& closed = Last();
  ASSERT_EQ(closed.PointCount(), 3);
  EXPECT_EQ(closed.points[2], closed.points[0]) << "the click landed exactly on the vertex";

  // Far from every node: no hot point. A document element's node is caught too.
  View().SetDrawTool(std::make_unique<CLineTool>(&View()));
  auto* line = static_cast<CLineTool*>(View().DrawTool());
  Move(Px({15, 15}));
  EXPECT_FALSE(line->Snapper().HotPoint());
  // {9, 4} is a vertex of the polyline just added, so the catch now comes from the document and
  // not from the shape being drawn.
  Move(Px({9, 4}) + QPoint(2, 2));
  ASSERT_TRUE(line->Snapper().HotPoint());
  EXPECT_EQ(*line->Snapper().HotPoint(), W(Px({9, 4})));
  // Leaving the square drops it.
  Move(Px({9, 4}) + QPoint(12, 0));
  EXPECT_FALSE(line->Snapper().HotPoint());

  // The pointer goes to the same pixel that was caught above, so only the grid setting can explain
  // the missing hot point.
  attribute.snapGrid = 1;
  attribute.gridX = attribute.gridY = 1.0f;
  Move(Px({9, 4}) + QPoint(2, 2));
  EXPECT_FALSE(line->Snapper().HotPoint()) << "no hot points while snapping to the grid";
}

TEST_F(DrawToolsTest, TypedSizesGiveExactShapesAndTheStatusBarShowsTheLiveSize) {
  View().SetDrawTool(std::make_unique<CRectTool>(&View()));
  const QPoint a = Px({2, 2});
  Click(a);
  // The pointer gives the direction and the typed numbers the size. With the pointer to the right
  // and below, 50 by 30 mm becomes +5 in x and -3 in y.
  Move(Px({6, 1}));  // to the right and down
  EXPECT_TRUE(status.startsWith("Width ")) << status.toStdString();
  EXPECT_TRUE(status.contains("mm"));
  Type("50,30");
  ASSERT_EQ(Count(), 1);
  const FPoint corner = W(a);
  EXPECT_EQ(Last().points[0], corner);
  EXPECT_FLOAT_EQ(Last().points[2].x, corner.x + 5.0f);
  EXPECT_FLOAT_EQ(Last().points[2].y, corner.y - 3.0f);

  View().SetDrawTool(std::make_unique<CLineTool>(&View()));
  Click(a);
  Move(Px({2, 9}));
  EXPECT_TRUE(status.startsWith("Length ")) << status.toStdString();
  // 120 mm are 12 units, laid off along the line's present direction, here straight up. The x
  // tolerance allows for the pointer being a whole pixel.
  Type("120");
  ASSERT_EQ(Count(), 2);
  EXPECT_NEAR(model::Distance(Last().points[0], Last().points[1]), 12.0, 1e-5);
  EXPECT_NEAR(Last().points[1].x, corner.x, 0.05) << "along the way the line pointed";

  View().SetDrawTool(std::make_unique<CRadiusCircleTool>(&View()));
  Click(a);
  Move(Px({4, 2}));
  EXPECT_TRUE(status.startsWith("Radius ")) << status.toStdString();
  // Type ends with Return, which must not finish the circle while no number has been entered. The
  // following "25" still sets the radius of this same circle: 25 mm, or 2.5.
  Type("x");
  EXPECT_TRUE(status.startsWith("Radius ")) << "letters are not taken";
  Type("25");
  ASSERT_EQ(Count(), 3);
  EXPECT_FLOAT_EQ(static_cast<const model::CCircleEle&>(Last()).radius, 2.5f);
}

TEST_F(DrawToolsTest, TextToolPlacesTheEnteredTextAtTheClick) {
  std::optional<std::string> answer = "AB";
  // The tool asks through the callback at each click. It reads answer by reference, so emptying
  // the optional later makes the next click a cancelled entry without a new tool.
  View().SetDrawTool(std::make_unique<CTextTool>(&View(), [&] { return answer; }));
  const QPoint p = Px({3, 4});
  Click(p);
  ASSERT_EQ(Count(), 1);
  const auto* text = dynamic_cast<const lettering::CTextEle*>(&Last());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "AB");
  EXPECT_EQ(text->points[0], W(p));
  EXPECT_EQ(LastStep(), "Text");
  answer.reset();  // cancelled
  Click(Px({6, 6}));
  EXPECT_EQ(Count(), 1);
}

TEST_F(DrawToolsTest, ImageIsPlacedAtItsNaturalSizeOnLayerOneAndUndecodableFilesAreRefused) {
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  picture.setDotsPerMeterX(3937);  // 100 dpi: 5.08 cm by 2.54 cm
  picture.setDotsPerMeterY(3937);
  const std::string png = TempPath("kerf_image_tool.png");
  ASSERT_TRUE(picture.save(QString::fromStdString(png)));
  auto* tool = new CImageTool(&View());
  View().SetDrawTool(std::unique_ptr<CTool>(tool));
  ASSERT_TRUE(tool->Load(png));
  const QPoint p = Px({3, 5});
  Click(p);
  ASSERT_EQ(Count(), 1);
  const model::CElement& image = Last();
  EXPECT_EQ(image.type, model::TypeImage);
  EXPECT_EQ(image.layer, model::ImageLayer);
  EXPECT_EQ(LastStep(), "Image");
  ExpectNear({image.bounds.minX, image.bounds.minY}, W(p), "lower-left corner at the click");
  // Size in cm is pixels / dpi * 2.54: 200 pixels at 100 dpi are 5.08. 3937 dots per metre is 100
  // dpi only after rounding, hence the tolerance.
  EXPECT_NEAR(image.bounds.maxX - image.bounds.minX, 200 / 100.0 * 2.54, 1e-3);
  EXPECT_NEAR(image.bounds.maxY - image.bounds.minY, 100 / 100.0 * 2.54, 1e-3);

  const std::string wmf = TempPath("kerf_image_tool.wmf");
  // The length has to be given because the data contains zero bytes, at which a plain string would
  // end: 4 + 2 + 8 = 14. The unnamed stream closes at the end of the statement, so the file is
  // complete before Load reads it.
  std::ofstream(wmf, std::ios::binary) << std::string("\xD7\xCD\xC6\x9A\0\0metafile", 14);
  auto* refusing = new CImageTool(&View());
  View().SetDrawTool(std::unique_ptr<CTool>(refusing));
  // Earlier messages are removed so that the single entry expected below must come from this
  // refusal.
  notifier.entries.clear();
  EXPECT_FALSE(refusing->Load(wmf));
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_NE(notifier.entries[0].text.find("cannot be shown"), std::string::npos);
  Click(Px({8, 8}));
  EXPECT_EQ(Count(), 1) << "nothing is placed";
  std::filesystem::remove(png);
  std::filesystem::remove(wmf);
}

// Starts from two shapes that differ on purpose: first is a closed rectangle from {2, 2} to {6,
// 5}, second an open path of two sides. Both were added through the history, so "no step" in these
// tests means an undo count of 2.
class SelectToolTest : public DrawToolsTest {
 protected:
  void SetUp() override {
    DrawToolsTest::SetUp();
    first = AddPolyline({{2, 2}, {6, 2}, {6, 5}, {2, 5}, {2, 2}});
    second = AddPolyline({{10, 2}, {14, 2}, {14, 5}});
    // Adding the shapes marked the document as modified. The flag is cleared so that tests can
    // tell whether selecting alone sets it, and the listener comes last so that it counts only the
    // test's own changes.
    Doc().SetModifiedFlag(false);
    Selector().SetSelectionListener([this] { ++refreshes; });
  }
  CSelectTool& Selector() { return View().Selector(); }
  // The ids come in the order of the selection, so comparing with a list also checks which element
  // was picked first.
  std::vector<int> SelectedIds() {
    std::vector<int> ids;
    for (auto* e : Selector().Selection()) ids.push_back(e->id);
    return ids;
  }
  // Press, move with the button held (through a point on the way), release.
  void Drag(QPoint from, QPoint to) {
    Move(from);
    QTest::mousePress(&View(), Qt::LeftButton, {}, from);
    // The moves name no button as their cause but report the left one as held, which is how Qt
    // describes a drag. The point halfway makes the tool handle a drag under way and not just its
    // end.
    for (QPoint p : {(from + to) / 2, to}) {
      QMouseEvent move(QEvent::MouseMove, QPointF(p), View().mapToGlobal(QPointF(p)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&View(), &move);
    }
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, to);
  }
  // The expected text is looked up like the program's own, so the comparison holds for whatever
  // language the attribute selects.
  QString Prompt(int key) {
    return QString::fromStdString(language::LookUpText(attribute, "Messagebox", key));
  }
  int first = 0;
  int second = 0;
  int refreshes = 0;
};

TEST_F(SelectToolTest, ClicksAddToTheSelectionAndABandThatCatchesNothingClearsIt) {
  Click(Px({4, 2}) + QPoint(0, 2));  // within 4 pixels of the bottom edge
  Click(Px({14, 3.5f}));
  EXPECT_EQ(SelectedIds(), (std::vector<int>{first, second}));
  EXPECT_TRUE(ById(first)->selected && ById(second)->selected);
  EXPECT_EQ(refreshes, 2);
  // A click on empty page does not clear the selection yet; it opens a band. The selection goes
  // when the second click closes the band around nothing.
  Click(Px({4, 10}));
  EXPECT_EQ(Selector().GetState(), CSelectTool::State::RubberBand);
  Click(Px({5, 11}));
  EXPECT_TRUE(SelectedIds().empty());
  EXPECT_FALSE(ById(first)->selected);
  EXPECT_FALSE(Doc().IsModified()) << "selecting changes nothing";
}

TEST_F(SelectToolTest, ABandSelectsOnlyWhatLiesWhollyInside) {
  Click(Px({1, 1}));
  Move(Px({12, 6}));
  // World y grows upwards and pixel y downwards, so these two corners give a rectangle of negative
  // height until it is normalized.
  EXPECT_EQ(Selector().OverlayBounds(), QRect(Px({1, 1}), Px({12, 6})).normalized());
  // The band reaches x 12 while the second shape runs from 10 to 14, so it is cut and left out.
  // The first, from {2, 2} to {6, 5}, lies wholly inside.
  Click(Px({12, 6}));  // cuts through the second element
  EXPECT_EQ(SelectedIds(), std::vector<int>{first});
  // Right button closes an open band without selecting.
  Click(Px({1, 1}));
  Click(Px({1, 1}), Qt::RightButton);
  EXPECT_EQ(Selector().GetState(), CSelectTool::State::Idle);
}

TEST_F(SelectToolTest, MovingTheSelectionIsOneModifyStepAndLeavesNothingSelected) {
  Click(Px({4, 2}));
  Click(Px({14, 3.5f}));
  // A click on an already selected element picks up the selection. The middle of the edge is used
  // because a click near a node would start dragging that node instead.
  const QPoint pick = Px({4, 5});  // on the first element, away from its nodes
  Click(pick);
  EXPECT_EQ(Selector().GetState(), CSelectTool::State::Moving);
  const QPoint drop = pick + QPoint(40, -20);
  Move(pick + QPoint(10, 10));
  Click(drop, Qt::RightButton);
  EXPECT_EQ(Selector().GetState(), CSelectTool::State::Moving) << "right button does nothing";
  Click(drop);
  // The expected shift is taken between the two pixels in world units, and both elements must move
  // by it.
  const float dx = W(drop).x - W(pick).x;
  const float dy = W(drop).y - W(pick).y;
  EXPECT_EQ(LastStep(), "Modify");
  EXPECT_EQ(Doc().EditHistory().UndoCount(), 3) << "two adds and one move";
  EXPECT_NEAR(ById(first)->points[0].x, 2 + dx, 1e-4);
  EXPECT_NEAR(ById(first)->points[0].y, 2 + dy, 1e-4);
  EXPECT_NEAR(ById(second)->points[2].x, 14 + dx, 1e-4);
  EXPECT_TRUE(SelectedIds().empty());
  EXPECT_FALSE(ById(first)->selected);
  EXPECT_TRUE(Doc().IsModified());
  // One undo brings the first shape back to exactly {2, 2}. The count stays 2, so the step taken
  // back was the move and not one of the adds.
  Doc().Undo();
  EXPECT_EQ(ById(first)->points[0], (FPoint{2, 2}));
  EXPECT_EQ(Count(), 2);
}

TEST_F(SelectToolTest, DraggingANodeIsOneMoveStepAndUndoRestoresTheShapeWithItsId) {
  Click(Px({14, 3.5f}));
  const QPoint node = Px({14, 5});
  // The press is a little off the node, but on release the node lies exactly under the pointer:
  // the offset of the grab is not carried along.
  Click(node + QPoint(2, 1));
  EXPECT_EQ(Selector().GetState(), CSelectTool::State::NodeDrag);
  const QPoint to = Px({18, 8});
  Move(to);
  Click(to);
  EXPECT_EQ(LastStep(), "Move");
  EXPECT_EQ(ById(second)->points[2], W(to));
  EXPECT_EQ(ById(second)->points[0], (FPoint{10, 2}));
  EXPECT_TRUE(ById(second)->selected) << "a reshaped element stays selected";
  Doc().Undo();
  ASSERT_NE(ById(second), nullptr);
  EXPECT_EQ(ById(second)->points[2], (FPoint{14, 5}));
}

TEST_F(SelectToolTest, EscapeCancelsAGestureAndClearsTheSelection) {
  Click(Px({4, 2}));
  Click(Px({4, 5}));
  ASSERT_EQ(Selector().GetState(), CSelectTool::State::Moving);
  // The wheel zooms, and the move goes on: its copies are in world units.
  const QPointF at(Px({8, 8}));
  // 120 is one notch of a wheel. The zoom changes the mapping in the middle of the move, and the
  // gesture must survive it.
  QWheelEvent wheel(at, View().mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&View(), &wheel);
  EXPECT_EQ(Selector().GetState(), CSelectTool::State::Moving);
  QTest::keyClick(&View(), Qt::Key_Escape);
  EXPECT_EQ(Selector().GetState(), CSelectTool::State::Idle);
  EXPECT_TRUE(SelectedIds().empty());
  EXPECT_EQ(ById(first)->points[0], (FPoint{2, 2}));
  EXPECT_EQ(Doc().EditHistory().UndoCount(), 2) << "no step";
}

TEST_F(SelectToolTest, DraggingMovesTheSelectionAsOneStepAndKeepsItSelected) {
  // From a selected element, and from one the press itself selects.
  for (bool selectedFirst : {true, false}) {
    SCOPED_TRACE(selectedFirst);
    // The second pass starts where the first left the shape, so position and step count are read
    // anew. The rectangle is 4 by 3, so adding {2, 3} to its lower-left corner gives the middle of
    // the top edge.
    const FPoint before = ById(first)->points[0];
    const QPoint from = Px({before.x + 2, before.y + 3});  // on its top edge
    if (selectedFirst) Click(from);
    const QPoint to = from + QPoint(60, -30);
    const int steps = Doc().EditHistory().UndoCount();
    Drag(from, to);
    EXPECT_EQ(Selector().GetState(), CSelectTool::State::Idle) << "nothing is left pending";
    EXPECT_TRUE(Selector().OverlayBounds().isEmpty()) << "no ghost stays behind";
    EXPECT_EQ(Doc().EditHistory().UndoCount(), steps + 1);
    EXPECT_EQ(LastStep(), "Modify");
    ExpectNear(ById(first)->points[0],
               {before.x + W(to).x - W(from).x, before.y + W(to).y - W(from).y}, "moved");
    EXPECT_EQ(ById(second)->points[0], (FPoint{10, 2})) << "only the selection moves";
    EXPECT_EQ(SelectedIds(), std::vector<int>{first});
    EXPECT_TRUE(ById(first)->selected);
    // Clears the selection that a drag keeps, so that in the second pass the press itself has to
    // select the element.
    Selector().Reset();
  }
}

TEST_F(SelectToolTest, APressThatMovesLessThanTheDragDistanceIsAClick) {
  Click(Px({4, 5}));
  const QPoint from = Px({4, 5});
  // The shift is split over both axes so that its two parts add up to one less than the drag
  // distance. With a distance of 10, slack is 9 and the pointer moves by {4, 5}.
  const int slack = QApplication::startDragDistance() - 1;
  Drag(from, from + QPoint(slack / 2, slack - slack / 2));
  EXPECT_EQ(Selector().GetState(), CSelectTool::State::Moving) << "picked up, as by a click";
  EXPECT_EQ(Doc().EditHistory().UndoCount(), 2);
  EXPECT_EQ(status, Prompt(MovePrompt)) << "the status line says what the next click does";
  // And the next click puts it down, as click, then click always did.
  Click(from + QPoint(40, 0));
  EXPECT_EQ(LastStep(), "Modify");
  EXPECT_TRUE(SelectedIds().empty());
  EXPECT_EQ(status, Prompt(SelectPrompt));
}

TEST_F(SelectToolTest, ADraggedBandSelectsWhatLiesWhollyInsideAndLeavesNoRectangle) {
  // The picture before the drag is the reference. Comparing with it, not with a fixed colour,
  // keeps the test independent of what the page shows at that spot.
  const QImage clean = View().grab().toImage();
  Drag(Px({1, 1}), Px({12, 6}));
  EXPECT_EQ(Selector().GetState(), CSelectTool::State::Idle);
  EXPECT_EQ(SelectedIds(), std::vector<int>{first});
  EXPECT_TRUE(Selector().OverlayBounds().isEmpty());
  // The selection is cleared and the repaint carried out before the second picture, so that only a
  // leftover of the band could make the pixel differ.
  Selector().Reset();
  Flush();
  // The band's corner lies on empty page: after the release it shows the page again.
  const QImage after = View().grab().toImage();
  const qreal ratio = after.devicePixelRatio();
  const QPoint corner = QPointF(QPointF(Px({1, 1})) * ratio).toPoint();
  EXPECT_EQ(after.pixel(corner), clean.pixel(corner));
}

TEST_F(SelectToolTest, DraggingANodeOfASelectedShapeIsOneMoveStep) {
  Click(Px({14, 3.5f}));
  const QPoint to = Px({18, 8});
  // Here the press is exactly on the end node and the release finishes the step, where the click
  // version needs a second click.
  Drag(Px({14, 5}), to);
  EXPECT_EQ(Selector().GetState(), CSelectTool::State::Idle);
  EXPECT_EQ(LastStep(), "Move");
  EXPECT_EQ(ById(second)->points[2], W(to));
  EXPECT_EQ(ById(second)->points[0], (FPoint{10, 2}));
}

TEST_F(SelectToolTest, ADoubleClickLeavesNoMovePending) {
  // On an element not yet selected, and on one already selected.
  for (bool selectedFirst : {false, true}) {
    SCOPED_TRACE(selectedFirst);
    Selector().Reset();
    if (selectedFirst) Click(Px({4, 5}));
    // As the window system sends it: press, release, double click, release.
    const QPoint at = Px({4, 5});
    // In the second pass the element is already selected, so this click picks it up and a move is
    // pending when the double click arrives. In the first pass it only selects, and the double
    // click must not pick it up either.
    Click(at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), View().mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&View(), &twice);
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Selector().GetState(), CSelectTool::State::Idle);
    EXPECT_EQ(SelectedIds(), std::vector<int>{first});
    EXPECT_EQ(Doc().EditHistory().UndoCount(), 2) << "no step";
  }
}

// A text's box is tried with real lettering in the shell's editing tests.
TEST_F(SelectToolTest, AClickInsideAClosedShapeSelectsTheTopmostUnlessLocked) {
  // This square covers {4, 3} to {8, 6} and overlaps the first from {4, 3} to {6, 5}. {5, 4} lies
  // in both, and the one added later wins. {12, 4} is within the bounds of the second shape, but
  // an open path has no inside.
  const int over = AddPolyline({{4, 3}, {8, 3}, {8, 6}, {4, 6}, {4, 3}});
  struct Case {
    FPoint at;
    int picked;  // 0: nothing
    const char* what;
  };
  const Case cases[] = {
      {{3, 2.5f}, first, "inside the first square alone"},
      {{5, 4}, over, "where two closed shapes lie, the later one"},
      {{12, 4}, 0, "inside an open path's box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Selector().Reset();
    Click(Px(c.at));
    EXPECT_EQ(SelectedIds(), c.picked ? std::vector<int>{c.picked} : std::vector<int>{});
  }
  // Only locked elements under the click: nothing is picked, and the status line says why.
  Selector().Reset();
  // The point is the one that picked the first square above, so the lock alone makes the
  // difference.
  Selector().SetVectorLocked(true);
  Click(Px({3, 2.5f}));
  EXPECT_TRUE(SelectedIds().empty());
  EXPECT_EQ(status, Prompt(LockedPrompt));
}

TEST_F(SelectToolTest, LockedLayersAreNotHitAndUndoOfAnAddDropsTheSelection) {
  auto image = Doc().Pattern().NewElement(model::TypeImage);
  image->layer = model::ImageLayer;
  // The bounds are set directly, since no file is needed to try a hit: {22, 4} is the middle of
  // the picture.
  image->bounds = {20, 2, 24, 6};
  const int picture = Add(std::move(image), "Image");
  Click(Px({22, 4}));
  EXPECT_TRUE(SelectedIds().empty()) << "images are locked at first";
  // A click on a locked element counts as one on empty page and opens a band. It has to be closed
  // before the next click can select anything.
  Click(Px({22.5f, 4.5f}));  // closes the band that click opened
  Selector().SetImagesLocked(false);
  Click(Px({22, 4}));
  EXPECT_EQ(SelectedIds(), std::vector<int>{picture});

  Selector().SetVectorLocked(true);
  // This is the lower edge of the first rectangle, which other tests select with the same click.
  Click(Px({4, 2}));
  EXPECT_EQ(SelectedIds(), std::vector<int>{picture}) << "a locked vector layer is empty space";
  Click(Px({4.5f, 2.5f}));  // closes the band

  Doc().Undo();  // the picture goes: the selection goes first
  EXPECT_TRUE(SelectedIds().empty());
  EXPECT_EQ(Count(), 2);
}

}  // namespace
}  // namespace kerf::editor

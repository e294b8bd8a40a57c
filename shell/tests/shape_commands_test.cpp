// Weld, Contour and the arranging commands (align, distribute, centre, nudge, Select All,
// Zoom to Selection) as a person runs them in the main window: what they make, what they
// refuse with a status message and no change, and undo giving back the saved bytes.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <fstream>
#include <iterator>

#include "document/attribute.h"
#include "document/testing/fixture_access.h"
#include "editor/contour_dialog.h"
#include "editor/cut_view.h"
#include "editor/tools/select_tool.h"
#include "model/element_area.h"
#include "model/geometry.h"
#include "model/poly_ele.h"
#include "shell/app/arrange_commands.h"
#include "shell/tests/main_window_fixture.h"

namespace kerf::shell {
namespace {

using tests::MainWindowTest;

std::vector<char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Shape {
  std::vector<model::FPoint> points;
  std::int16_t layer = model::VectorLayer;
  std::int32_t lineType = 0;
};

Shape Square(float x, float y, float side, std::int32_t lineType = 0) {
  return {{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}},
          model::VectorLayer,
          lineType};
}

class ShapeCommandsTest : public MainWindowTest {
 public:  // the cases of a table read the design through these
  // Opens a design of these polylines, saved through the document's own save.
  void StartWith(const std::vector<Shape>& shapes) {
    if (Frame()) {  // a case of a table: a fresh program for the next design
      TearDown();
      app = std::make_unique<CDesignApp>(notifier);
    }
    document::CCutDoc doc(notifier);
    for (const Shape& shape : shapes) {
      std::unique_ptr<model::CElement> poly =
          kerf::document::FixturePattern(doc).CreateElement(model::TypePoly, -1);
      poly->points.assign(shape.points.begin(), shape.points.end());
      poly->layer = shape.layer;
      poly->lineType = shape.lineType;
      poly->RecalcBounds();
      kerf::document::FixturePattern(doc).AddElement(std::move(poly));
    }
    const std::string path = (work / "design.vlw").string();
    ASSERT_TRUE(doc.OnSaveDocument(path));
    ASSERT_TRUE(app->Start(QStringList{"kerfstudio", QString::fromStdString(path)}, true));
    Frame()->resize(1280, 720);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QApplication::processEvents();
    saved = Saved();
    nextId = Doc().Pattern().nextId;
  }
  editor::CCutView& View() { return Active()->View(); }
  document::CCutDoc& Doc() { return Active()->Document(); }
  std::vector<char> Saved() {
    const std::string path = (work / "now.vlw").string();
    EXPECT_TRUE(Doc().OnSaveDocument(path));
    return FileBytes(path);
  }
  std::string Status() { return Frame()->statusBar()->currentMessage().toStdString(); }
  // Undo goes back to the opened bytes in one step (ids once handed out stay used, so
  // that redo gives them again: the counter aside).
  void ExpectOneStepBackToSaved() {
    EXPECT_EQ(Doc().EditHistory().UndoCount(), 1);
    Frame()->RunCommand(CommandId::Undo);
    EXPECT_FALSE(Doc().CanUndo());
    kerf::document::FixturePattern(Doc()).nextId = nextId;
    EXPECT_EQ(Saved(), saved);
  }
  void SelectAll() {
    Frame()->RunCommand(CommandId::SelectAll);
    ASSERT_EQ(View().Selector().SelectedCount(), Doc().Pattern().Count());
  }
  model::FRect Box(int index) { return Doc().Pattern().GetAt(index)->bounds; }

  std::vector<char> saved;
  int nextId = 0;
};

TEST_F(ShapeCommandsTest, WeldMakesOneOutlineLeavesOpenPathsAndUndoesToTheByte) {
  // Two overlapping squares (the first with its own line type) and an open line.
  StartWith({Square(2, 2, 4, 3), Square(4, 4, 4), {{{1, 12}, {9, 12}}}});
  SelectAll();
  Frame()->RunCommand(CommandId::Weld);
  ASSERT_EQ(Doc().Pattern().Count(), 2);
  EXPECT_EQ(Status(), "2 shapes welded into 1 outline; 1 open path left as it is");
  const model::CElement* outline = nullptr;
  for (const auto& e : Doc().Pattern().Elements())
    if (e->bounds.maxY < 11) outline = e.get();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->lineType, 3) << "the first shape's line setting";
  EXPECT_EQ(outline->layer, model::VectorLayer);
  // One closed outline round both, with no cut inside the overlap: eight corners.
  const auto cuts = model::JoinedCutPaths(*outline);
  ASSERT_EQ(cuts.closed.size(), 1u);
  EXPECT_EQ(cuts.closed[0].size(), 8u);
  ExpectOneStepBackToSaved();
}

TEST_F(ShapeCommandsTest, WeldRefusalsSayWhyAndChangeNothing) {
  const struct {
    std::vector<Shape> design;
    const char* status;
  } cases[] = {
      {{{{{1, 1}, {9, 1}}}, {{{1, 2}, {9, 3}}}}, "No closed shape is selected: nothing changed"},
      {{Square(1, 1, 2), Square(5, 5, 2)}, "No shapes overlap: nothing to weld"},
      // A bow tie crosses itself.
      {{{{{1, 1}, {5, 5}, {5, 1}, {1, 5}, {1, 1}}}, Square(2, 2, 4)},
       "An outline crosses itself: nothing changed"},
  };
  for (const auto& c : cases) {
    StartWith(c.design);
    SelectAll();
    Frame()->RunCommand(CommandId::Weld);
    EXPECT_EQ(Status(), c.status);
    EXPECT_FALSE(Doc().CanUndo()) << c.status;
    EXPECT_EQ(Saved(), saved) << c.status;
  }
}

TEST_F(ShapeCommandsTest, ContourDialogAddsTheOffsetOutlineAsOneStep) {
  StartWith({Square(4, 4, 2)});
  SelectAll();
  tests::OnNextModal<editor::ContourDialog>([](editor::ContourDialog& dialog) {
    dialog.distanceEdit->setText("5");
    dialog.roundButton->setChecked(true);
    dialog.accept();
  });
  Frame()->RunCommand(CommandId::Contour);
  ASSERT_EQ(Doc().Pattern().Count(), 2) << "the original stays";
  EXPECT_EQ(Status(), "1 contour outline added");
  // 4a + 2πd for a square of side a grown by d with round corners.
  double length = 0;
  for (const auto& ring : model::JoinedCutPaths(*Doc().Pattern().GetAt(1)).closed)
    for (std::size_t i = 0; i < ring.size(); ++i)
      length += model::Distance(ring[i], ring[(i + 1) % ring.size()]);
  EXPECT_NEAR(length, 4 * 2 + 2 * M_PI * 0.5, 0.01 * (8 + M_PI));
  ExpectOneStepBackToSaved();

  // Inward further than the square reaches, without the original: refused, no change.
  SelectAll();
  tests::OnNextModal<editor::ContourDialog>([](editor::ContourDialog& dialog) {
    dialog.distanceEdit->setText("15");
    dialog.inwardButton->setChecked(true);
    dialog.keepOriginalBox->setChecked(false);
    dialog.accept();
  });
  Frame()->RunCommand(CommandId::Contour);
  EXPECT_EQ(Status(), "The inward contour leaves nothing: nothing changed");
  EXPECT_FALSE(Doc().CanUndo());
}

TEST_F(ShapeCommandsTest, ContourDialogRefusesDistancesAndLimitsOutOfRange) {
  document::CAttribute attribute;
  editor::ContourDialog dialog(attribute, document::ContourOptions{});
  QStringList shown;
  dialog.showMessage = [&shown](const QString& text) { shown << text; };
  for (const char* distance : {"0", "-2", "abc", "1001"}) {
    dialog.distanceEdit->setText(distance);
    EXPECT_FALSE(dialog.TryAccept()) << distance;
  }
  dialog.distanceEdit->setText("2");
  dialog.mitreButton->setChecked(true);
  dialog.miterLimitEdit->setText("1.5");
  EXPECT_FALSE(dialog.TryAccept());
  EXPECT_EQ(shown.size(), 5);
  EXPECT_EQ(shown.back(), "The miter limit must be 2 or more.");
  dialog.miterLimitEdit->setText("3");
  ASSERT_TRUE(dialog.TryAccept());
  EXPECT_DOUBLE_EQ(dialog.options.distance, 0.2);
  EXPECT_EQ(dialog.options.corners.style, model::CornerStyle::Miter);
  EXPECT_DOUBLE_EQ(dialog.options.corners.miterLimit, 3.0);
}

TEST_F(ShapeCommandsTest, AlignDistributeAndCentreEachMoveAsOneStep) {
  const struct {
    CommandId command;
    std::function<void(ShapeCommandsTest&)> check;
  } cases[] = {
      {CommandId::AlignLeft,
       [](ShapeCommandsTest& t) {
         for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(t.Box(i).minX, 1);
       }},
      {CommandId::AlignTop,
       [](ShapeCommandsTest& t) {
         for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(t.Box(i).maxY, 8);
       }},
      {CommandId::DistributeHorizontally,
       [](ShapeCommandsTest& t) {
         // Boxes 1-3, 4-7 and 10-11 become 1-3, 5-8 and 10-11: gaps of 2.
         EXPECT_NEAR(t.Box(1).minX, 5, 1e-4);
       }},
      {CommandId::CentreOnPage,
       [](ShapeCommandsTest& t) {
         const model::FRect page = t.Doc().PageRect();
         const model::FRect all = t.Doc().Pattern().bounds;
         EXPECT_NEAR(all.minX + all.maxX, page.minX + page.maxX, 1e-3);
         EXPECT_NEAR(all.minY + all.maxY, page.minY + page.maxY, 1e-3);
       }},
  };
  for (const auto& c : cases) {
    StartWith({Square(1, 1, 2), Square(4, 5, 3), Square(10, 2, 1)});
    SelectAll();
    Frame()->RunCommand(c.command);
    c.check(*this);
    EXPECT_EQ(View().Selector().SelectedCount(), 3) << "the selection stays for the next move";
    ExpectOneStepBackToSaved();
  }
}

TEST_F(ShapeCommandsTest, ArrowKeysNudgeByAGridStepOrATenthOfAMillimetre) {
  StartWith({Square(2, 2, 2), Square(6, 6, 1)});
  Frame()->RunCommand(CommandId::ZoomSelection);  // nothing selected: not run
  EXPECT_EQ(Doc().ViewHistory().UndoCount(), 0);
  SelectAll();
  View().setFocus();
  const float grid = app->Attribute().gridX;
  QTest::keyClick(&View(), Qt::Key_Right);
  EXPECT_FLOAT_EQ(Box(0).minX, 2 + grid);
  QTest::keyClick(&View(), Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_NEAR(Box(1).minY, 6.01, 1e-5);
  EXPECT_EQ(Doc().EditHistory().UndoCount(), 2) << "a step per key";
  Frame()->RunCommand(CommandId::Undo);
  ExpectOneStepBackToSaved();

  // Zoom to Selection shows the selection, larger than Fit does.
  SelectAll();
  const double fitWidth = View().Mapping().Visible().maxX - View().Mapping().Visible().minX;
  Frame()->RunCommand(CommandId::ZoomSelection);
  const model::FRect visible = View().Mapping().Visible();
  EXPECT_LE(visible.minX, 2);
  EXPECT_GE(visible.maxX, 7);
  EXPECT_LT(visible.maxX - visible.minX, fitWidth);
}

}  // namespace
}  // namespace kerf::shell

// A drawing session as a person has it: the Draw commands of the main window start their
// tools, clicks in the view draw, the lock commands check and uncheck, and the design
// saves and opens again. With KERF_SCREENSHOT set the window is also saved as a PNG.
#include <QImage>
#include <QTest>

#include "editor/cut_view.h"
#include "editor/tools/select_tool.h"
#include "language/language.h"
#include "shell/tests/main_window_fixture.h"

namespace kerf::shell {
namespace {

using tests::MainWindowTest;

class DrawCommandsTest : public MainWindowTest {
 protected:
  editor::CCutView& View() { return Active()->View(); }
  QPoint Px(model::FPoint world) { return View().Mapping().WorldToDevice(world); }
  void Click(model::FPoint world, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseMove(&View(), Px(world));
    QTest::mouseClick(&View(), button, {}, Px(world));
  }
};

TEST_F(DrawCommandsTest, DrawCommandsDrawSelectAndTheDesignSavesAndOpensAgain) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, true));
  Frame()->resize(1280, 720);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
  QApplication::processEvents();
  document::CCutDoc& doc = Active()->Document();
  struct Step {
    CommandId command;
    std::vector<model::FPoint> clicks;
    bool rightClickEnds;
  };
  const Step steps[] = {
      {CommandId::DrawRectangle, {{2, 20}, {12, 26}}, false},
      {CommandId::DrawRoundRect, {{14, 20}, {19, 26}}, false},
      {CommandId::DrawLine, {{2, 17}, {19, 17}}, false},
      {CommandId::DrawPolyline, {{2, 9}, {6, 15}, {10, 9}, {14, 15}}, true},
      {CommandId::DrawSpline, {{2, 2}, {6, 7}, {10, 2}}, true},
      {CommandId::DrawRadiusCircle, {{16, 12}, {19, 12}}, false},
      {CommandId::DrawDiameterCircle, {{12, 4}, {16, 4}}, false},
      {CommandId::DrawArc3Points, {{15, 1}, {17, 3}, {19, 1}}, false},
      {CommandId::DrawRadiusArc, {{8, 5}, {11, 5}, {8, 8}}, false},
      {CommandId::DrawEllipse, {{3, 3}, {9, 3}, {6, 4}}, false},
  };
  for (const Step& step : steps) {
    Frame()->RunCommand(step.command);
    ASSERT_NE(View().DrawTool(), nullptr) << int(step.command);
    for (model::FPoint p : step.clicks) Click(p);
    if (step.rightClickEnds) Click({1, 1}, Qt::RightButton);
  }
  EXPECT_EQ(doc.Pattern().Count(), 10);
  EXPECT_EQ(doc.EditHistory().UndoCount(), 10) << "one step per shape";
  Click({1, 1}, Qt::RightButton);  // back to selecting
  EXPECT_EQ(View().DrawTool(), nullptr);

  // The first rectangle, selected by clicking its edge.
  Click({7, 26});
  EXPECT_EQ(View().Selector().SelectedCount(), 1);

  // The lock commands: images start locked.
  Frame()->UpdateCommandStates();
  EXPECT_TRUE(Frame()->Action(CommandId::LockImages)->isChecked());
  Frame()->RunCommand(CommandId::LockImages);
  Frame()->UpdateCommandStates();
  EXPECT_FALSE(Frame()->Action(CommandId::LockImages)->isChecked());
  EXPECT_FALSE(View().Selector().ImagesLocked());
  Frame()->RunCommand(CommandId::LockVectorLayer);
  Frame()->UpdateCommandStates();
  EXPECT_TRUE(Frame()->Action(CommandId::LockVectorLayer)->isChecked());
  Frame()->RunCommand(CommandId::LockVectorLayer);

  if (const char* shot = std::getenv("KERF_SCREENSHOT")) {
    QApplication::processEvents();
    EXPECT_TRUE(Frame()->grab().toImage().save(shot));
  }

  const std::string path = (work / "drawn.vlw").string();
  Frame()->chooseFile = [&](FileDialogKind) { return QString::fromStdString(path); };
  ASSERT_TRUE(SaveDocument(Context(), *Active(), true));
  document::CCutDoc reopened(notifier);
  ASSERT_TRUE(reopened.OnOpenDocument(path));
  ASSERT_EQ(reopened.Pattern().Count(), 10);
  const std::int16_t types[] = {
      model::TypeRect,   model::TypeRound,  model::TypePoly, model::TypePoly, model::TypeCurve,
      model::TypeCircle, model::TypeCircle, model::TypeArc,  model::TypeArc,  model::TypeEllipse};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(reopened.Pattern().GetAt(i)->type, types[i]) << i;
    EXPECT_EQ(reopened.Pattern().GetAt(i)->id, doc.Pattern().GetAt(i)->id) << i;
  }
  EXPECT_TRUE(notifier.entries.empty());

  // A polyline under way, the cursor near its first vertex: band and hot-point marker.
  Frame()->RunCommand(CommandId::DrawPolyline);
  Click({4, 24});
  Click({10, 22});
  Click({8, 25.5f});
  QTest::mouseMove(&View(), Px({4, 24}) + QPoint(3, 2));
  if (const char* shot = std::getenv("KERF_SCREENSHOT_BAND")) {
    QApplication::processEvents();
    EXPECT_TRUE(Frame()->grab().toImage().save(shot));
  }
  Click({1, 1}, Qt::RightButton);
  EXPECT_EQ(doc.Pattern().Count(), 11) << "the fixed points make a polyline";
}

// Escape, or a right click on an idle tool, leaves every tool for the select tool (a shape
// under way is dropped); the active tool's button shows checked, and the status line says
// what the next click does.
TEST_F(DrawCommandsTest, EscapeOrARightClickLeavesEveryToolAndTheToolbarShowsTheActiveOne) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, true));
  Frame()->resize(1280, 720);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
  QApplication::processEvents();
  const QString selecting = QString::fromStdString(
      language::LookUpText(app->Attribute(), "Messagebox", editor::SelectPrompt));
  auto checked = [this](CommandId id) { return Frame()->Action(id)->isChecked(); };
  const CommandId tools[] = {
      CommandId::DrawLine,      CommandId::DrawPolyline,     CommandId::DrawRectangle,
      CommandId::DrawRoundRect, CommandId::DrawSpline,       CommandId::DrawArc3Points,
      CommandId::DrawRadiusArc, CommandId::DrawRadiusCircle, CommandId::DrawDiameterCircle,
      CommandId::DrawEllipse,   CommandId::InsertText,       CommandId::ZoomWindow};
  EXPECT_TRUE(checked(CommandId::SelectTool));
  EXPECT_EQ(Frame()->StatusText(), selecting) << "from the start";
  for (bool escape : {true, false}) {
    for (CommandId tool : tools) {
      SCOPED_TRACE(testing::Message() << int(tool) << (escape ? " Escape" : " right click"));
      Frame()->RunCommand(tool);
      EXPECT_TRUE(checked(tool));
      EXPECT_FALSE(checked(CommandId::SelectTool));
      EXPECT_NE(Frame()->StatusText(), selecting);
      if (escape) {
        if (tool != CommandId::InsertText) Click({2, 2});  // a shape (or zoom area) under way
        QTest::keyClick(&View(), Qt::Key_Escape);
      } else {
        Click({2, 2}, Qt::RightButton);
      }
      EXPECT_EQ(View().DrawTool(), nullptr);
      EXPECT_EQ(View().ViewTool(), nullptr);
      QApplication::processEvents();  // the states follow once the event loop is free
      EXPECT_TRUE(checked(CommandId::SelectTool));
      EXPECT_FALSE(checked(tool));
      EXPECT_EQ(Frame()->StatusText(), selecting);
    }
  }
  EXPECT_EQ(Active()->Document().Pattern().Count(), 0) << "no shape under way was kept";
  // The Select button leaves a tool too.
  Frame()->RunCommand(CommandId::DrawRectangle);
  Frame()->RunCommand(CommandId::SelectTool);
  EXPECT_EQ(View().DrawTool(), nullptr);
  EXPECT_TRUE(checked(CommandId::SelectTool));
}

}  // namespace
}  // namespace kerf::shell

// The attribute commands as a person uses them: the bar in its dock follows the selection,
// Attribute opens the dialog the selection calls for, Insert Text asks through the text
// dialog, and each change is one "Modify" step whose undo gives back the saved bytes.
#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "document/action.h"
#include "document/edit_actions.h"
#include "document/testing/fixture_access.h"
#include "editor/attribute_bar.h"
#include "editor/cut_view.h"
#include "editor/element_attr_dialog.h"
#include "editor/image_attr_dialog.h"
#include "editor/line_setting_dialog.h"
#include "editor/property_list.h"
#include "editor/text_dialog.h"
#include "editor/tools/select_tool.h"
#include "editor/value_lists.h"
#include "lettering/text_ele.h"
#include "model/image_ele.h"
#include "model/poly_ele.h"
#include "shell/tests/main_window_fixture.h"
#include "testing/test_files.h"

namespace kerf::shell {
namespace {

using tests::MainWindowTest;

// Drives the main window with real mouse events and commands, then checks the elements, the
// attribute bar and the undo history. Each test calls Open() first, puts elements into the design,
// selects by clicking and runs a command. A modal dialog blocks the command that opens it, so
// WhenShown must be called before that command to leave the code that fills and confirms it. Undo
// is checked by saving the design before and after and comparing the bytes.
class AttributeCommandsTest : public MainWindowTest {
 protected:
  void Open() {
    ASSERT_TRUE(app->Start({"kerfstudio"}, true));
    Frame()->resize(1280, 720);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    QApplication::processEvents();
  }
  editor::CCutView& View() { return Active()->View(); }
  document::CCutDoc& Doc() { return Active()->Document(); }
  // Adds a line from x 2 to x 12, so a click at x 7 hits its middle. It goes through the history
  // and therefore counts as one undo step in the totals checked later.
  void AddLine(float y) {
    auto poly = std::make_unique<model::CPolyEle>();
    poly->points = {{2, y}, {12, y}};
    // The points were set directly, so the bounds have to be worked out again before the element
    // is used.
    poly->RecalcBounds();
    Doc().EditHistory().Add(std::make_unique<document::CAddAction>(Doc(), "Line", std::move(poly)));
  }
  void Click(model::FPoint world) {
    // Tests give positions in design coordinates; the view's current mapping turns them into
    // pixels, so they hold at whatever zoom the window has.
    const QPoint p = View().Mapping().WorldToDevice(world);
    QTest::mouseMove(&View(), p);
    QTest::mouseClick(&View(), Qt::LeftButton, {}, p);
  }
  // Uses EXPECT because ASSERT cannot stand in a function that returns a value. Each call in a
  // test gets a different name, so the earlier file is not overwritten.
  std::vector<std::uint8_t> Saved(const char* name) {
    const std::filesystem::path path = work / name;
    EXPECT_TRUE(Doc().OnSaveDocument(path.string()));
    return kerf::testing::ReadBytes(path);
  }
  editor::CAttributeBar& Bar() {
    return *dynamic_cast<editor::CAttributeBar*>(Frame()->AttributeDock().widget());
  }
  // Runs `fill` on the modal dialog that a later command or click opens, then confirms it.
  // It waits for the dialog, as events may run before the dialog is shown.
  template <class Dialog>
  void WhenShown(std::function<void(Dialog&)> fill) {
    // `fill` is captured by copy, since this function has returned by the time the dialog appears.
    // Accepting comes after filling, so the dialog's own checks see the new values.
    tests::OnNextModal<Dialog>([fill](Dialog& dialog) {
      fill(dialog);
      dialog.accept();
    });
  }
};

TEST_F(AttributeCommandsTest, TheBarInItsDockFollowsTheSelectionOfTheActiveView) {
  Open();
  AddLine(10);
  // Set directly on the element, outside the history, and before the click, so that selecting the
  // line is what brings the colour to the bar.
  kerf::document::FixturePattern(Doc()).GetAt(0)->color = 0x123456;
  ASSERT_NE(dynamic_cast<editor::CAttributeBar*>(Frame()->AttributeDock().widget()), nullptr);
  Click({7, 10});
  ASSERT_EQ(View().Selector().SelectedCount(), 1);
  EXPECT_EQ(Bar().colorList->currentText(), "Customize");
  EXPECT_EQ(Bar().colorList->Value(), 0x123456u);
  // The lists were checked before this command; here the dock only has to be visible once it has
  // run.
  Frame()->RunCommand(CommandId::AttributeBar);
  EXPECT_TRUE(Frame()->AttributeDock().isVisible());
}

TEST_F(AttributeCommandsTest, AttributeWithTwoSelectedGivesBothTheLineSettingInOneStep) {
  Open();
  AddLine(10);
  AddLine(20);
  // Saved before anything is selected or changed: these are the bytes that undo has to give back.
  const auto before = Saved("before.vlw");
  Click({7, 10});
  // The second click is made without a modifier key and is expected to add to the selection, not
  // replace it.
  Click({7, 20});
  ASSERT_EQ(View().Selector().SelectedCount(), 2);
  WhenShown<editor::LineSettingDialog>([](editor::LineSettingDialog& d) {
    d.colorList->SetValue(0x0000FF);
    d.typeList->SetValue(1);
  });
  Frame()->RunCommand(CommandId::Attribute);
  for (int i : {0, 1}) {
    EXPECT_EQ(Doc().Pattern().GetAt(i)->color, 0x0000FFu);
    EXPECT_EQ(Doc().Pattern().GetAt(i)->lineType, 1);
  }
  // The chosen colour also becomes the program's current one, not only that of the two lines.
  EXPECT_EQ(app->Attribute().color, 0x0000FFu);
  // Two added lines and one Modify make three steps, so the Modify is at index 2. A step for each
  // line would give four.
  ASSERT_EQ(Doc().EditHistory().UndoCount(), 3);
  EXPECT_EQ(Doc().EditHistory().At(2)->Name(), "Modify");
  ASSERT_TRUE(Doc().EditHistory().Undo());
  EXPECT_EQ(Saved("after.vlw"), before);
}

TEST_F(AttributeCommandsTest, AttributeOnOneLineEditsItsPointsAndListsInOneStep) {
  Open();
  AddLine(10);
  Click({7, 10});
  ASSERT_EQ(View().Selector().SelectedCount(), 1);
  WhenShown<editor::ElementAttrDialog>([](editor::ElementAttrDialog& d) {
    EXPECT_EQ(d.properties->rowCount(), 2) << "one row per point";
    // Row 1 is the second point and column 1 its x, so the end of the line moves from 12 to 15.
    d.properties->item(1, 1)->setText("15");
    d.colorList->SetValue(0x00FF00);
  });
  Frame()->RunCommand(CommandId::Attribute);
  const model::CElement& line = *Doc().Pattern().GetAt(0);
  EXPECT_FLOAT_EQ(line.PointAt(1)->x, 15.0f);
  EXPECT_EQ(line.color, 0x00FF00u);
  EXPECT_EQ(Doc().EditHistory().UndoCount(), 2) << "the line, then one Modify";

  // The dialog is confirmed untouched, so the count must stay at 2: one step for the line and one
  // for the first change.
  WhenShown<editor::ElementAttrDialog>([](editor::ElementAttrDialog&) {});
  Frame()->RunCommand(CommandId::Attribute);
  EXPECT_EQ(Doc().EditHistory().UndoCount(), 2) << "OK without a change records nothing";
}

TEST_F(AttributeCommandsTest, AttributeOnAPictureSetsItsExactPositionAndSizeInOneStep) {
  Open();
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  const std::string png = (work / "picture.png").string();
  ASSERT_TRUE(picture.save(QString::fromStdString(png)));
  auto image = Doc().Pattern().NewElement(model::TypeImage);
  ASSERT_TRUE(static_cast<model::CImageEle&>(*image).LoadFile(png, notifier));
  image->layer = model::ImageLayer;
  // The picture is added as a history step of its own, so undoing the later Modify must leave it
  // in the design.
  Doc().EditHistory().Add(std::make_unique<document::CAddAction>(Doc(), "Image", std::move(image)));
  ASSERT_EQ(Doc().Pattern().Count(), 1);
  Frame()->RunCommand(CommandId::LockImages);  // pictures can be selected
  const model::FRect placed = Doc().Pattern().GetAt(0)->bounds;
  // The picture's place is not fixed by the test, so the click goes to the middle of its actual
  // bounds.
  Click({(placed.minX + placed.maxX) / 2, (placed.minY + placed.maxY) / 2});
  ASSERT_EQ(View().Selector().SelectedCount(), 1);
  const auto before = Saved("picture.vlw");
  WhenShown<editor::ImageAttrDialog>([&](editor::ImageAttrDialog& d) {
    EXPECT_EQ(d.xEdit->text(), QString::asprintf("%.2f", double(placed.minX)));
    // The picture is 200 by 100, so a kept ratio would turn a width of 10 into a height of 5; the
    // test wants 4.
    d.ratioBox->setChecked(false);
    d.xEdit->setText("1");
    d.yEdit->setText("2");
    d.widthEdit->setText("10");
    d.heightEdit->setText("4");
  });
  Frame()->RunCommand(CommandId::Attribute);
  const model::FRect b = Doc().Pattern().GetAt(0)->bounds;
  // Position 1, 2 with size 10 by 4 gives the far corner 11, 6.
  EXPECT_EQ(b, (model::FRect{1, 2, 11, 6}));
  // Looks at the last step, whatever number of steps came before it.
  EXPECT_EQ(Doc().EditHistory().At(Doc().EditHistory().UndoCount() - 1)->Name(), "Modify");
  ASSERT_TRUE(Doc().EditHistory().Undo());
  EXPECT_EQ(Saved("picture-undone.vlw"), before);
}

TEST_F(AttributeCommandsTest, InsertTextAsksInTheTextDialogAndAttributeEditsTheText) {
  Open();
  WhenShown<editor::TextDialog>([](editor::TextDialog& d) {
    // The second character is typed as three UTF-8 bytes and expected in the element as two, so
    // the conversion to the element's own encoding is tested as well.
    d.textEdit->setText(QString::fromUtf8("A\xE4\xB8\xAD"));
    d.heightEdit->setText("2");
  });
  Frame()->RunCommand(CommandId::InsertText);
  Click({5, 5});
  ASSERT_EQ(Doc().Pattern().Count(), 1);
  auto* text = dynamic_cast<const lettering::CTextEle*>(Doc().Pattern().GetAt(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "A\xD6\xD0");
  EXPECT_FLOAT_EQ(text->height, 2.0f);
  // Leaves the text tool, so that the next click selects the text and does not insert another.
  View().ResetDrawTool();

  const auto before = Saved("text.vlw");
  Click({5, 5.5f});
  ASSERT_EQ(View().Selector().SelectedCount(), 1);
  WhenShown<editor::TextDialog>([](editor::TextDialog& d) {
    EXPECT_EQ(d.heightEdit->text(), "2.00") << "filled from the selected text";
    d.textEdit->setText("BC");
  });
  Frame()->RunCommand(CommandId::Attribute);
  // Fetched again, because the change may have put a new element in place of the old one and the
  // earlier pointer must not be relied on.
  text = dynamic_cast<const lettering::CTextEle*>(Doc().Pattern().GetAt(0));
  EXPECT_EQ(text->text, "BC");
  EXPECT_EQ(Doc().EditHistory().At(Doc().EditHistory().UndoCount() - 1)->Name(), "Modify");
  ASSERT_TRUE(Doc().EditHistory().Undo());
  EXPECT_EQ(Saved("undone.vlw"), before);
}

}  // namespace
}  // namespace kerf::shell

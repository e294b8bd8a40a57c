// The attribute bar and the dialogs that edit attributes: how the value lists match stored
// values, what each dialog shows first and stores on OK, and that a change to elements is
// one undo step that gives back the document's exact bytes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "document/action.h"
#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/image_attr_settings.h"
#include "document/testing/fixture_access.h"
#include "editor/attribute_bar.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/image_attr_dialog.h"
#include "editor/line_setting_dialog.h"
#include "editor/property_list.h"
#include "editor/property_rows.h"
#include "editor/scale_dialog.h"
#include "editor/tests/dialog_fixture.h"
#include "editor/tests/qt_app.h"
#include "editor/text_dialog.h"
#include "editor/tools/select_tool.h"
#include "editor/value_lists.h"
#include "import/import_scale.h"
#include "lettering/text_settings.h"
#include "model/arc_ele.h"
#include "model/circle_ele.h"
#include "model/ellipse_ele.h"
#include "model/image_ele.h"
#include "model/poly_ele.h"
#include "model/program_folder.h"
#include "model/rect_ele.h"
#include "model/round_ele.h"
#include "testing/test_files.h"

namespace kerf::editor {
namespace {

namespace fs = std::filesystem;

using AttributeTest = testing::DialogTest;

// A colour keeps red in its low byte, so 0x0000FF is "Red" here and 0xFF0000 is "Blue" in the bar
// test below. A stored value that no item holds still has to show something: the colour list turns
// to "Customize" and keeps the exact colour, while the width and layer lists fall to one of their
// own items and read back that item's value.
TEST_F(AttributeTest, ValueListsMatchStoredValuesByTheirRules) {
  CColorCombo colors;
  colors.SetValue(0x0000FF);
  EXPECT_EQ(colors.currentText(), "Red");
  colors.SetValue(0xFFFFFF);  // only "Customize" starts white: matched as a custom colour
  EXPECT_EQ(colors.currentIndex(), CColorCombo::CustomIndex);
  colors.SetValue(0x123456);
  EXPECT_EQ(colors.currentText(), "Customize");
  EXPECT_EQ(colors.Value(), 0x123456u) << "Customize keeps the colour no item has";

  // 0.7502 is close enough to the 0.75pt item to match it, and reads back as 0.75, not as stored.
  // 1.3 lies near no item, so the list shows 0.25pt and reads 0.25: a width without an item is
  // replaced, not kept.
  CWidthCombo widths;
  struct {
    float stored;
    QString shown;
    float read;
  } const widthCases[] = {{1.0f, "1pt", 1.0f},
                          {0.7502f, "0.75pt", 0.75f},
                          {1.3f, "0.25pt", 0.25f},
                          {100.0f, "100pt", 100.0f}};
  for (const auto& c : widthCases) {
    widths.SetValue(c.stored);
    EXPECT_EQ(widths.currentText(), c.shown) << c.stored;
    EXPECT_FLOAT_EQ(widths.Value(), c.read);
  }

  // Item 0 is layer 1 and item 1 is layer 2. Layer 7 has no item of its own: it shows as item 1
  // and reads back as 2, so the number 7 is lost once the list is read.
  CLayerCombo layers(attribute);
  for (auto [stored, index, read] : {std::tuple{1, 0, 1}, {2, 1, 2}, {7, 1, 2}}) {
    layers.SetValue(stored);
    EXPECT_EQ(layers.currentIndex(), index);
    EXPECT_EQ(layers.Value(), read);
  }
  CLineTypeCombo types;
  types.SetValue(4);
  EXPECT_EQ(types.currentText(), "2Dot");
}

// The askColor callback stands in for the modal colour dialog, which would block the test. It gets
// the colour the item holds and returns the chosen one, or an empty optional for a cancel.
TEST_F(AttributeTest, CustomizeAsksForTheColourItHoldsAndACancelKeepsIt) {
  CColorCombo colors;
  colors.askColor = [](QWidget*, std::uint32_t initial) -> std::optional<std::uint32_t> {
    EXPECT_EQ(initial, 0xFFFFFFu) << "the colour dialog starts from white";
    return 0x00ABCDEF;
  };
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the test
  // emits the signal itself. Without it askColor would not be asked, and the value would stay
  // white.
  colors.setCurrentIndex(CColorCombo::CustomIndex);
  emit colors.activated(CColorCombo::CustomIndex);
  EXPECT_EQ(colors.Value(), 0x00ABCDEFu);
  // A cancel must leave the colour from the first choice in place, not fall back to the white the
  // item started with.
  colors.askColor = [](QWidget*, std::uint32_t) -> std::optional<std::uint32_t> { return {}; };
  emit colors.activated(CColorCombo::CustomIndex);
  EXPECT_EQ(colors.Value(), 0x00ABCDEFu);
}

// The colour is put into the attribute before the dialog is built, because the dialog fills its
// lists from the record on opening. The test then changes type, width and layer but leaves the
// colour alone, which shows that OK writes an untouched custom colour back whole.
TEST_F(AttributeTest, LineSettingStoresTheFourValuesAndSavesAtOnce) {
  attribute.color = 0x123456;
  LineSettingDialog dialog(attribute, store, notifier);
  EXPECT_EQ(dialog.colorList->currentText(), "Customize");
  EXPECT_EQ(dialog.layerList->currentIndex(), 1);
  dialog.typeList->SetValue(1);
  dialog.widthList->SetValue(2.0f);
  dialog.layerList->SetValue(1);
  dialog.accept();
  // A second store loaded from the Config folder does the reading, so the values below come from
  // the file that OK wrote and not from memory shared with the dialog.
  const settings::SettingsStore restarted = Restarted();
  ASSERT_TRUE(restarted.Attribute().stored);
  const document::CAttribute& stored = restarted.Attribute().value;
  EXPECT_EQ(stored.lineType, 1);
  EXPECT_FLOAT_EQ(stored.width, 2.0f);
  EXPECT_EQ(stored.layer, 1);
  EXPECT_EQ(stored.color, 0x123456u) << "an unchanged custom colour stays as it was";
}

// A document window with two polylines and the bar following its selection.
class AttributeBarTest : public AttributeTest {
 protected:
  // The base fixture goes first: it starts the Qt application that widgets need and empties the
  // settings folder. The two lines then go straight into the pattern, past the edit history, so a
  // test here starts with an undo count of 0 and can expect exactly 1 after one change. The bar
  // comes last, when there is a view for it to follow.
  void SetUp() override {
    AttributeTest::SetUp();
    frame = std::make_unique<CChildFrame>(std::make_unique<document::CCutDoc>(notifier), attribute);
    frame->resize(800, 600);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    // The lines are horizontal, from x 2 to 12 at y 5 and y 15, so {7, 5} and {7, 15} are their
    // midpoints. Their ids are 1 and 2, since Count() is read before the element is added. The
    // points are assigned directly, hence the call that brings the bounds up to date.
    for (float y : {5.0f, 15.0f}) {
      auto poly = std::make_unique<model::CPolyEle>();
      poly->points = {{2, y}, {12, y}};
      poly->RecalcBounds();
      poly->id = Doc().Pattern().Count() + 1;  // records find elements by id
      kerf::document::FixturePattern(Doc()).AddElement(std::move(poly));
    }
    frame->View().FitPage();
    bar = std::make_unique<CAttributeBar>(attribute, store, notifier);
    bar->SetView(&frame->View());
  }
  // The bar is destroyed while the frame and its view still stand. The member order, bar after
  // frame, gives the same sequence if TearDown is not reached.
  void TearDown() override { bar.reset(); }
  document::CCutDoc& Doc() { return frame->Document(); }
  // The mapping turns the world point into a pixel, so the click lands on the element whatever
  // scale FitPage chose.
  void ClickOn(model::FPoint world) {
    const QPoint p = frame->View().Mapping().WorldToDevice(world);
    QTest::mouseClick(&frame->View(), Qt::LeftButton, {}, p);
  }
  // Saves through the document's own save path and reads the file back, so two calls compare
  // everything the format stores, not just the fields a test thinks of. Give each call its own
  // name, or the second overwrites the first file.
  std::vector<std::uint8_t> SavedBytes(const char* name) {
    const fs::path path = UserPath(std::string("/") + name);
    EXPECT_TRUE(Doc().OnSaveDocument(path.string()));
    return kerf::testing::ReadBytes(path);
  }
  // The user picks an item of a list, as closing its drop-down does.
  static void Pick(QComboBox& list, const QString& text) {
    // findText gives -1 for a text the list does not have, which would clear the choice, so the
    // text must match an item exactly. The signal is emitted by hand because setting the index
    // does not send it.
    list.setCurrentIndex(list.findText(text));
    emit list.activated(list.currentIndex());
  }

  std::unique_ptr<CChildFrame> frame;
  std::unique_ptr<CAttributeBar> bar;
};

// With no selection the bar edits the current line setting that new shapes take, not the drawing.
// That is why the choice reaches the settings file while the document stays unmodified.
TEST_F(AttributeBarTest, WithNothingSelectedAChoiceBecomesTheCurrentLineSettingAndIsSaved) {
  Pick(*bar->colorList, "Red");
  Pick(*bar->widthList, "1pt");
  EXPECT_EQ(attribute.color, 0x0000FFu);
  const settings::SettingsStore restarted = Restarted();
  ASSERT_TRUE(restarted.Attribute().stored);
  const document::CAttribute& stored = restarted.Attribute().value;
  EXPECT_EQ(stored.color, 0x0000FFu) << "the choice survives a restart";
  EXPECT_FLOAT_EQ(stored.width, 1.0f);
  EXPECT_FALSE(Doc().IsModified());
}

TEST_F(AttributeBarTest, ASelectedElementChangesInOneStepThatUndoesToTheSameBytes) {
  const auto before = SavedBytes("before.vlw");
  ClickOn({7, 5});
  ASSERT_EQ(frame->View().Selector().SelectedCount(), 1);
  const int id = frame->View().Selector().Selection().front()->id;
  // The selection is used only to learn the id. The element to write to is then looked up in the
  // pattern, and its line type is set behind the history's back, so that Refresh is what brings
  // the bar up to date.
  model::CElement* line = kerf::document::FixturePattern(Doc()).FindById(id);
  line->lineType = 2;
  bar->Refresh();
  EXPECT_EQ(bar->typeList->currentText(), "Dot") << "the bar shows the selected element";
  // The line type has to be put back before the colour is picked. Left at 2, it would be part of
  // the state that undo restores, and the saved bytes could not equal those from the start.
  line->lineType = 0;

  Pick(*bar->colorList, "Blue");
  EXPECT_EQ(Doc().Pattern().GetAt(0)->color, 0xFF0000u);
  EXPECT_EQ(attribute.color, 0u) << "the current line setting stays";
  ASSERT_EQ(Doc().EditHistory().UndoCount(), 1);
  EXPECT_EQ(Doc().EditHistory().At(0)->Name(), "Modify");
  ASSERT_TRUE(Doc().EditHistory().Undo());
  EXPECT_EQ(SavedBytes("after.vlw"), before);
}

// Plain clicks add to the selection, so the second click leaves both lines selected. The choice
// then goes neither to the elements nor to the current line setting, unlike the case with nothing
// selected.
TEST_F(AttributeBarTest, WithTwoSelectedTheBarChangesNothing) {
  ClickOn({7, 5});
  ClickOn({7, 15});
  ASSERT_EQ(frame->View().Selector().SelectedCount(), 2);
  Pick(*bar->colorList, "Red");
  EXPECT_EQ(Doc().Pattern().GetAt(0)->color, 0u);
  EXPECT_EQ(Doc().Pattern().GetAt(1)->color, 0u);
  EXPECT_EQ(attribute.color, 0u);
  EXPECT_EQ(Doc().EditHistory().UndoCount(), 0);
}

TEST_F(AttributeBarTest, AClosedDocumentWindowLeavesTheBarWithoutAView) {
  // Destroying the frame takes its view along, and the bar must drop its pointer then. Having no
  // view differs from having no selection: here the choice does not even reach the current line
  // setting.
  frame.reset();
  EXPECT_EQ(bar->View(), nullptr);
  Pick(*bar->colorList, "Red");  // no document window: nothing happens, nothing crashes
  EXPECT_EQ(attribute.color, 0u);
}

TEST_F(AttributeBarTest, AnEditedRectangleWidthRowWidensItInOneStep) {
  auto rect = std::make_unique<model::CRectEle>();
  // A rectangle is stored as five points, the last repeating the first. This one runs from {2, 20}
  // to {4, 22}, so its width row reads 2.00, and {3, 20} is the middle of its lower edge.
  rect->points = {{2, 20}, {4, 20}, {4, 22}, {2, 22}, {2, 20}};
  rect->RecalcBounds();
  rect->id = 3;
  kerf::document::FixturePattern(Doc()).AddElement(std::move(rect));
  const auto before = SavedBytes("rect.vlw");
  ClickOn({3, 20});
  ASSERT_EQ(frame->View().Selector().SelectedCount(), 1);
  ASSERT_EQ(bar->properties->rowCount(), 3);
  EXPECT_EQ(bar->properties->item(1, 1)->text(), "2.00");
  EXPECT_FALSE(bar->properties->item(0, 0)->flags() & Qt::ItemIsEditable);
  // Changing the item's text is enough to start the edit. The left edge stays at 2, so a width of
  // 3 puts the right edge at 2 + 3 = 5.
  bar->properties->item(1, 1)->setText("3.00");
  const model::CElement& widened = *Doc().Pattern().GetAt(2);
  EXPECT_FLOAT_EQ(widened.bounds.minX, 2.0f);
  EXPECT_FLOAT_EQ(widened.bounds.maxX, 5.0f) << "wider to the right";
  ASSERT_EQ(Doc().EditHistory().UndoCount(), 1);
  ASSERT_TRUE(Doc().EditHistory().Undo());
  EXPECT_EQ(SavedBytes("rect-undone.vlw"), before);
  // Pending events run first, so that a refresh queued by the undo has reached the table before
  // its text is read.
  QApplication::processEvents();
  EXPECT_EQ(bar->properties->item(1, 1)->text(), "2.00") << "the bar shows the undone width";
}

// 0.5 radians are 0.5 * 180 / pi = 28.65 degrees, and 90 degrees go back as pi / 2 = 1.5707963.
// The last argument names row 3, yet the new value of row 1 is taken as well: the edited row does
// not limit which rows are applied.
TEST(PropertyRows, EllipseRotationShowsInDegreesAndGoesBackInRadians) {
  model::CEllipseEle ellipse;
  ellipse.SetCentre(1, 2);
  ellipse.radiusX = 3;
  ellipse.radiusY = 1;
  ellipse.rotation = 0.5f;
  auto rows = PropertyRowsOf(ellipse);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(QString::asprintf("%.2f", rows[3].first), "28.65");
  rows[3].first = 90;
  rows[1].first = 4;
  ApplyPropertyRows(ellipse, rows, 3);
  EXPECT_NEAR(ellipse.rotation, 1.5707963, 1e-6);
  EXPECT_FLOAT_EQ(ellipse.radiusX, 4.0f);
  EXPECT_TRUE(PropertyRowsOf(model::CImageEle()).empty()) << "a picture has no rows";
}

// Each kind of element lists its own rows under the table's labels, and taking the rows back
// unchanged gives the same shape: the element, not the table, knows its fields.
TEST(PropertyRows, EachShapeListsItsRowsAndTakesThemBackUnchanged) {
  auto rect = std::make_unique<model::CRectEle>();
  rect->points = {{1, 1}, {3, 1}, {3, 2}, {1, 2}, {1, 1}};
  auto round = std::make_unique<model::CRoundEle>();
  // The corner list is copied here while rect still owns its element; the table below moves rect
  // away.
  round->points = rect->points;
  round->radius = 0.25f;
  auto circle = std::make_unique<model::CCircleEle>();
  circle->SetCentre(2, 3);
  circle->radius = 1.5f;
  auto arc = std::make_unique<model::CArcEle>();
  arc->SetCentre(-1, 0);
  arc->radius = 2;
  arc->startAngle = 10;
  arc->endAngle = 200;
  auto poly = std::make_unique<model::CPolyEle>();
  poly->points = {{0, 0}, {1, 2}, {3, 1}};
  struct Case {
    std::unique_ptr<model::CElement> element;
    std::vector<int> labels;
  };
  // The three polyline rows have label key 0 and tell themselves apart by number instead, which
  // counts from 0: the last of three points has number 2.
  Case cases[] = {{std::move(rect), {1028, 1029, 1030}},
                  {std::move(round), {1028, 1029, 1030, 1032}},
                  {std::move(circle), {1014, 1015}},
                  {std::move(arc), {1014, 1015, 1017, 1018}},
                  {std::move(poly), {0, 0, 0}}};
  for (Case& c : cases) {
    model::CElement& e = *c.element;
    e.RecalcBounds();
    const std::vector<PropertyRow> rows = PropertyRowsOf(e);
    std::vector<int> labels;
    for (const PropertyRow& row : rows) labels.push_back(row.labelKey);
    EXPECT_EQ(labels, c.labels) << e.ClassName();
    // The copy is taken after the bounds are recalculated, so any difference found afterwards
    // comes from applying the rows.
    const std::unique_ptr<model::CElement> before = model::FreshCopy(e);
    ApplyPropertyRows(e, rows, 0);
    EXPECT_EQ(e.points, before->points) << e.ClassName();
    EXPECT_EQ(e.bounds, before->bounds) << e.ClassName();
    EXPECT_EQ(PropertyRowsOf(e).size(), rows.size()) << e.ClassName();
  }
  EXPECT_EQ(PropertyRowsOf(*cases[4].element)[2].number, 2) << "points are labelled by number";
}

TEST_F(AttributeTest, TextDialogStartsFromDefaultsAndStoresWhatOkRead) {
  TextDialog dialog(attribute, store);
  EXPECT_EQ(dialog.textEdit->text(), "");
  EXPECT_EQ(dialog.heightEdit->text(), "1.00");
  EXPECT_EQ(dialog.widthEdit->text(), "1.00");
  EXPECT_EQ(dialog.angleEdit->text(), "0");
  EXPECT_EQ(dialog.layerList->Value(), 2);
  EXPECT_FALSE(dialog.ratioBox->isChecked());
  EXPECT_TRUE(dialog.widthEdit->isEnabled());
  dialog.ratioBox->click();
  EXPECT_FALSE(dialog.widthEdit->isEnabled());
  dialog.ratioBox->click();
  EXPECT_TRUE(dialog.widthEdit->isEnabled());
  for (const QString& face : StrokeFaceNames())
    EXPECT_GE(dialog.faceList->findText(face), 0) << "the stroke fonts stand beside the desktop's";

  // Angle and height are read leniently: "12.7" is cut to 12, not rounded to 13, and an empty
  // height counts as 0 instead of being refused.
  dialog.textEdit->setText("AB");
  dialog.angleEdit->setText("12.7");
  dialog.heightEdit->clear();
  dialog.accept();
  EXPECT_EQ(dialog.Values().angle, 12);
  EXPECT_FLOAT_EQ(dialog.Values().height, 0.0f);
  ASSERT_TRUE(store.Store(dialog.Values()));
  const auto bytes = kerf::testing::ReadBytes(store.PathOf(settings::SettingsStore::TextFile));
  // The text stands at the end of the file, behind 88 other bytes, so two letters make 90. The
  // file's length therefore follows the length of the text.
  ASSERT_EQ(bytes.size(), 90u);
  EXPECT_EQ(bytes[88], 'A');
  EXPECT_EQ(bytes[89], 'B');

  TextDialog again(attribute, store);
  EXPECT_EQ(again.textEdit->text(), "AB");
  EXPECT_EQ(again.textEdit->selectedText(), "AB") << "typing replaces the last text";
  EXPECT_EQ(again.angleEdit->text(), "12");
}

TEST_F(AttributeTest, ChineseTextPastedIntoTheTextFieldBecomesGb2312) {
  TextDialog dialog(attribute, store);
  // The two characters take three bytes each in UTF-8 and two each in GB2312, so six bytes go in
  // and four come out.
  QApplication::clipboard()->setText(QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"));  // "Chinese"
  dialog.textEdit->setFocus();
  dialog.textEdit->paste();
  ASSERT_EQ(dialog.textEdit->text(), QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"));
  dialog.faceList->setCurrentIndex(0);
  dialog.accept();
  EXPECT_EQ(dialog.Values().text, "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(dialog.Values().font.FaceName(), "\xB7\xC2\xCB\xCE_GB2312");
}

TEST_F(AttributeTest, ImageAttributesLinkTheSizeAndRememberTheLink) {
  ImageAttrDialog dialog(attribute, store, 1, 2, 20, 10);
  EXPECT_TRUE(dialog.ratioBox->isChecked()) << "no settings file: linked";
  EXPECT_EQ(dialog.xEdit->text(), "1.00");
  dialog.widthEdit->clear();
  // The keys are typed, not set as text, so the field sees a user's edit. At 20 by 10 the height
  // is half the width: 30 gives 15.00, and a height of 5 then gives a width of 10.00.
  QTest::keyClicks(dialog.widthEdit, "30");
  EXPECT_EQ(dialog.heightEdit->text(), "15.00");
  dialog.heightEdit->selectAll();
  QTest::keyClicks(dialog.heightEdit, "5");
  EXPECT_EQ(dialog.widthEdit->text(), "10.00");
  dialog.ratioBox->setChecked(false);
  // The link is off by now, so each size stays as it is. Text that is no number reads as 0, and OK
  // still goes through.
  dialog.yEdit->setText("abc");
  dialog.accept();
  EXPECT_FLOAT_EQ(dialog.y, 0.0f);
  EXPECT_FLOAT_EQ(dialog.width, 10.0f);
  EXPECT_FLOAT_EQ(dialog.height, 5.0f);
  EXPECT_EQ(fs::file_size(store.PathOf(settings::SettingsStore::ImageAttrFile)), 4u);

  ImageAttrDialog again(attribute, store, 0, 0, 0, 0);
  EXPECT_FALSE(again.ratioBox->isChecked());
  again.ratioBox->setChecked(true);
  QTest::keyClicks(again.widthEdit, "3");  // no height, no proportions: nothing follows
  EXPECT_EQ(again.heightEdit->text(), "0.00");
}

TEST_F(AttributeTest, ScaleDialogRefusesFactorsOutOfRangeAndRemembersTheLast) {
  QStringList shown;
  auto open = [&] {
    auto dialog = std::make_unique<ScaleDialog>(attribute, store);
    dialog->showMessage = [&](const QString& m) { shown << m; };
    return dialog;
  };
  auto first = open();
  EXPECT_EQ(first->factorEdit->text(), "1.00");
  // "0" lies below 0.0001 and 10000.5 above 10000; a float holds 10000.5 exactly, so rounding
  // cannot bring it into range. The empty and the non-numeric text are refused by the same
  // message, which makes four.
  for (const char* refused : {"0", "", "10000.5", "abc"}) {
    first->factorEdit->setText(refused);
    EXPECT_FALSE(first->TryAccept()) << refused;
  }
  EXPECT_EQ(shown.size(), 4);
  EXPECT_EQ(shown.front(), "Invalidate scale");
  EXPECT_FALSE(fs::exists(store.PathOf(settings::SettingsStore::ImportScaleFile)))
      << "a refusal writes nothing";
  // The upper limit itself is accepted. The dialog opened next is given 2.5, which has to replace
  // the stored 10000.
  first->factorEdit->setText("10000");
  EXPECT_TRUE(first->TryAccept());
  auto second = open();
  second->factorEdit->setText("2.5");
  ASSERT_TRUE(second->TryAccept());
  EXPECT_FLOAT_EQ(second->factor, 2.5f);
  const auto bytes =
      kerf::testing::ReadBytes(store.PathOf(settings::SettingsStore::ImportScaleFile));
  // The file is nothing but the float's own four bytes in memory order, with no header or text.
  const float f = 2.5f;
  EXPECT_EQ(bytes, std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&f),
                                             reinterpret_cast<const std::uint8_t*>(&f) + 4));
  EXPECT_EQ(open()->factorEdit->text(), "2.50");
}

}  // namespace
}  // namespace kerf::editor

// "Doc setting" and "Grid Setting": what OK stores, what it refuses, and the page the
// chosen paper gives. Files go to the test's own program folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <cmath>
#include <filesystem>

#include "document/attribute.h"
#include "document/custom_paper.h"
#include "document/cut_doc.h"
#include "document/doc_settings_record.h"
#include "document/testing/fixture_access.h"
#include "editor/cut_view.h"
#include "editor/doc_setting_dialog.h"
#include "editor/grid_setting_dialog.h"
#include "editor/tests/dialog_fixture.h"
#include "editor/tests/qt_app.h"
#include "model/poly_ele.h"
#include "model/program_folder.h"
#include "model/rect_ops.h"

namespace kerf::editor {
namespace {

namespace fs = std::filesystem;

using DialogTest = testing::DialogTest;

// One dialog picks a paper and applies it to a document, then a second one on the same store must
// open with that choice. Sizes are typed in millimetres, while the document's page rectangle is in
// centimetres.
TEST_F(DialogTest, DocSettingStoresTheChoiceAndGivesItsPage) {
  DocSettingDialog dialog(attribute, store);
  EXPECT_EQ(dialog.nameBox->currentText(), "A4");
  EXPECT_FALSE(dialog.widthEdit->isEnabled());  // built-in papers have locked sizes
  // Entry 3 is the paper that reads back as "A4Roll" below. Its height of 2000 mm becomes the 200
  // cm page width once landscape swaps the sides, and its width gives the 29.7 cm height.
  dialog.nameBox->setCurrentIndex(3);
  EXPECT_EQ(dialog.heightEdit->text(), "2000");
  dialog.landscape->setChecked(true);
  dialog.upEdit->setText("5");
  ASSERT_TRUE(dialog.TryAccept());
  // TryAccept closes the dialog itself, so the result can be read without running the dialog's
  // event loop.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  document::CCutDoc doc(notifier);
  dialog.ApplyTo(doc);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.Origin(), doc.Page().PlotOrigin()) << "the origin mark follows the page";
  EXPECT_FLOAT_EQ(doc.PageRect().maxX, 200.0f);
  EXPECT_FLOAT_EQ(doc.PageRect().maxY, 29.7f);
  EXPECT_EQ(doc.Page().top, 5);
  EXPECT_EQ(fs::file_size(store.PathOf(settings::SettingsStore::PapersFile)),
            document::DocSettingsRecord::Size);

  DocSettingDialog again(attribute, store);
  EXPECT_EQ(again.nameBox->currentText(), "A4Roll");
  EXPECT_TRUE(again.landscape->isChecked());
}

// A 60 cm roll of the user's own: kept in its own record, the four named papers' file
// keeps its layout and its choice, and the page is 60 cm wide for the cut.
TEST_F(DialogTest, DocSettingKeepsACustomRollOfItsOwn) {
  {
    DocSettingDialog dialog(attribute, store);
    // The four named papers and the custom entry after them.
    ASSERT_EQ(dialog.nameBox->count(), 5);
    dialog.nameBox->setCurrentIndex(DocSettingDialog::CustomIndex);
    EXPECT_TRUE(dialog.widthEdit->isEnabled());
    dialog.widthEdit->setText("600");
    dialog.heightEdit->setText("3000");
    // With both side margins at zero the margin rectangle is as wide as the page: 600 mm gives 60
    // cm for both. Any margin left over from the defaults would make the second width check fail.
    dialog.leftEdit->setText("0");
    dialog.rightEdit->setText("0");
    ASSERT_TRUE(dialog.TryAccept());
    document::CCutDoc doc(notifier);
    dialog.ApplyTo(doc);
    EXPECT_FLOAT_EQ(doc.PageRect().maxX, 60.0f);
    EXPECT_FLOAT_EQ(model::Width(doc.MarginRect()), 60.0f) << "a 60 cm sign fits whole";
  }
  EXPECT_EQ(fs::file_size(store.PathOf(settings::SettingsStore::PapersFile)),
            document::DocSettingsRecord::Size);
  // The checks go through a new store object, so they do not rest on what the dialog's own store
  // holds in memory.
  const settings::SettingsStore restarted = Restarted();
  ASSERT_TRUE(restarted.Papers().stored);
  EXPECT_EQ(restarted.Papers().value.selected, 1) << "the named papers' choice is as it was";
  // The named papers' record still selects entry 1, yet the current paper is the 600 mm roll: a
  // chosen custom paper takes precedence over that index.
  EXPECT_EQ(restarted.CurrentPaper()->width, 600);

  DocSettingDialog again(attribute, store);
  EXPECT_EQ(again.nameBox->currentIndex(), DocSettingDialog::CustomIndex);
  EXPECT_EQ(again.widthEdit->text(), "600");
  again.nameBox->setCurrentIndex(0);  // back to A3: the roll is kept but not chosen
  ASSERT_TRUE(again.TryAccept());
  // ApplyTo was not called this time, so the new choice must have been stored by TryAccept alone.
  // The custom record has to survive it with its 600 mm width.
  const settings::SettingsStore reread = Restarted();
  EXPECT_EQ(reread.CurrentPaper()->PaperName(), "A3");
  ASSERT_TRUE(reread.CustomPaper().stored);
  EXPECT_EQ(reread.CustomPaper().value.page.width, 600);
  EXPECT_TRUE(notifier.entries.empty());
}

// Entry 1 is the paper the dialog opens with by default. Clearing its lock makes the size boxes
// editable, which is the only way a named paper can receive a bad size here.
TEST_F(DialogTest, DocSettingRefusesAnEmptySizeOfAnUnlockedPaper) {
  document::DocSettings settings;
  settings.papers[1].sizeLock = 0;
  ASSERT_TRUE(store.Store(settings));
  DocSettingDialog dialog(attribute, store);
  QStringList shown;
  dialog.showMessage = [&](const QString& message) { shown << message; };
  ASSERT_TRUE(dialog.widthEdit->isEnabled());
  dialog.widthEdit->setText("0");
  EXPECT_FALSE(dialog.TryAccept());
  // The width is made good before the height is spoiled, so the second message can only be about
  // the height. The same dialog stays usable after both refusals and accepts once the two sizes
  // are valid.
  dialog.widthEdit->setText("300");
  dialog.heightEdit->setText("x");
  EXPECT_FALSE(dialog.TryAccept());
  // This has to be an ASSERT, because the next line indexes both messages.
  ASSERT_EQ(shown.size(), 2);
  EXPECT_NE(shown[0], shown[1]);  // width and height have their own messages
  dialog.heightEdit->setText("400");
  EXPECT_TRUE(dialog.TryAccept());
  EXPECT_EQ(dialog.SelectedPaper().width, 300);
}

// The cases sit on the edges of the range: 0 and 1001 are just outside it, 1 and 1000 are its
// ends. One bad direction is enough to refuse the whole dialog.
TEST_F(DialogTest, GridSettingTakesWholeMillimetresFromOneToAThousand) {
  const struct {
    const char* horz;
    const char* vert;
    bool accepted;
  } cases[] = {{"5", "5", true}, {"0", "5", false}, {"5", "1001", false}, {"1000", "1", true}};
  for (const auto& c : cases) {
    GridSettingDialog dialog(attribute, store, notifier);
    int refusals = 0;
    dialog.showMessage = [&](const QString&) { ++refusals; };
    dialog.lineType->setChecked(true);
    dialog.viewGrid->setChecked(true);
    dialog.horzEdit->setText(c.horz);
    dialog.vertEdit->setText(c.vert);
    EXPECT_EQ(dialog.TryAccept(), c.accepted) << c.horz << " " << c.vert;
    EXPECT_EQ(refusals, c.accepted ? 0 : 1);
    if (c.accepted) {
      const settings::SettingsStore restarted = Restarted();
      ASSERT_TRUE(restarted.Attribute().stored);
      const document::CAttribute& stored = restarted.Attribute().value;
      // Millimetres become centimetres, so 5 is stored as 0.5. This product is computed in float
      // and may differ from the stored value in the last bits, hence the tolerant comparison.
      EXPECT_FLOAT_EQ(stored.gridX, std::atoi(c.horz) * 0.1f);
      EXPECT_FLOAT_EQ(stored.gridY, std::atoi(c.vert) * 0.1f);
      EXPECT_EQ(stored.gridType, 1);
      EXPECT_EQ(stored.viewGrid, 1);
    }
  }
  // The last accepted case was 1000 by 1, so a new dialog opens with 1000 in the horizontal box.
  GridSettingDialog shown(attribute, store, notifier);
  EXPECT_EQ(shown.horzEdit->text(), "1000");
}

// A float seldom holds a tenth exactly: 0.7f is slightly less than 0.7, and ten times it, cut to a
// whole number in double, would give 6 instead of 7. The loop checks each interval the dialog
// accepts for such a loss.
TEST_F(DialogTest, EveryGridIntervalShowsAsTheMillimetresOkStored) {
  for (int mm = 1; mm <= 1000; ++mm) {
    attribute.gridX = static_cast<float>(mm * 0.1);  // what OK stores
    ASSERT_EQ(IntervalMillimetres(attribute.gridX), mm);
  }
  // 7 mm through the dialog: shown as 7, and OK without an edit keeps 0.7 cm.
  GridSettingDialog first(attribute, store, notifier);
  first.horzEdit->setText("7");
  first.vertEdit->setText("7");
  ASSERT_TRUE(first.TryAccept());
  GridSettingDialog again(attribute, store, notifier);
  EXPECT_EQ(again.horzEdit->text(), "7");
  ASSERT_TRUE(again.TryAccept());
  const settings::SettingsStore restarted = Restarted();
  ASSERT_TRUE(restarted.Attribute().stored);
  const document::CAttribute& stored = restarted.Attribute().value;
  // Exact equality works here because the expected value is built as in the loop above: a double
  // product, rounded once to float. A second OK that changed even the last bit would fail.
  EXPECT_EQ(stored.gridX, static_cast<float>(7 * 0.1));
  EXPECT_EQ(stored.gridY, static_cast<float>(7 * 0.1));
}

TEST_F(DialogTest, DamagedGridIntervalsShowAsZeroAndPaintNoGrid) {
  EXPECT_EQ(IntervalMillimetres(std::nanf("")), 0);
  // Converting a float beyond the range of int is undefined in C++, so such values, like NaN, have
  // to be caught before any conversion.
  EXPECT_EQ(IntervalMillimetres(1e30f), 0);
  // 0.55 cm is 5.5 mm, and the part millimetre is dropped; rounding to the nearest would give 6.
  // Any change to the conversion must keep this as well as the 7 for 0.7f above.
  EXPECT_EQ(IntervalMillimetres(0.55f), 5);

  document::CCutDoc doc(notifier);
  CCutView view(doc, attribute);
  view.resize(400, 300);
  view.FitPage();
  attribute.viewGrid = 1;
  // Each value would defeat a plain stepping loop in its own way: zero stays in place, a negative
  // step moves away from the end, NaN makes every ordered comparison false, and 1e-12 cm needs a
  // million million lines per centimetre.
  for (float bad : {0.0f, -1.0f, std::nanf(""), 1e-12f}) {
    attribute.gridX = bad;
    QImage image(view.size(), QImage::Format_RGB32);
    // Declared after the image, so it is destroyed first, as a painter must not outlive the image
    // it paints on. The pixels are never compared, so the image needs no fill.
    QPainter painter(&image);
    view.PaintDesign(painter);  // returns: no endless grid loop
  }
}

TEST_F(DialogTest, PrintingWritesTheLayerOneDesign) {
  document::CCutDoc doc(notifier);
  auto poly = std::make_unique<model::CPolyEle>();
  poly->points = {{2, 2}, {12, 2}};
  poly->layer = model::ImageLayer;
  // The line goes straight into the document's pattern, without an edit batch, because only the
  // printing matters here.
  kerf::document::FixturePattern(doc).AddElement(std::move(poly));
  CCutView view(doc, attribute);
  QPrinter printer;
  // PDF output needs no installed printer, so the test can run on any machine.
  printer.setOutputFormat(QPrinter::PdfFormat);
  const std::string path = UserPath("/print.pdf");
  printer.setOutputFileName(QString::fromStdString(path));
  view.Print(printer);
  ASSERT_TRUE(fs::exists(path));
  // The size only tells that a page was written; the drawing inside the PDF is not read back.
  EXPECT_GT(fs::file_size(path), 500u);
}

}  // namespace
}  // namespace kerf::editor

// The portfeed dialog on the offscreen platform against the private cupsd: its texts, the
// device list with the default printer preselected, Browse, and Print pressed repeatedly.
#include "portfeed/feed_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "portfeed/about_dialog.h"
#include "portfeed/spooler_client.h"
#include "testing/cups_test_support.h"

namespace fs = std::filesystem;
using kerf::portfeed::FeedDialog;
using kerf::testing::DeviceOutput;
using kerf::testing::QueueJobs;
using kerf::testing::ReadAll;
using kerf::testing::WaitForLastJob;

// Drives the dialog through its widget accessors, as a user would. Qt Test runs each private slot
// as a separate test, and each builds its own dialog, whose constructor queries the spooler, so
// the expected queues must exist before the tests start.
class FeedDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void showsItsTextsAndPreselectsTheDefaultPrinter() {
    FeedDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString("portfeed"));
    // QVERIFY leaves the test on failure, so first() below is not called on an empty list.
    QVERIFY(!dialog.findChildren<QLabel*>().isEmpty());
    QCOMPARE(dialog.findChildren<QLabel*>().first()->text(), QString("Device List"));
    QCOMPARE(dialog.browseButton()->text(), QString("Browse"));
    QCOMPARE(dialog.printButton()->text(), QString("Print"));
    QVERIFY(dialog.printButton()->isDefault());
    QCOMPARE(dialog.cancelButton()->text(), QString("Cancel"));
    QCOMPARE(dialog.aboutAction()->text(), QString("&About portfeed..."));
    QVERIFY(dialog.pathEdit()->isReadOnly());

    QStringList items;
    for (int i = 0; i < dialog.deviceBox()->count(); ++i) items << dialog.deviceBox()->itemText(i);
    // Alphabetical without regard to case: "feed_lower" comes before "Feed_Par".
    QCOMPARE(items, QStringList({"feed_lower", "Feed_Par", "Feed_USB", "Lower_Case", "VELTA_Cli",
                                 "VELTA_File", "VELTA_Raw"}));
    // Index 0 would be "feed_lower", so this text shows that the default printer replaced the
    // initial selection.
    QCOMPARE(dialog.deviceBox()->currentText(), QString("Feed_USB"));
  }

  void aboutBoxShowsTheVersion() {
    kerf::portfeed::AboutDialog about;
    QCOMPARE(about.windowTitle(), QString("About portfeed"));
    QStringList texts;
    for (QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
    QVERIFY(texts.contains("portfeed Version 1.0"));
    QPushButton* ok = about.findChild<QPushButton*>();
    QVERIFY(ok && ok->text() == "OK");
  }

  // One dialog goes through the whole sequence, so each step relies on the state left by the one
  // before: no path, cancelled choice, chosen path, two sends, unlisted text, then Cancel.
  void browseThenPrintSendsTheFileEachTime() {
    const fs::path dir = fs::path(KERF_TEST_TMP) / "portfeed-dialog";
    fs::create_directories(dir);
    // The quote, blank and "$(name)" would be altered by a shell; the file is only found if the
    // path is passed on literally.
    const std::string path = (dir / "job's $(name).plt").string();
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // ReadAll reads them.
    std::ofstream(path, std::ios::binary) << "IN;PU0,0;PD100,100;";
    const std::vector<char> bytes = ReadAll(path);

    FeedDialog dialog;
    dialog.show();
    // Counts are compared with this starting value because the queue may already hold jobs.
    const std::size_t before = QueueJobs("Feed_USB").size();
    QTest::mouseClick(dialog.printButton(), Qt::LeftButton);  // no file chosen yet
    QCOMPARE(QueueJobs("Feed_USB").size(), before);
    QVERIFY(dialog.isVisible());

    // Replacing the chooser keeps the modal file dialog from opening and blocking the test.
    dialog.setFileChooser([](QWidget*) { return QString(); });  // chooser cancelled
    QTest::mouseClick(dialog.browseButton(), Qt::LeftButton);
    QVERIFY(dialog.pathEdit()->text().isEmpty());
    dialog.setFileChooser([&](QWidget*) { return QString::fromStdString(path); });
    QTest::mouseClick(dialog.browseButton(), Qt::LeftButton);
    QCOMPARE(dialog.pathEdit()->text(), QString::fromStdString(path));

    for (int press = 1; press <= 2; ++press) {
      // Without this removal, output left by the first press could satisfy the comparison after
      // the second, as both send the same bytes.
      fs::remove(DeviceOutput("Feed_USB"));
      QTest::mouseClick(dialog.printButton(), Qt::LeftButton);
      // The click returns once the spooler has taken the document, which may be before the device
      // output is written, so the job must finish before the output is read.
      QCOMPARE(WaitForLastJob("Feed_USB").state, IPP_JSTATE_COMPLETED);
      QCOMPARE(QueueJobs("Feed_USB").size(), before + press);
      QVERIFY(ReadAll(DeviceOutput("Feed_USB")) == bytes);
    }
    QVERIFY(dialog.isVisible());

    // Text typed into the field that names no listed device sends nothing.
    const int listed = dialog.deviceBox()->count();
    // "Feed_US" is a mere prefix of a listed name. Setting the edit text leaves the current index
    // alone, so selectedDevice sees text that differs from the item's and returns an empty string.
    dialog.deviceBox()->setEditText("Feed_US");
    QTest::keyClick(dialog.deviceBox()->lineEdit(), Qt::Key_Return);
    QTest::mouseClick(dialog.printButton(), Qt::LeftButton);
    // Return could add the typed text to an editable combo; an unchanged count shows that the
    // NoInsert policy holds.
    QCOMPARE(dialog.deviceBox()->count(), listed);
    QCOMPARE(QueueJobs("Feed_USB").size(), before + 2);

    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }
};

// Supplies a main that creates the QApplication, which must exist before a widget is constructed.
QTEST_MAIN(FeedDialogTest)
#include "feed_dialog_test.moc"

// The editor's SVG commands as a person uses them: File Open of an .svg, Import into the
// open design as one undo step (a broken file changes nothing), and File Export of the
// design or its selection; and a PDF opened by File Open and by dropping it, asked for
// its page when it has more than one.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QUrl>

#include "document/edit_batch.h"
#include "document/testing/fixture_access.h"
#include "editor/pdf_page_dialog.h"
#include "model/block_ele.h"
#include "shell/tests/main_window_fixture.h"
#include "testing/test_files.h"

namespace kerf::shell::tests {
namespace {

// Runs the window's commands in a started program and reads the outcome from the active document's
// pattern, selection and undo history and from the notifier's messages. Paths reach the commands
// through the window's chooseFile callback, which has to be set before the command runs. The PDF
// page dialog is likewise answered by a callback queued beforehand. Opening a file gives its
// elements loose in a document of their own, while importing adds them to the open one, several of
// them wrapped in a group. The small drawing below holds two shapes, so it opens as 2 elements and
// imports as 1.
constexpr const char* Drawing =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="100mm" viewBox="0 0 100 100">)"
    R"(<circle cx="50" cy="50" r="10"/><rect x="10" y="10" width="20" height="20"/></svg>)";

using SvgCommandsTest = MainWindowTest;

TEST_F(SvgCommandsTest, OpenAndImportSvg) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  const std::string svg = (work / "logo.svg").string();
  kerf::testing::WriteBytes(svg, std::string_view(Drawing));
  ASSERT_NE(OpenDocument(Context(), QString::fromStdString(svg)), nullptr);
  EXPECT_EQ(Active()->Document().Pattern().Count(), 2);
  EXPECT_EQ(RecentFiles().front(), QString::fromStdString(svg));
  // Closed first, so that the count of 2 further down can only come from the drop.
  Frame()->RunCommand(CommandId::FileClose);
  OpenDropped(Context(), {QUrl::fromLocalFile(QString::fromStdString(svg))});
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->Document().Pattern().Count(), 2);

  Frame()->RunCommand(CommandId::FileNewDirect);
  document::CCutDoc& doc = Active()->Document();
  // Takes the place of the file dialog and checks which kind the command asks for. It stays
  // installed for later commands until another one replaces it.
  Frame()->chooseFile = [&](FileDialogKind kind) {
    EXPECT_EQ(kind, FileDialogKind::Import);
    return QString::fromStdString(svg);
  };
  Frame()->RunCommand(CommandId::FileImport);
  ASSERT_EQ(doc.Pattern().Count(), 1) << "one group";
  // Inside the printable rectangle of the page.
  const model::FRect margin = doc.MarginRect();
  // Only the left and top edges are compared; y grows upwards, so the top is maxY.
  for (const auto& element : doc.Pattern().Elements()) {
    EXPECT_GE(element->bounds.minX, margin.minX);
    EXPECT_LE(element->bounds.maxY, margin.maxY);
  }
  Frame()->RunCommand(CommandId::Undo);
  EXPECT_EQ(doc.Pattern().Count(), 0);
  // Nothing left to undo after a single Undo shows that the import was one step.
  EXPECT_FALSE(doc.CanUndo());

  const std::string broken = (work / "broken.svg").string();
  // The text stops inside the rect tag, so it is not well-formed XML. The document is already
  // empty with no undo step, so anything the failed import left would show.
  kerf::testing::WriteBytes(broken, std::string_view("<svg><rect"));
  Frame()->chooseFile = [&](FileDialogKind) { return QString::fromStdString(broken); };
  notifier.entries.clear();
  Frame()->RunCommand(CommandId::FileImport);
  EXPECT_EQ(doc.Pattern().Count(), 0);
  EXPECT_FALSE(doc.CanUndo());
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_NE(notifier.entries[0].text.find(broken), std::string::npos);
}

TEST_F(SvgCommandsTest, PdfOpensThroughFileOpenAndDrop) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  const std::string pdf =
      kerf::testing::SourcePath("import/tests/data/pdf/libreoffice_sign.pdf").string();
  Frame()->chooseFile = [&](FileDialogKind kind) {
    EXPECT_EQ(kind, FileDialogKind::Open);
    return QString::fromStdString(pdf);
  };
  Frame()->RunCommand(CommandId::FileOpen);
  ASSERT_NE(Active(), nullptr);
  // Kept from File Open as the number the drop has to reproduce.
  const int count = Active()->Document().Pattern().Count();
  EXPECT_GT(count, 0);
  // The streamed text is evaluated only when the check fails, and then there is an entry 0 to
  // read.
  EXPECT_TRUE(notifier.entries.empty()) << notifier.entries[0].text;
  EXPECT_EQ(RecentFiles().front(), QString::fromStdString(pdf));
  Frame()->RunCommand(CommandId::FileClose);
  OpenDropped(Context(), {QUrl::fromLocalFile(QString::fromStdString(pdf))});
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->Document().Pattern().Count(), count);
}

// A two-slide presentation: 13 elements on its first page, one square on its second.
TEST_F(SvgCommandsTest, APdfWithPagesAsksWhichPage) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  const QString slides = QString::fromStdString(
      kerf::testing::SourcePath("import/tests/data/pdf/libreoffice_slide.pdf").string());
  Frame()->chooseFile = [&](FileDialogKind) { return slides; };
  // Call this before the command, which waits in the modal dialog. The inner callback runs after
  // this lambda has returned, so it copies its arguments. Selecting the whole box first makes the
  // typed digit replace the number there: otherwise 2 typed into a box showing 1 could give 12 or
  // 21.
  const auto answer = [](const char* typed, Qt::Key key) {
    OnNextModal<editor::PdfPageDialog>([typed, key](editor::PdfPageDialog& dialog) {
      EXPECT_EQ(dialog.question->text(), "This file has 2 pages. Open page:");
      dialog.pageBox->selectAll();
      QTest::keyClicks(dialog.pageBox, typed);
      QTest::keyClick(dialog.pageBox, key);
    });
  };

  // Cancel opens nothing and says nothing.
  const editor::CActionFrame* before = Active();
  // A page is typed before Escape, so the cancel must also discard a valid entry.
  answer("2", Qt::Key_Escape);
  Frame()->RunCommand(CommandId::FileOpen);
  EXPECT_EQ(Active(), before);
  EXPECT_TRUE(RecentFiles().isEmpty());
  EXPECT_TRUE(notifier.entries.empty());

  answer("2", Qt::Key_Return);
  Frame()->RunCommand(CommandId::FileOpen);
  ASSERT_NE(Active(), before);
  // The count tells which page was read: 1 for the second, where the first would give 13.
  EXPECT_EQ(Active()->Document().Pattern().Count(), 1);

  // Into an open design: Cancel adds nothing and leaves no undo step.
  document::CCutDoc& doc = Active()->Document();
  answer("1", Qt::Key_Escape);
  Frame()->RunCommand(CommandId::FileImport);
  EXPECT_EQ(doc.Pattern().Count(), 1);
  EXPECT_FALSE(doc.CanUndo());
  answer("1", Qt::Key_Return);
  Frame()->RunCommand(CommandId::FileImport);
  // The square already there plus one group; the 13 elements of the first page are its members.
  ASSERT_EQ(doc.Pattern().Count(), 2);
  const auto* page = dynamic_cast<const model::CBlockEle*>(doc.Pattern().GetAt(1));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->MemberCount(), 13);
  EXPECT_TRUE(notifier.entries.empty());
}

// Each drawing format imported into an open design arrives selected, in one step: several
// elements as one group, which ungroups into the file's elements (opening the file still
// gives them loose); a single element (the HPGL drawing's one path) as it is.
TEST_F(SvgCommandsTest, AnImportIsOneSelectedGroup) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  for (const char* fixture :
       {"import/tests/data/inkscape_sign.svg", "import/tests/data/inkscape_r14.dxf",
        "import/tests/data/inkscape.plt", "import/tests/data/pdf/libreoffice_sign.pdf"}) {
    SCOPED_TRACE(fixture);
    const QString file = QString::fromStdString(kerf::testing::SourcePath(fixture).string());
    // Opened on its own first, to learn how many elements the file holds and the type of the
    // first. Both are copied out, since the document is closed before the import.
    ASSERT_NE(OpenDocument(Context(), file), nullptr);
    const int loose = Active()->Document().Pattern().Count();
    const std::int16_t firstType = Active()->Document().Pattern().GetAt(0)->type;
    Frame()->RunCommand(CommandId::FileClose);

    Frame()->RunCommand(CommandId::FileNewDirect);
    document::CCutDoc& doc = Active()->Document();
    Frame()->chooseFile = [&](FileDialogKind) { return file; };
    Frame()->RunCommand(CommandId::FileImport);
    ASSERT_EQ(doc.Pattern().Count(), 1);
    const model::CElement* imported = doc.Pattern().GetAt(0);
    EXPECT_EQ(doc.Selection().Count(), 1);
    EXPECT_TRUE(doc.Selection().Contains(imported->id));
    EXPECT_EQ(doc.EditHistory().UndoCount(), 1);
    if (loose == 1) {
      EXPECT_EQ(imported->type, firstType) << "a single element is not wrapped";
    } else {
      const auto* group = dynamic_cast<const model::CBlockEle*>(imported);
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->MemberCount(), loose);
      // Nothing is selected here by hand: Ungroup works on the selection the import left.
      Frame()->RunCommand(CommandId::Ungroup);
      EXPECT_EQ(doc.Pattern().Count(), loose);
    }
    // The import changed the document, so the flag is cleared to let it close as unmodified before
    // the next file.
    doc.SetModifiedFlag(false);
    Frame()->RunCommand(CommandId::FileClose);
  }
  EXPECT_TRUE(notifier.entries.empty());
}

TEST_F(SvgCommandsTest, ExportWritesTheSelectionOrTheWholeDesign) {
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  ASSERT_NE(OpenDocument(Context(), QString::fromStdString(WriteDesign("two.vlw"))), nullptr);
  const QString out = QString::fromStdString((work / "out").string());
  Frame()->chooseFile = [&](FileDialogKind kind) {
    EXPECT_EQ(kind, FileDialogKind::Export);
    return out;
  };
  // Reads the file anew at each call and counts its path tags, one for each exported element. The
  // chosen name has no extension, so this also checks that the export adds .svg.
  auto paths = [&] {
    const std::string text = kerf::testing::ReadAll(work / "out.svg");
    int count = 0;
    for (std::size_t at = text.find("<path"); at != std::string::npos;
         at = text.find("<path", at + 1))
      ++count;
    return count;
  };
  // Nothing is selected yet, so both elements are written.
  Frame()->RunCommand(CommandId::FileExport);
  EXPECT_EQ(paths(), 2);
  Active()->Document().Selection().Add(Active()->Document().Pattern().GetAt(0)->id);
  // Goes to the same file: 1 shows that it was replaced, as appending would give 3.
  Frame()->RunCommand(CommandId::FileExport);
  EXPECT_EQ(paths(), 1);
}

}  // namespace
}  // namespace kerf::shell::tests

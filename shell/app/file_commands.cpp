// The File commands and the window's file handling; see file_commands.h. The recent-file
// list lives in the user's Qt profile ("Recent File List/File1".."File4").
#include "shell/app/file_commands.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/doc_setting_dialog.h"
#include "editor/tools/select_tool.h"
#include "language/language.h"
#include "model/notifier.h"
#include "model/program_folder.h"

namespace kerf::shell {

namespace {

// Moves paths between the user and the document windows. A path from a dialog, a drop or the
// recent list ends in OpenDocument, which reuses a window showing that file or loads a document
// and hands it to the main window; SaveDocument goes the other way, and CanClose leans on its
// result. Successful opens and saves put the path at the head of the recent list and refresh its
// menu entries. That list has no copy in memory: it is read from the profile for each use, so a
// change must be stored before the menu is updated.
constexpr const char* DocumentBaseName = "Velta";
constexpr const char* ProfileKey = "Velta Master";
constexpr int FirstRecentId = static_cast<int>(CommandId::RecentFile);

// QSettings cannot be copied, so the object is returned as a temporary and built directly in the
// caller's variable.
QSettings Profile() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, ProfileKey, ProfileKey);
}

void StoreRecent(const QStringList& list) {
  QSettings profile = Profile();
  // The old group goes first: after five entries shrink to three, File4 and File5 would otherwise
  // still be read back.
  profile.remove(QStringLiteral("Recent File List"));
  for (int i = 0; i < list.size(); ++i)
    profile.setValue(QStringLiteral("Recent File List/File%1").arg(i + 1), list[i]);
  profile.sync();
}

void AddRecent(const CommandContext& c, const QString& path) {
  // An absolute path still finds the file when the program later runs in another working folder.
  // Duplicates are found by comparing this text, so one file reached through a link and directly
  // gives two entries.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList list = RecentFiles();
  // Removing before prepending moves a known file to the front. From A, B, C, reopening C gives C,
  // A, B; the trimming below then drops the oldest beyond the limit.
  list.removeAll(absolute);
  list.prepend(absolute);
  while (list.size() > RecentFileCount) list.removeLast();
  StoreRecent(list);
  UpdateRecentMenu(c);
}

// "*.[vV][lL][wW]": matches the extension in any case, even where patterns are
// compared case-sensitively.
QString AnyCasePattern(const char* extension) {
  QString pattern = QStringLiteral("*.");
  for (const QChar c : QString::fromLatin1(extension)) {
    pattern += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
  }
  return pattern;
}

// The shown name stays as users know it; the dialogs hide the pattern list after it.
QString NameFilter(const char* name, std::initializer_list<const char*> extensions) {
  // The second pair of brackets is what Qt reads as patterns: "PDF Files(*.pdf *.ai)" becomes "PDF
  // Files(*.pdf *.ai) (*.[pP][dD][fF] *.[aA][iI])".
  QStringList patterns;
  for (const char* extension : extensions) patterns.append(AnyCasePattern(extension));
  return QStringLiteral("%1 (%2)").arg(QLatin1String(name), patterns.join(QLatin1Char(' ')));
}

// Frames know nothing of their MDI window, so it is found by comparing widget addresses. Null when
// the frame sits in none; callers test for that.
QMdiSubWindow* WindowOf(const CommandContext& c, const editor::CActionFrame& frame) {
  for (QMdiSubWindow* sub : c.ui.Mdi().subWindowList()) {
    if (sub->widget() == &frame) return sub;
  }
  return nullptr;
}

QMdiSubWindow* FindOpen(const CommandContext& c, const QString& path) {
  // The canonical path resolves links and "..", so two spellings of one file compare equal.
  // Untitled documents have an empty path and are passed over.
  const QString wanted = QFileInfo(path).canonicalFilePath();
  if (wanted.isEmpty()) return nullptr;  // not there: nothing open can be it
  for (editor::CActionFrame* frame : c.ui.Frames()) {
    const QString own = QString::fromStdString(frame->Document().GetPathName());
    if (!own.isEmpty() && QFileInfo(own).canonicalFilePath() == wanted) return WindowOf(c, *frame);
  }
  return nullptr;
}

// Maximise before fitting, so that the page is fitted to the window's final size.
void FitActive(const CommandContext& c) {
  if (QMdiSubWindow* sub = c.ui.Mdi().activeSubWindow()) sub->showMaximized();
  if (editor::CActionFrame* frame = c.ui.ActiveFrame()) frame->View().FitPage();
}

editor::CActionFrame* AddDocument(const CommandContext& c, std::unique_ptr<document::CCutDoc> doc,
                                  const QString& title) {
  return c.ui.AddDocumentWindow(
      std::make_unique<editor::CActionFrame>(std::move(doc), c.app.Attribute()), title);
}

void OpenChosen(const CommandContext& c, FileDialogKind kind) {
  const QString path = c.ui.chooseFile(kind);
  // A new window comes maximised and fitted; one brought forward keeps its view.
  if (!path.isEmpty()) OpenDocument(c, path);
}

}  // namespace

editor::CActionFrame* NewDocument(const CommandContext& c, const document::PageBlock* page) {
  auto doc = std::make_unique<document::CCutDoc>(c.app.GetNotifier(), c.app.Services());
  // The document sets itself up first; a given page then replaces the one it chose.
  doc->OnNewDocument();
  if (page) doc->SetPage(*page);
  const QString title =
      QStringLiteral("%1%2").arg(QLatin1String(DocumentBaseName)).arg(c.ui.NextUntitledNumber());
  return AddDocument(c, std::move(doc), title);
}

editor::CActionFrame* OpenDocument(const CommandContext& c, const QString& path) {
  // A second copy of an open file would let two windows save over each other.
  if (QMdiSubWindow* open = FindOpen(c, path)) {
    c.ui.Mdi().setActiveSubWindow(open);
    AddRecent(c, path);
    // Activating a window that is active already sends no signal, so the states are refreshed by
    // hand.
    c.ui.UpdateCommandStates();
    return dynamic_cast<editor::CActionFrame*>(open->widget());
  }
  auto doc = std::make_unique<document::CCutDoc>(c.app.GetNotifier(), c.app.Services());
  // Loading comes before the window and the recent entry, so a failed file leaves neither behind;
  // the unique_ptr drops the half-read document.
  if (!doc->OnOpenDocument(path.toStdString())) return nullptr;
  AddRecent(c, path);
  editor::CActionFrame* frame = AddDocument(c, std::move(doc), QFileInfo(path).fileName());
  FitActive(c);
  return frame;
}

editor::CActionFrame* ShowRecovered(const CommandContext& c, std::unique_ptr<document::CCutDoc> doc,
                                    const QString& title) {
  // No recent entry is made here: the caller supplies a title, not a path.
  editor::CActionFrame* frame = AddDocument(c, std::move(doc), title);
  FitActive(c);
  return frame;
}

void OpenDropped(const CommandContext& c, const QList<QUrl>& urls) {
  bool opened = false;
  for (const QUrl& url : urls) {
    // OpenDocument stands left of the || on purpose: with `opened` first, the files after the
    // first success would be skipped. Web addresses are passed over.
    if (url.isLocalFile()) opened = OpenDocument(c, url.toLocalFile()) != nullptr || opened;
  }
  if (opened) FitActive(c);
}

bool SaveDocument(const CommandContext& c, editor::CActionFrame& frame, bool saveAs) {
  document::CCutDoc& doc = frame.Document();
  // A move or node drag still under way is put back first: the file gets what the
  // document holds, which the view then shows alone.
  frame.View().Selector().CancelGesture();
  // An empty path, from Save As or from a document without a quick-save path, leads to the dialog.
  QString path = saveAs ? QString() : QString::fromStdString(doc.QuickSavePath());
  if (path.isEmpty()) {
    path = c.ui.chooseFile(FileDialogKind::Save);
    if (path.isEmpty()) return false;
    // "sign" becomes "sign.vlw", while "sign.old" has a suffix and stays as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".vlw");
  }
  // The steps below depend on a written file; on failure the title, the recent list and the
  // application hear nothing.
  if (!doc.DoSave(path.toStdString())) return false;
  c.app.DocumentSaved(frame);
  AddRecent(c, path);
  // The window title must change before UpdateCaption, which copies it into the main window's
  // caption.
  if (QMdiSubWindow* sub = WindowOf(c, frame)) sub->setWindowTitle(QFileInfo(path).fileName());
  c.ui.UpdateCaption();
  return true;
}

bool CanClose(const CommandContext& c, editor::CActionFrame& frame) {
  if (!frame.Document().IsModified()) return true;
  const QMdiSubWindow* sub = WindowOf(c, frame);
  switch (c.ui.askSaveChanges(sub ? sub->windowTitle() : QString())) {
    case QMessageBox::Yes:
      // Yes allows closing only if the save succeeds, so cancelling the file dialog or a failed
      // write keeps the window open.
      return SaveDocument(c, frame, false);
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

QStringList RecentFiles() {
  QSettings profile = Profile();
  QStringList list;
  for (int i = 1; i <= RecentFileCount; ++i) {
    const QString path = profile.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
    // Empty slots are skipped, so index 0 is the first filled entry and not necessarily File1.
    if (!path.isEmpty()) list.append(path);
  }
  return list;
}

void OpenRecent(const CommandContext& c, int index) {
  QStringList list = RecentFiles();
  // The list may have shrunk since the menu was drawn, so the index is checked against a fresh
  // reading.
  if (index < 0 || index >= list.size()) return;
  const QString path = list[index];
  if (QFileInfo::exists(path)) {
    OpenDocument(c, path);
    return;
  }
  c.app.GetNotifier().Warning((path + QStringLiteral("\nnot exist or be removed")).toStdString());
  list.removeAt(index);
  StoreRecent(list);
  UpdateRecentMenu(c);
}

void UpdateRecentMenu(const CommandContext& c) {
  const QStringList list = RecentFiles();
  // The table must hold a row for the recent-file id: the result is used without a null test.
  const CommandRow& row = *FindCommand(FirstRecentId);
  for (int i = 0; i < RecentFileCount; ++i) {
    QAction* action = c.ui.Action(FirstRecentId + i);
    if (!action) continue;
    if (i < list.size()) {
      action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(list[i]));
      action->setVisible(true);
      action->setEnabled(true);
    } else {
      // With two files, entries 0 and 1 show and the rest hide. With none, entry 0 stays visible
      // but disabled, carrying the row's text as a placeholder.
      action->setVisible(i == 0 && list.isEmpty());
      action->setEnabled(false);
      if (i == 0) action->setText(QString::fromUtf8(row.text));
    }
  }
  QAction* first = c.ui.Action(FirstRecentId);
  // Only the placeholder is translated. Without a language file, the text set in the loop stands.
  if (!list.isEmpty() || !first) return;
  const language::LanguageFile language = language::LanguageFile::Current(c.app.Attribute());
  if (language.Exists())
    first->setText(QString::fromStdString(language.Text("String", row.textKey)));
}

QStringList FileDialogFilters(FileDialogKind kind) {
  const QString vlw = NameFilter("Velta Master Files(*.vlw)", {"vlw"});
  const QString all =
      NameFilter("All Supported Files", {"vlw", "dxf", "plt", "svg", "pdf", "ai", "eps", "ps"});
  const QString dxf = NameFilter("DXF Files(*.dxf)", {"dxf"});
  const QString plt = NameFilter("HPGL Files(*.plt)", {"plt"});
  const QString svg = NameFilter("SVG Files(*.svg)", {"svg"});
  const QString pdf = NameFilter("PDF Files(*.pdf *.ai)", {"pdf", "ai"});
  const QString eps = NameFilter("EPS Files(*.eps *.ps)", {"eps", "ps"});
  // The order matters: the dialog starts with the first filter.
  switch (kind) {
    case FileDialogKind::Open:
      return {all, vlw, dxf, plt, svg, pdf, eps};
    case FileDialogKind::Sample:
      // Documents first, as always; the shipped samples include a DXF logo, which the
      // other filters let the user reach from the same dialog.
      return {vlw, all, dxf, plt, svg, pdf, eps};
    case FileDialogKind::Import:
      return {svg, pdf, eps};
    case FileDialogKind::Export:
      return {svg};
    case FileDialogKind::Save:
      break;
  }
  return {vlw};
}

QString ChooseFileInDialog(QWidget* parent, FileDialogKind kind) {
  QFileDialog dialog(parent);
  dialog.setNameFilters(FileDialogFilters(kind));
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  if (kind == FileDialogKind::Sample) {
    // The launcher copies samples into the user's folder; the package's own are read-only.
    const std::string own = UserPath("/Sample");
    // The user's folder counts only if it exists; otherwise the dialog starts in the package's
    // samples.
    const bool haveOwn = !own.empty() && QFileInfo(QString::fromStdString(own)).isDir();
    dialog.setDirectory(QString::fromStdString(haveOwn ? own : DataPath("/Sample")));
  }
  if (kind == FileDialogKind::Save || kind == FileDialogKind::Export) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kind == FileDialogKind::Save ? QStringLiteral("vlw")
                                                         : QStringLiteral("svg"));
  } else {
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  // Cancelling gives an empty string, which OpenChosen and SaveDocument take as "do nothing".
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().front();
}

int AskSaveChangesInBox(QWidget* parent, const QString& title) {
  // The button comes back as an int that CanClose compares with QMessageBox values. Enter picks
  // Yes; Escape picks Cancel.
  return static_cast<int>(QMessageBox::question(
      parent, parent ? parent->windowTitle() : QString(),
      QObject::tr("Save changes to %1?").arg(title),
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes));
}

void OnFileNewDirect(CommandContext& c) {
  const std::optional<document::PageBlock> page = c.app.CurrentPageRecord();
  // The pointer refers to the local optional, which outlives the call. Without a page record, null
  // keeps the document's own page.
  NewDocument(c, page ? &*page : nullptr);
  c.ui.Window().showMaximized();
}

void OnFileNew(CommandContext& c) {
  editor::DocSettingDialog dialog(c.app.Attribute(), c.app.Settings(), &c.ui.Window());
  if (dialog.exec() != QDialog::Accepted) return;
  const document::PageBlock page = dialog.SelectedPaper();
  NewDocument(c, &page);
}

void OnFileOpen(CommandContext& c) {
  OpenChosen(c, FileDialogKind::Open);
}

void OnSample(CommandContext& c) {
  OpenChosen(c, FileDialogKind::Sample);
}

void OnFileClose(CommandContext& c) {
  // close() sends a close event, and the main window's event filter asks the save question there,
  // so nothing is asked here.
  if (QMdiSubWindow* sub = c.ui.Mdi().activeSubWindow()) sub->close();
}

void OnFileSave(CommandContext& c) {
  // c.active is dereferenced here and in Save As: both need an open document window.
  SaveDocument(c, *c.active, false);
}

void OnFileSaveAs(CommandContext& c) {
  SaveDocument(c, *c.active, true);
}

}  // namespace kerf::shell

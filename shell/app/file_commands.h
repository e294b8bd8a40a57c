// The File commands and what the window does with files: new, open (from the dialog, the
// recent list, a drop or the command line), save, close with its save question, and the
// recent-file list with its menu entries. The file dialogs' name filters live here too.
#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include "shell/app/command_table.h"

class QUrl;
class QWidget;

namespace kerf::document {
class CCutDoc;
struct PageBlock;
}  // namespace kerf::document

namespace kerf::shell {

// A new empty document titled "Velta<n>" with `page` (the document's own when null).
editor::CActionFrame* NewDocument(const CommandContext& c, const document::PageBlock* page);
// Opens a file maximised and fitted; nullptr (message shown) on failure. A file that is
// open already is brought forward rather than read a second time.
editor::CActionFrame* OpenDocument(const CommandContext& c, const QString& path);
// A document reopened from its autosaved copy, in a window titled `title`.
editor::CActionFrame* ShowRecovered(const CommandContext& c, std::unique_ptr<document::CCutDoc> doc,
                                    const QString& title);
// Files dropped on the window: each opens; the last one fills the window, fitted.
void OpenDropped(const CommandContext& c, const QList<QUrl>& urls);
// File Save (or Save As): false when cancelled or failed; the document stays as it was.
bool SaveDocument(const CommandContext& c, editor::CActionFrame& frame, bool saveAs);
// Whether the window of `frame` may close: asks to save changes first.
bool CanClose(const CommandContext& c, editor::CActionFrame& frame);

// The recent-file list, newest first, as the profile keeps it.
QStringList RecentFiles();
// Opens entry `index` of the list; a file that is gone is said and leaves the list.
void OpenRecent(const CommandContext& c, int index);
// The list's menu entries from the profile, in the current language when the list is empty.
void UpdateRecentMenu(const CommandContext& c);

// The name filters of a file dialog. Extensions match in any case ("SIGN.DXF"): the
// desktop's own dialogs compare patterns case-sensitively.
QStringList FileDialogFilters(FileDialogKind kind);
// The modal parts, as the window shows them unless tests replace them.
QString ChooseFileInDialog(QWidget* parent, FileDialogKind kind);
int AskSaveChangesInBox(QWidget* parent, const QString& title);

// The command table's handlers.
void OnFileNewDirect(CommandContext& c);
void OnFileNew(CommandContext& c);
void OnFileOpen(CommandContext& c);
void OnSample(CommandContext& c);
void OnFileClose(CommandContext& c);
void OnFileSave(CommandContext& c);
void OnFileSaveAs(CommandContext& c);

}  // namespace kerf::shell

// CMainFrame: the multi-document main window. It holds the document windows, the two
// menus (without and with a document) translated from the language file, the toolbars,
// the status bar with the cursor position and prompts, and carries out the commands that
// are not a view's own: files, printing, settings dialogs, windows, language and help.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>

#include "language/language.h"
#include "language/menu_tables.h"
#include "shell/app/command_table.h"

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;
class QUrl;

namespace kerf::document {
class CAttribute;
class CCutDoc;
struct PageBlock;
}  // namespace kerf::document

namespace kerf::editor {
class CActionFrame;
}

namespace kerf::shell {

class CDesignApp;

enum class FileDialogKind { Open, Sample, Save, Import, Export };

class CMainFrame : public QMainWindow {
 public:
  explicit CMainFrame(CDesignApp& app);
  ~CMainFrame() override;

  CDesignApp& App() const { return app_; }

  // A new empty document titled "Velta<n>" with `page` (the constructor's when null).
  editor::CActionFrame* NewDocument(const document::PageBlock* page);
  // File New by key: the stored paper, no dialog; the window fills the screen.
  void NewFromStoredPaper();
  // New from the menu: the document settings dialog first; Cancel creates nothing.
  void NewWithDialog();
  // Opens a file maximised and fitted; nullptr (message shown) on failure. A file that
  // is open already is brought forward rather than read a second time.
  editor::CActionFrame* OpenDocument(const QString& path);
  // A document reopened from its autosaved copy, in a window titled `title`.
  editor::CActionFrame* ShowRecovered(std::unique_ptr<document::CCutDoc> doc, const QString& title);
  // Asks for a file of `kind` and opens it.
  void OpenChosen(FileDialogKind kind);
  // File Save (or Save As): false when cancelled or failed; the document stays as it was.
  bool SaveDocument(editor::CActionFrame& frame, bool saveAs);
  // Closes the active document's window, asking to save changes first.
  void CloseActive();

  // Files dropped on the window: each opens; the last one fills the window, fitted.
  void OpenDropped(const QList<QUrl>& urls);

  editor::CActionFrame* ActiveFrame() const;
  std::vector<editor::CActionFrame*> Frames() const;
  QMdiArea& Mdi() const { return *mdi_; }
  // The docked host of the attribute bar (left or right side); the bar goes inside.
  QDockWidget& AttributeDock() const { return *attributeDock_; }

  // Runs a command of the table when it is enabled; ids of the recent-file list and the
  // language submenu run their entry.
  void RunCommand(CommandId id);
  void RunCommand(int commandId);
  // Enabled and checked states of every command, from the active document and settings.
  void UpdateCommandStates();
  QAction* Action(CommandId id) const;
  QAction* Action(int commandId) const;
  // Menus, prompts and tool tips from the current language file; English when missing.
  void Retranslate();
  QMenu* LanguageMenu() const { return languageMenu_; }
  // The Window popup, which also lists the open documents.
  QMenu* WindowMenu() const;
  QStringList RecentFiles() const;
  QString StatusText() const;
  QString PositionText(int pane) const;

  // Window operations the commands use.
  bool ToolbarsVisible() const;
  void ShowToolbars(bool show);
  bool StatusBarVisible() const;
  void ShowStatusBar(bool show);
  void ToggleAttributeBar();
  void PrintSetup();
  void PrintActive(bool preview);
  void DocumentSetting();
  void GridSetting();
  void TileWindows(Qt::Orientation orientation);
  void OpenHelp();
  void ShowAbout();
  void RepaintViews();

  // What would be modal: replaced by tests. The file dialog returns an empty path on cancel;
  // the close question returns Yes, No or Cancel.
  std::function<QString(FileDialogKind)> chooseFile;
  std::function<int(const QString& title)> askSaveChanges;
  // Told after every successful save of a document (the autosave drops its copy).
  std::function<void(editor::CActionFrame&)> onSaved;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CommandContext Context();
  QAction* MakeAction(const CommandRow& row);
  void BuildMenus();
  void BuildMenuBar(bool withDocument, std::vector<QMenu*>& popups);
  void BuildToolbars();
  void BuildStatusBar();
  void BuildLanguageMenu();
  void BuildAttributeDock();
  void ShowMenuFor(bool withDocument);
  void UpdateRecentMenu();
  void UpdateWindowList();
  void AddRecent(const QString& path);
  editor::CActionFrame* AddFrame(std::unique_ptr<editor::CActionFrame> frame, const QString& title);
  QMdiSubWindow* FindOpen(const QString& path) const;
  void FitActive();
  bool CanClose(editor::CActionFrame& frame);
  void OpenRecent(int index);
  void ChooseLanguageItem(QAction* item);
  void ReportMissingLanguage(const language::LanguageFile& language);
  QString Prompt(int commandId, bool toolTip) const;

  CDesignApp& app_;
  QMdiArea* mdi_ = nullptr;
  std::map<int, QAction*> actions_;
  std::map<int, QString> englishTexts_;
  std::vector<QMenu*> mainPopups_;  // top-level popups of the menu without a document
  std::vector<QMenu*> docPopups_;   // and with one
  std::vector<QMenu*> docSubmenus_;
  std::vector<QAction*> recentItems_;  // one set per menu bar
  std::vector<QAction*> windowItems_;
  QMenu* windowMenu_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  QToolBar* commonBar_ = nullptr;
  QToolBar* drawBar_ = nullptr;
  QDockWidget* attributeDock_ = nullptr;
  QObject* stateRefresher_ = nullptr;  // owned as a child; watches the whole application
  QLabel* xPane_ = nullptr;
  QLabel* yPane_ = nullptr;
  language::PromptTable prompts_;
  std::unique_ptr<QPrinter> printer_;
  int untitledCount_ = 0;
  std::string reportedMissingLanguage_;  // said once, until the file is back
  bool withDocumentMenu_ = false;
};

// The name filters of a file dialog. Extensions match in any case ("SIGN.DXF"): the
// desktop's own dialogs compare patterns case-sensitively.
QStringList FileDialogFilters(FileDialogKind kind);

}  // namespace kerf::shell

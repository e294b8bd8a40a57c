// CMainFrame: the multi-document main window. It holds the document windows, the two
// menus (without and with a document) translated from the language file, the toolbars,
// the status bar with the cursor position and prompts, and carries out the commands that
// are not a view's own: files, printing, settings dialogs, windows, language and help.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QMainWindow>

#include "language/menu_tables.h"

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
struct PageBlock;
}  // namespace kerf::document

namespace kerf::editor {
class CActionFrame;
}

namespace kerf::shell {

class CDesignApp;
struct PopupLayout;

enum class FileDialogKind { Open, Sample, Save };

class CMainFrame : public QMainWindow {
 public:
  explicit CMainFrame(CDesignApp& app);
  ~CMainFrame() override;

  // A new empty document titled "Velta<n>" with `page` (the constructor's when null).
  editor::CActionFrame* NewDocument(const document::PageBlock* page);
  // Opens a file in a new window, maximised and fitted; nullptr (message shown) on failure.
  editor::CActionFrame* OpenDocument(const QString& path);
  // File Save (or Save As): false when cancelled or failed; the document stays as it was.
  bool SaveDocument(editor::CActionFrame& frame, bool saveAs);

  // Files dropped on the window: each opens; the last one fills the window, fitted.
  void OpenDropped(const QList<QUrl>& urls);

  editor::CActionFrame* ActiveFrame() const;
  std::vector<editor::CActionFrame*> Frames() const;
  QMdiArea& Mdi() const { return *mdi_; }
  // The docked host of the attribute bar (left or right side); the bar goes inside.
  QDockWidget& AttributeDock() const { return *attributeDock_; }

  void RunCommand(int commandId);
  // Enabled and checked states of every command, from the active document and settings.
  void UpdateCommandStates();
  QAction* Action(int commandId) const;
  // Menus, prompts and tool tips from the current language file; English when missing.
  void Retranslate();
  QMenu* LanguageMenu() const { return languageMenu_; }
  QStringList RecentFiles() const;
  QString StatusText() const;
  QString PositionText(int pane) const;

  // Commands of other parts of the editor (drawing tools, editing, plotting) register here.
  std::map<int, std::function<void()>> commandHandlers;

  // What would be modal: replaced by tests. The file dialog returns an empty path on cancel;
  // the close question returns Yes, No or Cancel.
  std::function<QString(FileDialogKind)> chooseFile;
  std::function<int(const QString& title)> askSaveChanges;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* MakeAction(int commandId, const QString& text);
  QMenu* BuildPopup(const PopupLayout& layout, std::vector<QMenu*>& submenus);
  void BuildMenus();
  void BuildToolbars();
  void BuildStatusBar();
  void BuildLanguageMenu();
  void BuildAttributeDock();
  void ToggleAttributeBar();
  void ShowMenuFor(bool withDocument);
  void UpdateRecentMenu();
  void AddRecent(const QString& path);
  editor::CActionFrame* AddFrame(std::unique_ptr<editor::CActionFrame> frame, const QString& title);
  void FitActive();
  bool CanClose(editor::CActionFrame& frame);
  void OpenRecent(int index);
  void ChooseLanguageItem(QAction* item);
  void PrintActive(bool preview);
  void DocumentSetting();
  void NewWithDialog();
  void GridSetting();
  void TileWindows(Qt::Orientation orientation);
  QString Prompt(int commandId, bool toolTip) const;

  CDesignApp& app_;
  QMdiArea* mdi_ = nullptr;
  std::map<int, QAction*> actions_;
  std::map<int, QString> englishTexts_;
  std::vector<QMenu*> mainPopups_;
  std::vector<QMenu*> docPopups_;
  std::vector<QMenu*> mainSubmenus_;
  std::vector<QMenu*> docSubmenus_;
  std::vector<QMenu*> recentMenus_;
  QMenu* languageMenu_ = nullptr;
  QToolBar* commonBar_ = nullptr;
  QToolBar* drawBar_ = nullptr;
  QDockWidget* attributeDock_ = nullptr;
  QLabel* xPane_ = nullptr;
  QLabel* yPane_ = nullptr;
  language::PromptTable prompts_;
  std::unique_ptr<QPrinter> printer_;
  int untitledCount_ = 0;
  bool withDocumentMenu_ = false;
};

}  // namespace kerf::shell

// CMainFrame: the multi-document main window. It builds itself from the command table
// (both menus, without and with a document, translated from the language file; the two
// toolbars; accelerators, prompts and tool tips), holds the document windows, the status
// line and the attribute bar's dock, and hosts the commands (the UI host of their
// context). What a command does lives in its command module, not here.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>

#include "language/language.h"
#include "language/menu_tables.h"
#include "shell/app/command_table.h"

class QLabel;
class QMenu;
class QMdiSubWindow;

namespace kerf::shell {

class CommandStateWatch;

class CMainFrame : public QMainWindow, public UiHost {
 public:
  explicit CMainFrame(AppServices& app);
  ~CMainFrame() override;

  // What the commands are given now: the application, this window, the active document.
  CommandContext Context();

  // Runs a command of the table when it is enabled; ids of the recent-file list and the
  // language submenu run their entry.
  void RunCommand(CommandId id);
  void RunCommand(int commandId) override;
  void UpdateCommandStates() override;
  QAction* Action(CommandId id) const;
  QAction* Action(int commandId) const override;
  // Menus, prompts and tool tips from the current language file; English when missing.
  void Retranslate() override;
  QMenu* LanguageMenu() const { return languageMenu_; }
  // The Window popup, which also lists the open documents.
  QMenu* WindowMenu() const { return windowMenu_; }
  QString StatusText() const;
  QString PositionText(int pane) const;

  // The UI host.
  QWidget& Window() override { return *this; }
  QStatusBar& StatusLine() override;
  QMdiArea& Mdi() const override { return *mdi_; }
  editor::CActionFrame* ActiveFrame() const override;
  std::vector<editor::CActionFrame*> Frames() const override;
  editor::CActionFrame* AddDocumentWindow(std::unique_ptr<editor::CActionFrame> frame,
                                          const QString& title) override;
  int NextUntitledNumber() override { return ++untitledCount_; }
  void UpdateCaption() override;
  std::vector<QToolBar*> Toolbars() const override { return {commonBar_, drawBar_}; }
  QDockWidget& AttributeDock() const override { return *attributeDock_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* MakeAction(const CommandRow& row);
  void BuildMenus();
  void BuildMenuBar(bool withDocument, std::vector<QMenu*>& popups);
  void BuildToolbars();
  void BuildStatusBar();
  void BuildLanguageMenu();
  void BuildAttributeDock();
  void ShowMenuFor(bool withDocument);
  void ShowCaptionFor(const QMdiSubWindow* sub);
  QString Prompt(int commandId, bool toolTip) const;

  AppServices& app_;
  QMdiArea* mdi_ = nullptr;
  std::map<int, QAction*> actions_;
  std::map<int, QString> englishTexts_;
  std::vector<QMenu*> mainPopups_;  // top-level popups of the menu without a document
  std::vector<QMenu*> docPopups_;   // and with one
  std::vector<QMenu*> docSubmenus_;
  QMenu* windowMenu_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  QToolBar* commonBar_ = nullptr;
  QToolBar* drawBar_ = nullptr;
  QDockWidget* attributeDock_ = nullptr;
  CommandStateWatch* stateWatch_ = nullptr;  // owned as a child
  QLabel* xPane_ = nullptr;
  // What the active view's tool said last: the status line's text when no tip shows.
  QString toolPrompt_;
  QLabel* yPane_ = nullptr;
  language::PromptTable prompts_;
  int untitledCount_ = 0;
  std::string reportedMissingLanguage_;  // said once, until the file is back
};

}  // namespace kerf::shell

// The main window; see main_frame.h.
#include "shell/app/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <set>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "editor/attribute_bar.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "language/language.h"
#include "model/notifier.h"
#include "settings/settings_store.h"
#include "shell/app/command_states.h"
#include "shell/app/context_menu.h"
#include "shell/app/file_commands.h"
#include "shell/app/toolbar_icons.h"
#include "shell/app/window_commands.h"

namespace kerf::shell {

namespace {

// Turns the command table into one action per command and shares these actions between two menu
// bars, the toolbars and the keyboard. A triggered command goes through RunCommand, which builds a
// fresh context, checks the enable rule, calls the handler and refreshes the states. The map of
// actions by id ties building, translating and state updates together, so the menus must be built
// before whatever looks actions or popups up. Document windows live in the MDI area: its
// activation signal drives caption, menu and states, and an event filter on the windows decides
// whether they may close.
constexpr int FirstRecentId = static_cast<int>(CommandId::RecentFile);

bool IsRecentId(int id) {
  // The recent entries take RecentFileCount consecutive ids, so the upper bound is exclusive; the
  // language range below includes its last id.
  return id >= FirstRecentId && id < FirstRecentId + RecentFileCount;
}

bool IsLanguageId(int id) {
  return id >= static_cast<int>(CommandId::LanguageFirst) &&
         id <= static_cast<int>(CommandId::LanguageLast);
}

// An action's text without "&" and without the key shown after a tab: the tool tip
// where the language file gives none.
QString PlainText(const QAction& action) {
  // "&Open\tCtrl+O" gives "Open".
  return QString(action.text()).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
}

}  // namespace

CMainFrame::CMainFrame(AppServices& app) : app_(app) {
  setWindowTitle(QStringLiteral("Velta Master"));
  mdi_ = new QMdiArea(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  // The signal carries null when no window is active. The caption then loses its document name,
  // but the menu goes by the list of windows, so the document menu stays while one is still open.
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    ShowCaptionFor(sub);
    ShowMenuFor(!mdi_->subWindowList().isEmpty());
    UpdateCommandStates();
  });
  // The order counts: toolbars take the actions made here, the language menu needs the finished
  // Option popup, and Retranslate needs the menus, status bar and dock in place.
  BuildMenus();
  BuildToolbars();
  BuildStatusBar();
  BuildAttributeDock();
  BuildLanguageMenu();
  ShowMenuFor(false);
  Retranslate();
  UpdateCommandStates();
  setAcceptDrops(true);
  // AddDocumentWindow uses the watch, so no document can be added before this point.
  stateWatch_ = new CommandStateWatch(*this, app_.Clipboard(), this);

  // Both questions are replaceable members, so a caller can answer them without a modal dialog
  // after construction.
  chooseFile = [this](FileDialogKind kind) { return ChooseFileInDialog(this, kind); };
  askSaveChanges = [this](const QString& title) { return AskSaveChangesInBox(this, title); };
}

CMainFrame::~CMainFrame() {
  // Document windows go before the application's services they use, and before the
  // state watch they tell.
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    // With the filter off, a window being destroyed can no longer reach the save question. The
    // loop runs over a returned list, so deleting windows does not disturb it.
    sub->removeEventFilter(this);
    delete sub;
  }
}

CommandContext CMainFrame::Context() {
  // The context holds the active frame of this moment, or null; build a new one after windows open
  // or close instead of keeping it.
  return CommandContext{app_, *this, ActiveFrame()};
}

QAction* CMainFrame::MakeAction(const CommandRow& row) {
  const int id = static_cast<int>(row.id);
  // A second row with the same id gets the first row's action, so an id has one state and one set
  // of shortcuts.
  if (QAction* existing = Action(id)) return existing;
  const QString text = QString::fromUtf8(row.text);
  auto* action = new QAction(text, this);
  action->setData(id);
  // An empty key string means no shortcut; the pointer itself must not be null. One string can
  // list several shortcuts.
  if (*row.keys) action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(row.keys)));
  // An action is checkable exactly when its row has a checked rule, the same test that
  // UpdateCommandStates makes before setting the mark.
  action->setCheckable(row.checked != nullptr);
  if (row.icon != ToolbarPicture::None) action->setIcon(ToolbarIcon(row.icon));
  connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  addAction(action);  // accelerators work whichever menu is shown
  actions_[id] = action;
  // Filled together with actions_, so Retranslate can look up each of these ids. Language items
  // and the later recent entries are made elsewhere and are not reset to English.
  englishTexts_[id] = text;
  return action;
}

QAction* CMainFrame::Action(int commandId) const {
  const auto it = actions_.find(commandId);
  return it == actions_.end() ? nullptr : it->second;
}

QAction* CMainFrame::Action(CommandId id) const {
  return Action(static_cast<int>(id));
}

void CMainFrame::BuildMenus() {
  // Rows that belong to no menu get an action too, for toolbars and shortcuts. Both menu bars then
  // show the same action objects, so one state change reaches both.
  for (const CommandRow& row : CommandTable()) MakeAction(row);
  BuildMenuBar(false, mainPopups_);
  BuildMenuBar(true, docPopups_);
}

// One menu bar from the popup rows and the command rows placed in them: items in table
// order, a separator wherever the group changes, the recent-file entry as its list.
void CMainFrame::BuildMenuBar(bool withDocument, std::vector<QMenu*>& popups) {
  std::map<Popup, QMenu*> menus;
  std::map<QMenu*, int> lastGroup;
  std::set<QMenu*> placedSubmenus;
  auto addSeparatorFor = [&lastGroup](QMenu* menu, int group) {
    // A menu's first item finds no last group and gets no separator. Groups 1, 1, 2 give one
    // separator, before the third item.
    const auto last = lastGroup.find(menu);
    if (last != lastGroup.end() && last->second != group) menu->addSeparator();
    lastGroup[menu] = group;
  };
  for (const PopupRow& popupRow : PopupTable()) {
    if (!withDocument && !popupRow.withoutDocument) continue;
    auto* menu = new QMenu(QString::fromUtf8(popupRow.title), this);
    // Retranslate reads this property to return to the English title before it applies another
    // language.
    menu->setProperty("english", menu->title());
    menus[popupRow.popup] = menu;
    if (popupRow.parent == Popup::None) {
      // Positions in this vector follow the table's order of top-level popups; translation and the
      // language menu find popups by that position.
      popups.push_back(menu);
      connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
      if (popupRow.popup == Popup::Window && withDocument) {
        windowMenu_ = menu;
        // Connected after the state update, so on opening the menu the window list is filled last.
        connect(menu, &QMenu::aboutToShow, this,
                [this] { ListDocumentWindows(Context(), *windowMenu_); });
      }
    } else if (withDocument) {
      // Submenus are not in `popups`, so they are kept here for their titles to be reset.
      docSubmenus_.push_back(menu);
    }
  }
  for (const CommandRow& row : CommandTable()) {
    if (row.menu.popup == Popup::None || (!withDocument && !row.menu.withoutDocument)) continue;
    // A row placed in a popup this bar lacks stays out (the table test reports it).
    const auto popupRow =
        std::find_if(PopupTable().begin(), PopupTable().end(),
                     [&row](const PopupRow& p) { return p.popup == row.menu.popup; });
    const auto found = menus.find(row.menu.popup);
    if (popupRow == PopupTable().end() || found == menus.end()) continue;
    QMenu* menu = found->second;
    // A submenu enters its parent with its first item.
    if (popupRow->parent != Popup::None && placedSubmenus.insert(menu).second) {
      QMenu* parent = menus.at(popupRow->parent);
      // Within its parent the submenu counts as one item of its own group, and gets a separator by
      // the same rule.
      addSeparatorFor(parent, popupRow->group);
      parent->addMenu(menu);
    }
    addSeparatorFor(menu, row.menu.group);
    // One table row stands for the whole list. Entry 0 already has its action from MakeAction; the
    // others are made for the first bar and found again for the second.
    if (row.id == CommandId::RecentFile) {
      for (int i = 0; i < RecentFileCount; ++i) {
        QAction* item = Action(FirstRecentId + i);
        if (!item) {
          item = new QAction(QString::fromUtf8(row.text), this);
          item->setData(FirstRecentId + i);
          connect(item, &QAction::triggered, this, [this, i] { OpenRecent(Context(), i); });
          actions_[FirstRecentId + i] = item;
        }
        menu->addAction(item);
      }
      continue;
    }
    menu->addAction(Action(row.id));
  }
}

void CMainFrame::BuildToolbars() {
  auto fill = [this](QToolBar* bar, Toolbar which) {
    std::vector<const CommandRow*> rows;
    for (const CommandRow& row : CommandTable())
      if (row.toolbar.bar == which) rows.push_back(&row);
    // Slots set the order on the bar, whatever the order of the table rows.
    std::sort(rows.begin(), rows.end(), [](const CommandRow* a, const CommandRow* b) {
      return a->toolbar.slot < b->toolbar.slot;
    });
    int lastSlot = 0;
    for (const CommandRow* row : rows) {
      // A gap in the slot numbers draws a separator: slots 1, 2, 4 give one before 4. lastSlot 0
      // means that nothing is placed yet, so a bar does not begin with one.
      if (lastSlot != 0 && row->toolbar.slot > lastSlot + 1) bar->addSeparator();
      lastSlot = row->toolbar.slot;
      bar->addAction(Action(row->id));
    }
  };
  commonBar_ = addToolBar(QStringLiteral("Common Tool"));
  commonBar_->setObjectName(QStringLiteral("Common Tool"));
  commonBar_->setIconSize(QSize(24, 24));
  fill(commonBar_, Toolbar::Common);
  drawBar_ = new QToolBar(QStringLiteral("Draw Tool"), this);
  drawBar_->setObjectName(QStringLiteral("Draw Tool"));
  drawBar_->setIconSize(QSize(24, 24));
  fill(drawBar_, Toolbar::Draw);
  addToolBar(Qt::LeftToolBarArea, drawBar_);
}

void CMainFrame::BuildStatusBar() {
  // Room for twenty spaces in the window's font plus 8 pixels. It is a minimum: a longer
  // coordinate widens the pane.
  const int paneWidth = fontMetrics().horizontalAdvance(QString(20, QLatin1Char(' '))) + 8;
  xPane_ = new QLabel(this);
  yPane_ = new QLabel(this);
  for (QLabel* pane : {xPane_, yPane_}) {
    pane->setMinimumWidth(paneWidth);
    pane->setFrameShape(QFrame::StyledPanel);
    // Permanent widgets stay visible while messages come and go in the rest of the bar.
    statusBar()->addPermanentWidget(pane);
  }
  connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
    // A menu's or button's tip gone, the line says again what the next click does.
    if (!message.isEmpty()) return;
    // Showing a text sends this signal again, but with a message that is not empty, so the test
    // above ends it. toolPrompt_ keeps its text after the last window closes, hence the check for
    // an active frame.
    statusBar()->showMessage(ActiveFrame() && !toolPrompt_.isEmpty()
                                 ? toolPrompt_
                                 : Prompt(language::IdleMessageId, false));
  });
}

void CMainFrame::BuildAttributeDock() {
  attributeDock_ = new QDockWidget(this);
  attributeDock_->setObjectName(QStringLiteral("AttributeBar"));
  attributeDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  attributeDock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  addDockWidget(Qt::LeftDockWidgetArea, attributeDock_);
  // Set before visibilityChanged is connected, so applying the stored setting does not write it
  // back.
  attributeDock_->setVisible(app_.Attribute().showAttributeBar != 0);
  auto* bar = new editor::CAttributeBar(app_.Attribute(), app_.Settings(), app_.GetNotifier(),
                                        attributeDock_);
  attributeDock_->setWidget(bar);
  // The bar follows the selection of whichever document window is active.
  connect(mdi_, &QMdiArea::subWindowActivated, bar, [this, bar] {
    editor::CActionFrame* frame = ActiveFrame();
    bar->SetView(frame ? &frame->View() : nullptr);
  });
  // The dock's own close button hides it just as the menu command does.
  connect(attributeDock_, &QDockWidget::visibilityChanged, this, [this](bool) {
    // A dock also reports a change when the main window itself is hidden; that must not be stored
    // as the user's choice. Changes that already agree with the setting, as when the setting was
    // switched first, need no work either.
    if (!isVisible() || attributeDock_->isVisible() == (app_.Attribute().showAttributeBar != 0))
      return;
    if (!attributeDock_->isVisible()) {
      app_.Attribute().showAttributeBar = 0;
      settings::StoreAttribute(app_.Settings(), app_.Attribute(), app_.GetNotifier());
      UpdateCommandStates();
    }
  });
}

void CMainFrame::BuildLanguageMenu() {
  const std::vector<language::LanguageEntry> languages = language::ListLanguages();
  // The submenu closes the Option popup.
  QMenu* option = nullptr;
  // `top` counts top-level rows only, matching the positions in docPopups_. For rows File, Edit, a
  // submenu of Edit, Option, the Option popup is at 2, not 3.
  for (std::size_t i = 0, top = 0; i < PopupTable().size(); ++i) {
    const PopupRow& row = PopupTable()[i];
    if (row.parent != Popup::None) continue;
    if (row.popup == Popup::Option && top < docPopups_.size()) option = docPopups_[top];
    ++top;
  }
  // Without languages the submenu is not made and languageMenu_ stays unset, which
  // UpdateCommandStates checks for.
  if (languages.empty() || !option) return;
  option->addSeparator();
  languageMenu_ = option->addMenu(QStringLiteral("Language"));
  const int first = static_cast<int>(CommandId::LanguageFirst);
  const int last = static_cast<int>(CommandId::LanguageLast);
  // Ids are given in list order up to LanguageLast; languages beyond that range get no entry.
  for (std::size_t i = 0; i < languages.size() && first + static_cast<int>(i) <= last; ++i) {
    const int id = first + static_cast<int>(i);
    // The item's text must stay the plain display name: UpdateCommandStates compares it with the
    // current language to place the check mark.
    auto* item = new QAction(QString::fromStdString(languages[i].displayName), this);
    item->setData(id);
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, id] { ChooseLanguage(Context(), id); });
    actions_[id] = item;
    languageMenu_->addAction(item);
  }
}

void CMainFrame::ShowMenuFor(bool withDocument) {
  // Clearing takes the popups off the bar without deleting them; they belong to the main window
  // and return on the next switch.
  menuBar()->clear();
  for (QMenu* popup : withDocument ? docPopups_ : mainPopups_) menuBar()->addMenu(popup);
}

// Depends on prompts_, which Retranslate rebuilds for the current language. A missing text gives
// an empty string.
QString CMainFrame::Prompt(int commandId, bool toolTip) const {
  const language::LanguageFile language = language::LanguageFile::Current(app_.Attribute());
  const std::optional<std::string> text =
      toolTip ? language::ToolTip(prompts_, language, commandId)
              : language::StatusPrompt(prompts_, language, commandId);
  return text ? QString::fromStdString(*text) : QString();
}

void CMainFrame::Retranslate() {
  const language::LanguageFile language = language::LanguageFile::Current(app_.Attribute());
  ReportMissingLanguage(app_, language, reportedMissingLanguage_);
  prompts_ = language::PromptTable{};
  // Everything returns to English first, so an item that the new language lacks does not keep the
  // words of the previous one.
  for (const auto& [id, text] : englishTexts_) actions_[id]->setText(text);
  auto englishTitles = [](std::vector<QMenu*>& menus) {
    for (QMenu* menu : menus) menu->setTitle(menu->property("english").toString());
  };
  englishTitles(mainPopups_);
  englishTitles(docPopups_);
  englishTitles(docSubmenus_);

  auto apply = [this](const language::MenuTable& table, std::vector<QMenu*>& popups,
                      bool withDocument, const language::LanguageFile& file) {
    std::vector<language::ItemKey> items;
    for (const CommandRow& row : CommandTable()) {
      // A key of 0 marks a row without a translatable text. The bar without documents offers just
      // the rows it can show.
      if (row.textKey != 0 && (withDocument || row.menu.withoutDocument))
        items.push_back({static_cast<int>(row.id), row.textKey});
    }
    const std::optional<language::MenuTranslation> t =
        language::TranslateMenu(table, items, file, 0, prompts_);
    // Without a translation for this menu, the English texts set above remain.
    if (!t) return;
    for (const auto& popup : t->popups) {
      // Positions come from the translation, so they are checked before they index the popups.
      if (popup.position >= 0 && popup.position < static_cast<int>(popups.size()))
        popups[static_cast<std::size_t>(popup.position)]->setTitle(
            QString::fromStdString(popup.text));
    }
    for (const auto& item : t->items) {
      if (QAction* action = Action(item.commandId))
        action->setText(QString::fromStdString(item.text));
    }
    for (const auto& sub : t->submenus) {
      if (sub.popupPosition < 0 || sub.popupPosition >= static_cast<int>(popups.size())) continue;
      int index = 0;
      for (QAction* entry : popups[static_cast<std::size_t>(sub.popupPosition)]->actions()) {
        // The position counts the popup's entries from 0, separators included: after two items and
        // a separator, a submenu is at 3. An entry that is no submenu is left alone.
        if (index++ == sub.position && entry->menu())
          entry->menu()->setTitle(QString::fromStdString(sub.text));
      }
    }
  };
  // The two bars share their actions, so where both tables translate an item, the text from the
  // document menu, applied last, wins.
  apply(language::MainMenuTable(), mainPopups_, false, language);
  apply(language::DocumentMenuTable(), docPopups_, true, language);

  // Tips come after the texts, because the fallback tool tip is taken from the translated menu
  // text. This loop also reaches the language and recent items.
  for (const auto& [id, action] : actions_) {
    const QString status = Prompt(id, false);
    const QString tip = Prompt(id, true);
    action->setStatusTip(status);
    action->setToolTip(tip.isEmpty() ? PlainText(*action) : tip);
  }
  // Resetting the texts also overwrote the first recent entry, so the file names are put back
  // here.
  UpdateRecentMenu(Context());
  statusBar()->showMessage(Prompt(language::IdleMessageId, false));
  const QString dockTitle =
      QString::fromStdString(language::LookUpText(app_.Attribute(), "Messagebox", 1003));
  attributeDock_->setWindowTitle(dockTitle.isEmpty() ? QStringLiteral("Attribute") : dockTitle);
  for (editor::CActionFrame* frame : Frames()) frame->update();
  for (editor::CActionFrame* frame : Frames()) frame->View().update();
}

void CMainFrame::UpdateCommandStates() {
  const CommandContext context = Context();
  for (const CommandRow& row : CommandTable()) {
    QAction* action = Action(row.id);
    if (row.id == CommandId::RecentFile || !action) continue;  // the list keeps its own
    action->setEnabled(IsCommandEnabled(row, context));
    // setChecked does not emit triggered, so no command runs. It also corrects the mark that Qt
    // flips by itself when a checkable action is clicked.
    if (row.checked) action->setChecked(IsCommandChecked(row, context));
  }
  if (languageMenu_) {
    for (QAction* item : languageMenu_->actions())
      item->setChecked(language::IsCurrentLanguage(app_.Attribute(), item->text().toStdString()));
  }
  if (windowMenu_) ListDocumentWindows(Context(), *windowMenu_);
}

editor::CActionFrame* CMainFrame::ActiveFrame() const {
  QMdiSubWindow* sub = mdi_->activeSubWindow();
  // Qt may report no active window although documents are open. The last in the list then stands
  // in, so that commands still have a document.
  if (!sub && !mdi_->subWindowList().isEmpty()) sub = mdi_->subWindowList().back();
  return sub ? dynamic_cast<editor::CActionFrame*>(sub->widget()) : nullptr;
}

std::vector<editor::CActionFrame*> CMainFrame::Frames() const {
  std::vector<editor::CActionFrame*> frames;
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    if (auto* frame = dynamic_cast<editor::CActionFrame*>(sub->widget())) frames.push_back(frame);
  }
  return frames;
}

QString CMainFrame::StatusText() const {
  return statusBar()->currentMessage();
}

QStatusBar& CMainFrame::StatusLine() {
  return *statusBar();
}

// The caption names the active document, as the title bar of its window would.
void CMainFrame::ShowCaptionFor(const QMdiSubWindow* sub) {
  setWindowTitle(sub ? QStringLiteral("Velta Master - %1").arg(sub->windowTitle())
                     : QStringLiteral("Velta Master"));
}

// Needed after a window's title changes, since that sends no activation signal. With no active
// frame the caption stays as it is.
void CMainFrame::UpdateCaption() {
  const editor::CActionFrame* active = ActiveFrame();
  for (const QMdiSubWindow* sub : mdi_->subWindowList()) {
    if (active && sub->widget() == active) ShowCaptionFor(sub);
  }
}

QString CMainFrame::PositionText(int pane) const {
  // Pane 1 is x; any other number gives y.
  return (pane == 1 ? xPane_ : yPane_)->text();
}

editor::CActionFrame* CMainFrame::AddDocumentWindow(std::unique_ptr<editor::CActionFrame> owned,
                                                    const QString& title) {
  // The plain pointer is taken before release() empties `owned`; it stays usable because the
  // window then owns the frame.
  editor::CActionFrame* frame = owned.get();
  frame->onCursorPosition = [this](model::FPoint world) {
    xPane_->setText(QString::asprintf("%.4f", static_cast<double>(world.x)));
    yPane_->setText(QString::asprintf("%.4f", static_cast<double>(world.y)));
  };
  frame->onStatusText = [this](const QString& text) {
    // Kept so that the status bar can show the prompt again once a menu tip has gone.
    toolPrompt_ = text;
    statusBar()->showMessage(text);
  };
  frame->View().onContextMenu = [this](QPoint global) { ShowViewContextMenu(Context(), global); };
  frame->View().onToolsChanged = [this] { stateWatch_->Schedule(); };
  stateWatch_->Watch(frame->Document());
  QMdiSubWindow* sub = mdi_->addSubWindow(owned.release());  // the area owns its windows
  // Closing then destroys the window, not just hides it, and the frame and its document go with
  // it.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The title is set before activation, because the activation handler copies it into the caption.
  sub->setWindowTitle(title);
  sub->installEventFilter(this);
  sub->showMaximized();
  mdi_->setActiveSubWindow(sub);
  ShowMenuFor(true);
  // Fitted after maximising, so that the final size counts.
  frame->View().FitPage();
  frame->View().ShowIdlePrompt();
  UpdateCommandStates();
  return frame;
}

// Watches the document windows only: the question whether to save is asked here and
// nowhere else.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees the close event before the window does, so a refusal comes before anything is
  // torn down.
  if (event->type() == QEvent::Close) {
    if (auto* sub = dynamic_cast<QMdiSubWindow*>(watched)) {
      if (auto* frame = dynamic_cast<editor::CActionFrame*>(sub->widget());
          frame && !CanClose(Context(), *frame)) {
        // Both lines are needed: returning true keeps the event from the window, and ignoring it
        // makes close() return false, which closeEvent relies on.
        event->ignore();
        return true;
      }
      // The last window's menu goes once the window has really gone.
      QMetaObject::invokeMethod(
          this,
          [this] {
            // The closing window is still listed while the filter runs; this queued call counts
            // the windows after the event has been handled.
            if (mdi_->subWindowList().isEmpty()) ShowMenuFor(false);
            UpdateCommandStates();
          },
          Qt::QueuedConnection);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    // Each close() passes through the filter and may ask its question. The first refusal keeps the
    // program open, but windows closed before it stay closed: with three documents, Cancel at the
    // second leaves the second and third.
    if (!sub->close()) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  // Any list of URLs is accepted at this stage; OpenDropped later passes over those that are not
  // local files.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  OpenDropped(Context(), event->mimeData()->urls());
  event->acceptProposedAction();
}

void CMainFrame::RunCommand(CommandId id) {
  RunCommand(static_cast<int>(id));
}

void CMainFrame::RunCommand(int id) {
  // The ranges are tested before the table, because the first recent id also has a row there. An
  // id found nowhere runs nothing and just refreshes the states.
  if (IsRecentId(id)) {
    OpenRecent(Context(), id - FirstRecentId);
  } else if (IsLanguageId(id)) {
    ChooseLanguage(Context(), id);
  } else if (const CommandRow* row = FindCommand(id)) {
    // A disabled command does nothing, however it was reached.
    CommandContext context = Context();
    if (IsCommandEnabled(*row, context)) row->handler(context);
  }
  // The handler may have opened or closed windows, so the states are worked out from a new
  // context, not the one it was given.
  UpdateCommandStates();
}

}  // namespace kerf::shell

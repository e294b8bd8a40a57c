// The main window; see main_frame.h.
#include "shell/app/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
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
#include "editor/doc_setting_dialog.h"
#include "editor/grid_setting_dialog.h"
#include "language/language.h"
#include "model/program_folder.h"
#include "shell/app/about_dialog.h"
#include "shell/app/context_menu.h"
#include "shell/app/design_app.h"
#include "shell/app/toolbar_icons.h"

namespace kerf::shell {

namespace {

constexpr const char* DocumentBaseName = "Velta";
constexpr const char* ProfileKey = "Velta Master";
constexpr int FirstRecentId = static_cast<int>(CommandId::RecentFile);

bool IsRecentId(int id) {
  return id >= FirstRecentId && id < FirstRecentId + RecentFileCount;
}

bool IsLanguageId(int id) {
  return id >= static_cast<int>(CommandId::LanguageFirst) &&
         id <= static_cast<int>(CommandId::LanguageLast);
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
  QStringList patterns;
  for (const char* extension : extensions) patterns.append(AnyCasePattern(extension));
  return QStringLiteral("%1 (%2)").arg(QLatin1String(name), patterns.join(QLatin1Char(' ')));
}

// An action's text without "&" and without the key shown after a tab: the tool tip
// where the language file gives none.
QString PlainText(const QAction& action) {
  return QString(action.text()).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
}

// Brings command states up to date after each click or key anywhere in the window, so
// toolbar buttons never offer an Undo that is not there. It only watches; a separate
// object keeps it apart from the close check of the document windows, which must run
// once per close.
class StateRefresher : public QObject {
 public:
  explicit StateRefresher(CMainFrame& frame) : QObject(&frame), frame_(frame) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease) {
      if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == &frame_) {
        QMetaObject::invokeMethod(
            &frame_, [this] { frame_.UpdateCommandStates(); }, Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  CMainFrame& frame_;
};

QSettings Profile() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, ProfileKey, ProfileKey);
}

}  // namespace

QStringList FileDialogFilters(FileDialogKind kind) {
  const QString vlw = NameFilter("Velta Master Files(*.vlw)", {"vlw"});
  const QString all = NameFilter("All Supported Files", {"vlw", "dxf", "plt", "svg"});
  const QString dxf = NameFilter("DXF Files(*.dxf)", {"dxf"});
  const QString plt = NameFilter("HPGL Files(*.plt)", {"plt"});
  const QString svg = NameFilter("SVG Files(*.svg)", {"svg"});
  switch (kind) {
    case FileDialogKind::Open:
      return {all, vlw, dxf, plt, svg};
    case FileDialogKind::Sample:
      // Documents first, as always; the shipped samples include a DXF logo, which the
      // other filters let the user reach from the same dialog.
      return {vlw, all, dxf, plt, svg};
    case FileDialogKind::Import:
    case FileDialogKind::Export:
      return {svg};
    case FileDialogKind::Save:
      break;
  }
  return {vlw};
}

CMainFrame::CMainFrame(CDesignApp& app) : app_(app), printer_(std::make_unique<QPrinter>()) {
  setWindowTitle(QStringLiteral("Velta Master"));
  mdi_ = new QMdiArea(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    // The caption names the active document, as the title bar of its window would.
    setWindowTitle(sub ? QStringLiteral("Velta Master - %1").arg(sub->windowTitle())
                       : QStringLiteral("Velta Master"));
    ShowMenuFor(!mdi_->subWindowList().isEmpty());
    UpdateCommandStates();
  });
  BuildMenus();
  BuildToolbars();
  BuildStatusBar();
  BuildAttributeDock();
  BuildLanguageMenu();
  ShowMenuFor(false);
  UpdateRecentMenu();
  Retranslate();
  UpdateCommandStates();
  setAcceptDrops(true);
  stateRefresher_ = new StateRefresher(*this);
  qApp->installEventFilter(stateRefresher_);

  chooseFile = [this](FileDialogKind kind) {
    QFileDialog dialog(this);
    dialog.setNameFilters(FileDialogFilters(kind));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (kind == FileDialogKind::Sample)
      dialog.setDirectory(QString::fromStdString(DataPath("/Sample")));
    if (kind == FileDialogKind::Save || kind == FileDialogKind::Export) {
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setDefaultSuffix(kind == FileDialogKind::Save ? QStringLiteral("vlw")
                                                           : QStringLiteral("svg"));
    } else {
      dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().front();
  };
  askSaveChanges = [this](const QString& title) {
    return static_cast<int>(QMessageBox::question(
        this, windowTitle(), tr("Save changes to %1?").arg(title),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes));
  };
}

CMainFrame::~CMainFrame() {
  delete stateRefresher_;  // no state updates while the window comes down
  // Document windows go before the application's services they use.
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    sub->removeEventFilter(this);
    delete sub;
  }
}

CommandContext CMainFrame::Context() {
  return CommandContext{*this, ActiveFrame()};
}

QAction* CMainFrame::MakeAction(const CommandRow& row) {
  const int id = static_cast<int>(row.id);
  if (QAction* existing = Action(id)) return existing;
  const QString text = QString::fromUtf8(row.text);
  auto* action = new QAction(text, this);
  action->setData(id);
  if (*row.keys) action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(row.keys)));
  action->setCheckable(row.checked != nullptr);
  if (row.icon != ToolbarPicture::None) action->setIcon(ToolbarIcon(row.icon));
  connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  addAction(action);  // accelerators work whichever menu is shown
  actions_[id] = action;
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

QMenu* CMainFrame::WindowMenu() const {
  return windowMenu_;
}

void CMainFrame::BuildMenus() {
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
    const auto last = lastGroup.find(menu);
    if (last != lastGroup.end() && last->second != group) menu->addSeparator();
    lastGroup[menu] = group;
  };
  for (const PopupRow& popupRow : PopupTable()) {
    if (!withDocument && !popupRow.withoutDocument) continue;
    auto* menu = new QMenu(QString::fromUtf8(popupRow.title), this);
    menu->setProperty("english", menu->title());
    menus[popupRow.popup] = menu;
    if (popupRow.parent == Popup::None) {
      popups.push_back(menu);
      connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
      if (popupRow.popup == Popup::Window && withDocument) {
        windowMenu_ = menu;
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateWindowList(); });
      }
    } else if (withDocument) {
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
      addSeparatorFor(parent, popupRow->group);
      parent->addMenu(menu);
    }
    addSeparatorFor(menu, row.menu.group);
    if (row.id == CommandId::RecentFile) {
      for (int i = 0; i < RecentFileCount; ++i) {
        QAction* item = Action(FirstRecentId + i);
        if (!item) {
          item = new QAction(QString::fromUtf8(row.text), this);
          item->setData(FirstRecentId + i);
          connect(item, &QAction::triggered, this, [this, i] { OpenRecent(i); });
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
    std::sort(rows.begin(), rows.end(), [](const CommandRow* a, const CommandRow* b) {
      return a->toolbar.slot < b->toolbar.slot;
    });
    int lastSlot = 0;
    for (const CommandRow* row : rows) {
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
  const int paneWidth = fontMetrics().horizontalAdvance(QString(20, QLatin1Char(' '))) + 8;
  xPane_ = new QLabel(this);
  yPane_ = new QLabel(this);
  for (QLabel* pane : {xPane_, yPane_}) {
    pane->setMinimumWidth(paneWidth);
    pane->setFrameShape(QFrame::StyledPanel);
    statusBar()->addPermanentWidget(pane);
  }
  connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
    if (message.isEmpty()) statusBar()->showMessage(Prompt(language::IdleMessageId, false));
  });
}

void CMainFrame::BuildAttributeDock() {
  attributeDock_ = new QDockWidget(this);
  attributeDock_->setObjectName(QStringLiteral("AttributeBar"));
  attributeDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  attributeDock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  addDockWidget(Qt::LeftDockWidgetArea, attributeDock_);
  attributeDock_->setVisible(app_.Attribute().showAttributeBar != 0);
  auto* bar = new editor::CAttributeBar(app_.Attribute(), app_.GetNotifier(), attributeDock_);
  attributeDock_->setWidget(bar);
  // The bar follows the selection of whichever document window is active.
  connect(mdi_, &QMdiArea::subWindowActivated, bar, [this, bar] {
    editor::CActionFrame* frame = ActiveFrame();
    bar->SetView(frame ? &frame->View() : nullptr);
  });
  // The dock's own close button hides it just as the menu command does.
  connect(attributeDock_, &QDockWidget::visibilityChanged, this, [this](bool) {
    if (!isVisible() || attributeDock_->isVisible() == (app_.Attribute().showAttributeBar != 0))
      return;
    if (!attributeDock_->isVisible()) {
      app_.Attribute().showAttributeBar = 0;
      app_.Attribute().Save(app_.GetNotifier());
      UpdateCommandStates();
    }
  });
}

void CMainFrame::ToggleAttributeBar() {
  const bool show = app_.Attribute().showAttributeBar == 0;
  app_.Attribute().showAttributeBar = show ? 1 : 0;
  attributeDock_->setVisible(show);
  if (editor::CActionFrame* frame = ActiveFrame()) frame->View().ZoomAll();
  app_.Attribute().Save(app_.GetNotifier());
}

bool CMainFrame::ToolbarsVisible() const {
  return !commonBar_->isHidden();
}

void CMainFrame::ShowToolbars(bool show) {
  commonBar_->setVisible(show);
  drawBar_->setVisible(show);
}

bool CMainFrame::StatusBarVisible() const {
  return !statusBar()->isHidden();
}

void CMainFrame::ShowStatusBar(bool show) {
  statusBar()->setVisible(show);
}

void CMainFrame::BuildLanguageMenu() {
  const std::vector<language::LanguageEntry> languages = language::ListLanguages();
  // The submenu closes the Option popup.
  QMenu* option = nullptr;
  for (std::size_t i = 0, top = 0; i < PopupTable().size(); ++i) {
    const PopupRow& row = PopupTable()[i];
    if (row.parent != Popup::None) continue;
    if (row.popup == Popup::Option && top < docPopups_.size()) option = docPopups_[top];
    ++top;
  }
  if (languages.empty() || !option) return;
  option->addSeparator();
  languageMenu_ = option->addMenu(QStringLiteral("Language"));
  const int first = static_cast<int>(CommandId::LanguageFirst);
  const int last = static_cast<int>(CommandId::LanguageLast);
  for (std::size_t i = 0; i < languages.size() && first + static_cast<int>(i) <= last; ++i) {
    const int id = first + static_cast<int>(i);
    auto* item = new QAction(QString::fromStdString(languages[i].displayName), this);
    item->setData(id);
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, item] { ChooseLanguageItem(item); });
    actions_[id] = item;
    languageMenu_->addAction(item);
  }
}

void CMainFrame::ShowMenuFor(bool withDocument) {
  withDocumentMenu_ = withDocument;
  menuBar()->clear();
  for (QMenu* popup : withDocument ? docPopups_ : mainPopups_) menuBar()->addMenu(popup);
}

QString CMainFrame::Prompt(int commandId, bool toolTip) const {
  const language::LanguageFile language = language::LanguageFile::Current(app_.Attribute());
  const std::optional<std::string> text =
      toolTip ? language::ToolTip(prompts_, language, commandId)
              : language::StatusPrompt(prompts_, language, commandId);
  return text ? QString::fromStdString(*text) : QString();
}

void CMainFrame::Retranslate() {
  const language::LanguageFile language = language::LanguageFile::Current(app_.Attribute());
  ReportMissingLanguage(language);
  prompts_ = language::PromptTable{};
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
      if (row.textKey != 0 && (withDocument || row.menu.withoutDocument))
        items.push_back({static_cast<int>(row.id), row.textKey});
    }
    const std::optional<language::MenuTranslation> t =
        language::TranslateMenu(table, items, file, 0, prompts_);
    if (!t) return;
    for (const auto& popup : t->popups) {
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
        if (index++ == sub.position && entry->menu())
          entry->menu()->setTitle(QString::fromStdString(sub.text));
      }
    }
  };
  apply(language::MainMenuTable(), mainPopups_, false, language);
  apply(language::DocumentMenuTable(), docPopups_, true, language);

  for (const auto& [id, action] : actions_) {
    const QString status = Prompt(id, false);
    const QString tip = Prompt(id, true);
    action->setStatusTip(status);
    action->setToolTip(tip.isEmpty() ? PlainText(*action) : tip);
  }
  UpdateRecentMenu();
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
    if (row.checked) action->setChecked(IsCommandChecked(row, context));
  }
  if (languageMenu_) {
    for (QAction* item : languageMenu_->actions())
      item->setChecked(language::IsCurrentLanguage(app_.Attribute(), item->text().toStdString()));
  }
  UpdateWindowList();
}

// The Window popup ends with the open documents, the active one checked; choosing one
// brings it forward.
void CMainFrame::UpdateWindowList() {
  if (!windowMenu_) return;
  for (QAction* item : windowItems_) {
    windowMenu_->removeAction(item);
    item->deleteLater();
  }
  windowItems_.clear();
  const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
  if (windows.isEmpty()) return;
  windowItems_.push_back(windowMenu_->addSeparator());
  QMdiSubWindow* active = mdi_->activeSubWindow();
  for (int i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* sub = windows[i];
    const QString text =
        i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(sub->windowTitle()) : sub->windowTitle();
    QAction* item = windowMenu_->addAction(text);
    item->setCheckable(true);
    item->setChecked(sub == active);
    connect(item, &QAction::triggered, this, [this, sub] {
      if (mdi_->subWindowList().contains(sub)) mdi_->setActiveSubWindow(sub);
    });
    windowItems_.push_back(item);
  }
}

QStringList CMainFrame::RecentFiles() const {
  QSettings profile = Profile();
  QStringList list;
  for (int i = 1; i <= RecentFileCount; ++i) {
    const QString path = profile.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
    if (!path.isEmpty()) list.append(path);
  }
  return list;
}

void CMainFrame::AddRecent(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList list = RecentFiles();
  list.removeAll(absolute);
  list.prepend(absolute);
  while (list.size() > RecentFileCount) list.removeLast();
  QSettings profile = Profile();
  profile.remove(QStringLiteral("Recent File List"));
  for (int i = 0; i < list.size(); ++i)
    profile.setValue(QStringLiteral("Recent File List/File%1").arg(i + 1), list[i]);
  profile.sync();
  UpdateRecentMenu();
}

void CMainFrame::UpdateRecentMenu() {
  const QStringList list = RecentFiles();
  for (int i = 0; i < RecentFileCount; ++i) {
    QAction* action = Action(FirstRecentId + i);
    if (!action) continue;
    if (i < list.size()) {
      action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(list[i]));
      action->setVisible(true);
      action->setEnabled(true);
    } else {
      action->setVisible(i == 0 && list.isEmpty());
      action->setEnabled(false);
      if (i == 0) action->setText(englishTexts_[FirstRecentId]);
    }
  }
  if (list.isEmpty()) {
    const language::LanguageFile language = language::LanguageFile::Current(app_.Attribute());
    if (language.Exists())
      Action(FirstRecentId)
          ->setText(
              QString::fromStdString(language.Text("String", FindCommand(FirstRecentId)->textKey)));
  }
}

editor::CActionFrame* CMainFrame::ActiveFrame() const {
  QMdiSubWindow* sub = mdi_->activeSubWindow();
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

QString CMainFrame::PositionText(int pane) const {
  return (pane == 1 ? xPane_ : yPane_)->text();
}

editor::CActionFrame* CMainFrame::AddFrame(std::unique_ptr<editor::CActionFrame> owned,
                                           const QString& title) {
  editor::CActionFrame* frame = owned.get();
  frame->onCursorPosition = [this](model::FPoint world) {
    xPane_->setText(QString::asprintf("%.4f", static_cast<double>(world.x)));
    yPane_->setText(QString::asprintf("%.4f", static_cast<double>(world.y)));
  };
  frame->onStatusText = [this](const QString& text) { statusBar()->showMessage(text); };
  frame->View().onContextMenu = [this](QPoint global) { ShowViewContextMenu(*this, global); };
  QMdiSubWindow* sub = mdi_->addSubWindow(owned.release());  // the area owns its windows
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowTitle(title);
  sub->installEventFilter(this);
  sub->showMaximized();
  mdi_->setActiveSubWindow(sub);
  ShowMenuFor(true);
  frame->View().FitPage();
  UpdateCommandStates();
  return frame;
}

editor::CActionFrame* CMainFrame::NewDocument(const document::PageBlock* page) {
  auto doc = std::make_unique<document::CCutDoc>(app_.GetNotifier(), app_.Services());
  doc->OnNewDocument();
  if (page) doc->SetPage(*page);
  const QString title =
      QStringLiteral("%1%2").arg(QLatin1String(DocumentBaseName)).arg(++untitledCount_);
  return AddFrame(std::make_unique<editor::CActionFrame>(std::move(doc), app_.Attribute()), title);
}

QMdiSubWindow* CMainFrame::FindOpen(const QString& path) const {
  const QString wanted = QFileInfo(path).canonicalFilePath();
  if (wanted.isEmpty()) return nullptr;  // not there: nothing open can be it
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    const auto* frame = dynamic_cast<editor::CActionFrame*>(sub->widget());
    if (!frame) continue;
    const QString own = QString::fromStdString(frame->Document().GetPathName());
    if (!own.isEmpty() && QFileInfo(own).canonicalFilePath() == wanted) return sub;
  }
  return nullptr;
}

editor::CActionFrame* CMainFrame::OpenDocument(const QString& path) {
  // A second copy of an open file would let two windows save over each other.
  if (QMdiSubWindow* open = FindOpen(path)) {
    mdi_->setActiveSubWindow(open);
    AddRecent(path);
    UpdateCommandStates();
    return dynamic_cast<editor::CActionFrame*>(open->widget());
  }
  auto doc = std::make_unique<document::CCutDoc>(app_.GetNotifier(), app_.Services());
  if (!doc->OnOpenDocument(path.toStdString())) return nullptr;
  AddRecent(path);
  editor::CActionFrame* frame =
      AddFrame(std::make_unique<editor::CActionFrame>(std::move(doc), app_.Attribute()),
               QFileInfo(path).fileName());
  FitActive();
  return frame;
}

editor::CActionFrame* CMainFrame::ShowRecovered(std::unique_ptr<document::CCutDoc> doc,
                                                const QString& title) {
  editor::CActionFrame* frame =
      AddFrame(std::make_unique<editor::CActionFrame>(std::move(doc), app_.Attribute()), title);
  FitActive();
  return frame;
}

void CMainFrame::NewFromStoredPaper() {
  const std::optional<document::PageBlock> page = app_.CurrentPageRecord();
  NewDocument(page ? &*page : nullptr);
  showMaximized();
}

void CMainFrame::OpenChosen(FileDialogKind kind) {
  const QString path = chooseFile(kind);
  // A new window comes maximised and fitted; one brought forward keeps its view.
  if (!path.isEmpty()) OpenDocument(path);
}

void CMainFrame::CloseActive() {
  if (QMdiSubWindow* sub = mdi_->activeSubWindow()) sub->close();
}

void CMainFrame::FitActive() {
  if (QMdiSubWindow* sub = mdi_->activeSubWindow()) sub->showMaximized();
  if (editor::CActionFrame* frame = ActiveFrame()) frame->View().FitPage();
}

bool CMainFrame::SaveDocument(editor::CActionFrame& frame, bool saveAs) {
  document::CCutDoc& doc = frame.Document();
  QString path = saveAs ? QString() : QString::fromStdString(doc.QuickSavePath());
  if (path.isEmpty()) {
    path = chooseFile(FileDialogKind::Save);
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".vlw");
  }
  if (!doc.DoSave(path.toStdString())) return false;
  if (onSaved) onSaved(frame);
  AddRecent(path);
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    if (sub->widget() == &frame) sub->setWindowTitle(QFileInfo(path).fileName());
  }
  if (ActiveFrame() == &frame) {
    setWindowTitle(QStringLiteral("Velta Master - %1").arg(QFileInfo(path).fileName()));
  }
  return true;
}

bool CMainFrame::CanClose(editor::CActionFrame& frame) {
  if (!frame.Document().IsModified()) return true;
  QString title;
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (sub->widget() == &frame) title = sub->windowTitle();
  switch (askSaveChanges(title)) {
    case QMessageBox::Yes:
      return SaveDocument(frame, false);
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

// Watches the document windows only: the question whether to save is asked here and
// nowhere else.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close) {
    if (auto* sub = dynamic_cast<QMdiSubWindow*>(watched)) {
      if (auto* frame = dynamic_cast<editor::CActionFrame*>(sub->widget());
          frame && !CanClose(*frame)) {
        event->ignore();
        return true;
      }
      // The last window's menu goes once the window has really gone.
      QMetaObject::invokeMethod(
          this,
          [this] {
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
    if (!sub->close()) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  OpenDropped(event->mimeData()->urls());
  event->acceptProposedAction();
}

void CMainFrame::OpenDropped(const QList<QUrl>& urls) {
  bool opened = false;
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) opened = OpenDocument(url.toLocalFile()) != nullptr || opened;
  }
  if (opened) FitActive();
}

void CMainFrame::OpenRecent(int index) {
  const QStringList list = RecentFiles();
  if (index < 0 || index >= list.size()) return;
  const QString path = list[index];
  if (QFileInfo::exists(path)) {
    OpenDocument(path);
    return;
  }
  app_.GetNotifier().Warning((path + QStringLiteral("\nnot exist or be removed")).toStdString());
  QStringList rest = list;
  rest.removeAt(index);
  QSettings profile = Profile();
  profile.remove(QStringLiteral("Recent File List"));
  for (int i = 0; i < rest.size(); ++i)
    profile.setValue(QStringLiteral("Recent File List/File%1").arg(i + 1), rest[i]);
  profile.sync();
  UpdateRecentMenu();
}

// A language file deleted while the program runs: said once per file, and the menus fall
// back to their English texts, so that the program stays usable.
void CMainFrame::ReportMissingLanguage(const language::LanguageFile& language) {
  if (language.FileName().empty() || language.Exists()) {
    reportedMissingLanguage_.clear();
    return;
  }
  if (reportedMissingLanguage_ == language.FileName()) return;
  reportedMissingLanguage_ = language.FileName();
  app_.GetNotifier().Warning("The language file " + language.FileName() +
                             " is missing; the menus are shown in English.");
}

void CMainFrame::ChooseLanguageItem(QAction* item) {
  if (!item) return;
  if (!language::ChooseLanguage(app_.Attribute(), item->text().toStdString(), app_.GetNotifier())) {
    // Listed when the menu was built, deleted since.
    app_.GetNotifier().Warning("The language file of " + item->text().toStdString() +
                               " is no longer there; the language stays as it was.");
    return;
  }
  Retranslate();
  UpdateCommandStates();
}

void CMainFrame::PrintActive(bool preview) {
  editor::CActionFrame* frame = ActiveFrame();
  if (!frame) return;
  editor::CCutView& view = frame->View();
  if (preview) {
    QPrintPreviewDialog dialog(printer_.get(), this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&view](QPrinter* printer) { view.Print(*printer, true); });
    dialog.exec();
    return;
  }
  QPrintDialog dialog(printer_.get(), this);
  if (dialog.exec() == QDialog::Accepted) view.Print(*printer_);
}

void CMainFrame::DocumentSetting() {
  editor::CActionFrame* frame = ActiveFrame();
  if (!frame) return;
  editor::DocSettingDialog dialog(app_.Attribute(), app_.GetNotifier(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.ApplyTo(frame->Document());
  frame->View().FitPage();
}

void CMainFrame::NewWithDialog() {
  editor::DocSettingDialog dialog(app_.Attribute(), app_.GetNotifier(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const document::PageBlock page = dialog.SelectedPaper();
  NewDocument(&page);
}

void CMainFrame::GridSetting() {
  editor::GridSettingDialog dialog(app_.Attribute(), app_.GetNotifier(), this);
  if (dialog.exec() == QDialog::Accepted) RepaintViews();
}

void CMainFrame::TileWindows(Qt::Orientation orientation) {
  const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
  if (windows.isEmpty()) return;
  const QRect area = mdi_->viewport()->rect();
  const int n = static_cast<int>(windows.size());
  for (int i = 0; i < n; ++i) {
    windows[i]->showNormal();
    if (orientation == Qt::Horizontal) {
      const int h = area.height() / n;
      windows[i]->setGeometry(0, i * h, area.width(), h);
    } else {
      const int w = area.width() / n;
      windows[i]->setGeometry(i * w, 0, w, area.height());
    }
  }
}

void CMainFrame::PrintSetup() {
  QPageSetupDialog dialog(printer_.get(), this);
  dialog.exec();
}

void CMainFrame::OpenHelp() {
  QDesktopServices::openUrl(
      QUrl::fromLocalFile(QString::fromStdString(DataPath("/Help/index.html"))));
}

void CMainFrame::ShowAbout() {
  AboutDialog about(app_.Attribute(), this);
  about.exec();
}

void CMainFrame::RepaintViews() {
  for (editor::CActionFrame* frame : Frames()) frame->View().update();
}

void CMainFrame::RunCommand(CommandId id) {
  RunCommand(static_cast<int>(id));
}

void CMainFrame::RunCommand(int id) {
  if (IsRecentId(id)) {
    OpenRecent(id - FirstRecentId);
  } else if (IsLanguageId(id)) {
    ChooseLanguageItem(Action(id));
  } else if (const CommandRow* row = FindCommand(id)) {
    // A disabled command does nothing, however it was reached.
    CommandContext context = Context();
    if (IsCommandEnabled(*row, context)) row->handler(context);
  }
  UpdateCommandStates();
}

}  // namespace kerf::shell

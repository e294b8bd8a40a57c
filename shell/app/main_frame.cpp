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

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/doc_setting_dialog.h"
#include "editor/grid_setting_dialog.h"
#include "language/language.h"
#include "model/program_folder.h"
#include "shell/app/about_dialog.h"
#include "shell/app/commands.h"
#include "shell/app/design_app.h"
#include "shell/app/menu_layout.h"
#include "shell/app/toolbar_icons.h"

namespace kerf::shell {

namespace {

constexpr int RecentCount = 4;
constexpr const char* DocumentBaseName = "Velta";
constexpr const char* ProfileKey = "Velta Master";

constexpr int CommonToolButtons[] = {
    CmdFileNew, CmdFileOpen, CmdFileSave,    0,       CmdUndo,      CmdRedo, 0,
    CmdEditCut, CmdEditCopy, CmdEditPaste,   0,       16004,        16001,   16002,
    16006,      0,           CmdPlotPreview, CmdPlot, CmdHelpTopics};
constexpr int DrawToolButtons[] = {32785, 32786, 32788, 32787, 32800, 32791, 32793, 32795};

// Commands this window carries out itself; the others need a registered handler.
bool IsOwnCommand(int id) {
  switch (id) {
    case CmdFileNewDirect:
    case CmdFileOpen:
    case CmdFileClose:
    case CmdFileSave:
    case CmdFileSaveAs:
    case CmdPrintSetup:
    case CmdPrint:
    case CmdPrintPreview:
    case CmdUndo:
    case CmdRedo:
    case CmdNewWindow:
    case CmdCascade:
    case CmdTileHorz:
    case CmdTileVert:
    case CmdAbout:
    case CmdExit:
    case CmdNextPane:
    case CmdPrevPane:
    case CmdToolbar:
    case CmdStatusBar:
    case CmdViewLast:
    case CmdViewNext:
    case CmdFileNew:
    case CmdDocSetting:
    case CmdViewGrid:
    case CmdSnapGrid:
    case CmdGridSetting:
    case CmdHelpTopics:
    case CmdSample:
    case CmdAttributeBar:
      return true;
    default:
      return (id >= 16000 && id <= 16099 && id != CmdPlot) ||
             (id >= CmdRecentFirst && id < CmdRecentFirst + RecentCount) ||
             (id >= CmdLanguageFirst && id <= CmdLanguageLast);
  }
}

bool NeedsDocument(int id) {
  switch (id) {
    case CmdFileClose:
    case CmdFileSave:
    case CmdFileSaveAs:
    case CmdPrint:
    case CmdPrintPreview:
    case CmdCascade:
    case CmdTileHorz:
    case CmdTileVert:
    case CmdDocSetting:
    case CmdGridSetting:
      return true;
    default:
      return id >= 16000 && id <= 16099;
  }
}

QSettings Profile() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, ProfileKey, ProfileKey);
}

}  // namespace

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
  setAcceptDrops(true);
  // Command states follow the documents: after each click or key anywhere they are
  // brought up to date, so toolbar buttons never offer an Undo that is not there.
  qApp->installEventFilter(this);

  chooseFile = [this](FileDialogKind kind) {
    const QString all = QStringLiteral(
        "All Supported Files (*.vlw *.dxf *.plt);;Velta Master Files (*.vlw);;"
        "DXF Files (*.dxf);;HPGL Files (*.plt)");
    const QString vlw = QStringLiteral("Velta Master Files (*.vlw)");
    switch (kind) {
      case FileDialogKind::Open:
        return QFileDialog::getOpenFileName(this, QString(), QString(), all);
      case FileDialogKind::Sample:
        return QFileDialog::getOpenFileName(this, QString(),
                                            QString::fromStdString(DataPath("/Sample")), vlw);
      case FileDialogKind::Save: {
        QFileDialog dialog(this, QString(), QString(), vlw);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("vlw"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
          return QString();
        return dialog.selectedFiles().front();
      }
    }
    return QString();
  };
  askSaveChanges = [this](const QString& title) {
    return static_cast<int>(QMessageBox::question(
        this, windowTitle(), tr("Save changes to %1?").arg(title),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes));
  };
}

CMainFrame::~CMainFrame() {
  qApp->removeEventFilter(this);
  // Document windows go before the application's services they use.
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    sub->removeEventFilter(this);
    delete sub;
  }
}

QAction* CMainFrame::MakeAction(int commandId, const QString& text) {
  if (QAction* existing = Action(commandId)) return existing;
  auto* action = new QAction(text, this);
  action->setData(commandId);
  connect(action, &QAction::triggered, this, [this, commandId] { RunCommand(commandId); });
  addAction(action);  // accelerators work whichever menu is shown
  actions_[commandId] = action;
  englishTexts_[commandId] = text;
  return action;
}

QAction* CMainFrame::Action(int commandId) const {
  const auto it = actions_.find(commandId);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* CMainFrame::BuildPopup(const PopupLayout& layout, std::vector<QMenu*>& submenus) {
  auto* popup = new QMenu(QString::fromUtf8(layout.title), this);
  popup->setProperty("english", popup->title());
  QMenu* target = popup;
  for (const MenuEntry& entry : layout.entries) {
    if (entry.commandId == 0) {
      target->addSeparator();
    } else if (entry.commandId == -1) {
      target = popup->addMenu(QString::fromUtf8(entry.text));
      target->setProperty("english", target->title());
      submenus.push_back(target);
    } else if (entry.commandId == -2) {
      target = popup;
    } else if (entry.commandId == CmdRecentFirst) {
      for (int i = 0; i < RecentCount; ++i) {
        target->addAction(MakeAction(CmdRecentFirst + i, QString::fromUtf8(entry.text)));
      }
    } else {
      target->addAction(MakeAction(entry.commandId, QString::fromUtf8(entry.text)));
    }
  }
  connect(popup, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
  return popup;
}

void CMainFrame::BuildMenus() {
  for (const PopupLayout& layout : MainMenuLayout())
    mainPopups_.push_back(BuildPopup(layout, mainSubmenus_));
  for (const PopupLayout& layout : DocumentMenuLayout())
    docPopups_.push_back(BuildPopup(layout, docSubmenus_));
  for (const Accelerator& key : Accelerators()) {
    QAction* action = MakeAction(key.commandId, QString());
    QList<QKeySequence> keys = action->shortcuts();
    keys.append(QKeySequence(QString::fromUtf8(key.keys)));
    action->setShortcuts(keys);
  }
  for (int id : {CmdToolbar, CmdStatusBar, CmdViewGrid, CmdSnapGrid})
    Action(id)->setCheckable(true);
}

void CMainFrame::BuildToolbars() {
  auto fill = [this](QToolBar* bar, std::span<const int> ids) {
    for (int id : ids) {
      if (id == 0) {
        bar->addSeparator();
        continue;
      }
      QAction* action = MakeAction(id, QString());
      if (action->icon().isNull()) action->setIcon(ToolbarIcon(id));
      bar->addAction(action);
    }
  };
  commonBar_ = addToolBar(QStringLiteral("Common Tool"));
  commonBar_->setObjectName(QStringLiteral("Common Tool"));
  commonBar_->setIconSize(QSize(24, 24));
  fill(commonBar_, CommonToolButtons);
  drawBar_ = new QToolBar(QStringLiteral("Draw Tool"), this);
  drawBar_->setObjectName(QStringLiteral("Draw Tool"));
  drawBar_->setIconSize(QSize(24, 24));
  fill(drawBar_, DrawToolButtons);
  addToolBar(Qt::LeftToolBarArea, drawBar_);
  Action(CmdToolbar)->setChecked(true);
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
  Action(CmdStatusBar)->setChecked(true);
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
  Action(CmdAttributeBar)->setCheckable(true);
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

void CMainFrame::BuildLanguageMenu() {
  const std::vector<language::LanguageEntry> languages = language::ListLanguages();
  if (languages.empty() || docPopups_.size() < 7) return;
  docPopups_[6]->addSeparator();
  languageMenu_ = docPopups_[6]->addMenu(QStringLiteral("Language"));
  for (std::size_t i = 0; i < languages.size() && i < language::MaxLanguageItems; ++i) {
    const int id = language::FirstLanguageCommand + static_cast<int>(i);
    QAction* item = MakeAction(id, QString::fromStdString(languages[i].displayName));
    item->setCheckable(true);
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
  prompts_ = language::PromptTable{};
  for (const auto& [id, text] : englishTexts_) {
    if (id < language::FirstLanguageCommand || id > language::LastLanguageCommand)
      actions_[id]->setText(text);
  }
  auto englishTitles = [](std::vector<QMenu*>& menus) {
    for (QMenu* menu : menus) menu->setTitle(menu->property("english").toString());
  };
  englishTitles(mainPopups_);
  englishTitles(docPopups_);
  englishTitles(docSubmenus_);

  auto apply = [this](const language::MenuTable& table, std::vector<QMenu*>& popups,
                      const language::LanguageFile& file) {
    const std::optional<language::MenuTranslation> t =
        language::TranslateMenu(table, file, 0, prompts_);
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
  apply(language::MainMenuTable(), mainPopups_, language);
  apply(language::DocumentMenuTable(), docPopups_, language);

  for (const auto& [id, action] : actions_) {
    const QString status = Prompt(id, false);
    const QString tip = Prompt(id, true);
    action->setStatusTip(status);
    action->setToolTip(
        tip.isEmpty() ? QString(action->text()).remove(QLatin1Char('&')).section('\t', 0, 0) : tip);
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
  editor::CActionFrame* frame = ActiveFrame();
  const document::CAttribute& attribute = app_.Attribute();
  for (const auto& [id, action] : actions_) {
    if (id >= CmdRecentFirst && id < CmdRecentFirst + RecentCount) continue;
    bool enabled = IsOwnCommand(id) || commandHandlers.contains(id);
    if (NeedsDocument(id) && !frame) enabled = false;
    action->setEnabled(enabled);
  }
  const bool undo = frame && frame->Document().CanEditUndo();
  Action(CmdUndo)->setEnabled(undo || (commandHandlers.contains(CmdUndo) && frame));
  Action(CmdRedo)->setEnabled(frame && frame->Document().CanEditRedo());
  Action(CmdViewLast)->setEnabled(frame && frame->Document().CanViewLast());
  Action(CmdViewNext)->setEnabled(frame && frame->Document().CanViewNext());
  Action(CmdViewGrid)->setChecked(attribute.viewGrid != 0);
  Action(CmdAttributeBar)->setChecked(attribute.showAttributeBar != 0);
  Action(CmdSnapGrid)->setChecked(attribute.snapGrid != 0);
  Action(CmdToolbar)->setChecked(commonBar_->isVisible() || isHidden());
  if (languageMenu_) {
    for (QAction* item : languageMenu_->actions())
      item->setChecked(language::IsCurrentLanguage(attribute, item->text().toStdString()));
  }
}

QStringList CMainFrame::RecentFiles() const {
  QSettings profile = Profile();
  QStringList list;
  for (int i = 1; i <= RecentCount; ++i) {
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
  while (list.size() > RecentCount) list.removeLast();
  QSettings profile = Profile();
  profile.remove(QStringLiteral("Recent File List"));
  for (int i = 0; i < list.size(); ++i)
    profile.setValue(QStringLiteral("Recent File List/File%1").arg(i + 1), list[i]);
  profile.sync();
  UpdateRecentMenu();
}

void CMainFrame::UpdateRecentMenu() {
  const QStringList list = RecentFiles();
  for (int i = 0; i < RecentCount; ++i) {
    QAction* action = Action(CmdRecentFirst + i);
    if (!action) continue;
    if (i < list.size()) {
      action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(list[i]));
      action->setVisible(true);
      action->setEnabled(true);
    } else {
      action->setVisible(i == 0 && list.isEmpty());
      action->setEnabled(false);
      if (i == 0) action->setText(englishTexts_[CmdRecentFirst]);
    }
  }
  if (list.isEmpty()) {
    const language::LanguageFile language = language::LanguageFile::Current(app_.Attribute());
    if (language.Exists())
      Action(CmdRecentFirst)->setText(QString::fromStdString(language.Text("String", 1008)));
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

editor::CActionFrame* CMainFrame::OpenDocument(const QString& path) {
  auto doc = std::make_unique<document::CCutDoc>(app_.GetNotifier(), app_.Services());
  if (!doc->OnOpenDocument(path.toStdString())) return nullptr;
  AddRecent(path);
  editor::CActionFrame* frame =
      AddFrame(std::make_unique<editor::CActionFrame>(std::move(doc), app_.Attribute()),
               QFileInfo(path).fileName());
  FitActive();
  return frame;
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

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease) {
    if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
      QMetaObject::invokeMethod(
          this, [this] { UpdateCommandStates(); }, Qt::QueuedConnection);
    }
  }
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
    if (OpenDocument(path)) FitActive();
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

void CMainFrame::ChooseLanguageItem(QAction* item) {
  if (!item) return;
  if (!language::ChooseLanguage(app_.Attribute(), item->text().toStdString(), app_.GetNotifier()))
    return;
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
  if (dialog.exec() == QDialog::Accepted) {
    for (editor::CActionFrame* frame : Frames()) frame->View().update();
  }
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

void CMainFrame::RunCommand(int id) {
  editor::CActionFrame* frame = ActiveFrame();
  if (id >= 16000 && id <= 16099 && id != CmdPlot) {
    if (frame) frame->View().RunViewCommand(id);
  } else if (id >= CmdRecentFirst && id < CmdRecentFirst + RecentCount) {
    OpenRecent(id - CmdRecentFirst);
  } else if (id >= CmdLanguageFirst && id <= CmdLanguageLast) {
    ChooseLanguageItem(Action(id));
  } else {
    switch (id) {
      case CmdFileNewDirect: {
        const std::optional<document::PageBlock> page = app_.CurrentPageRecord();
        NewDocument(page ? &*page : nullptr);
        showMaximized();
        break;
      }
      case CmdFileNew:
      case CmdNewWindow:
        NewWithDialog();
        break;
      case CmdFileOpen:
      case CmdSample: {
        const QString path =
            chooseFile(id == CmdSample ? FileDialogKind::Sample : FileDialogKind::Open);
        if (!path.isEmpty() && OpenDocument(path)) FitActive();
        break;
      }
      case CmdFileClose:
        if (QMdiSubWindow* sub = mdi_->activeSubWindow()) sub->close();
        break;
      case CmdFileSave:
      case CmdFileSaveAs:
        if (frame) SaveDocument(*frame, id == CmdFileSaveAs);
        break;
      case CmdPrintSetup: {
        QPageSetupDialog dialog(printer_.get(), this);
        dialog.exec();
        break;
      }
      case CmdPrint:
        PrintActive(false);
        break;
      case CmdPrintPreview:
        PrintActive(true);
        break;
      case CmdViewLast:
      case CmdViewNext:
        if (frame)
          frame->Document().RunCommand(id == CmdViewLast ? document::CommandViewLast
                                                         : document::CommandViewNext);
        break;
      case CmdCascade:
        mdi_->cascadeSubWindows();
        break;
      case CmdTileHorz:
        TileWindows(Qt::Horizontal);
        break;
      case CmdTileVert:
        TileWindows(Qt::Vertical);
        break;
      case CmdAbout: {
        AboutDialog about(app_.Attribute(), this);
        about.exec();
        break;
      }
      case CmdExit:
        close();
        break;
      case CmdNextPane:
        mdi_->activateNextSubWindow();
        break;
      case CmdPrevPane:
        mdi_->activatePreviousSubWindow();
        break;
      case CmdToolbar: {
        const bool show = !commonBar_->isVisible();
        commonBar_->setVisible(show);
        drawBar_->setVisible(show);
        break;
      }
      case CmdStatusBar:
        statusBar()->setVisible(!statusBar()->isVisible());
        break;
      case CmdViewGrid:
      case CmdSnapGrid: {
        document::CAttribute& attribute = app_.Attribute();
        std::uint16_t& flag = id == CmdViewGrid ? attribute.viewGrid : attribute.snapGrid;
        flag = flag ? 0 : 1;
        for (editor::CActionFrame* f : Frames()) f->View().update();
        break;
      }
      case CmdGridSetting:
        GridSetting();
        break;
      case CmdAttributeBar:
        ToggleAttributeBar();
        break;
      case CmdDocSetting:
        DocumentSetting();
        break;
      case CmdHelpTopics:
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QString::fromStdString(DataPath("/Help/index.html"))));
        break;
      default: {
        if (frame && (id == CmdUndo || id == CmdRedo) && !commandHandlers.contains(id)) {
          frame->Document().RunCommand(id);
          frame->View().update();
          break;
        }
        const auto handler = commandHandlers.find(id);
        if (handler != commandHandlers.end()) handler->second();
        break;
      }
    }
  }
  UpdateCommandStates();
}

}  // namespace kerf::shell

// The window's own commands; see window_commands.h.
#include "shell/app/window_commands.h"

#include <QAction>
#include <QDesktopServices>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "document/attribute.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "language/language.h"
#include "model/notifier.h"
#include "model/program_folder.h"
#include "settings/settings_store.h"
#include "shell/app/about_dialog.h"

namespace kerf::shell {

namespace {

// Carries out the commands that act on the main window: its bars, the arrangement of document
// windows, the menu language, help and exit. The toolbars and the status bar keep their state in
// the widgets themselves, while the attribute bar's state is a flag in the attributes, saved after
// each switch. ChooseLanguage changes and stores the language before the menus are retranslated.
// ListDocumentWindows rebuilds its part of the Window menu from the open subwindows, finding its
// own earlier items by a property set on them.
void TileWindows(const CommandContext& c, Qt::Orientation orientation) {
  QMdiArea& mdi = c.ui.Mdi();
  const QList<QMdiSubWindow*> windows = mdi.subWindowList();
  if (windows.isEmpty()) return;
  const QRect area = mdi.viewport()->rect();
  const int n = static_cast<int>(windows.size());
  for (int i = 0; i < n; ++i) {
    // A maximized or minimized window returns to its normal state first, so that the geometry set
    // below is the one it shows.
    windows[i]->showNormal();
    if (orientation == Qt::Horizontal) {
      // Horizontal means full-width rows. The division drops the remainder: three windows in a
      // height of 1000 get 333 each and one pixel stays free at the bottom.
      const int h = area.height() / n;
      windows[i]->setGeometry(0, i * h, area.width(), h);
    } else {
      const int w = area.width() / n;
      windows[i]->setGeometry(i * w, 0, w, area.height());
    }
  }
}

}  // namespace

bool ToolbarsShown(const CommandContext& c) {
  const std::vector<QToolBar*> bars = c.ui.Toolbars();
  // The first toolbar speaks for them all. isHidden() looks at the bar's own state, so the answer
  // does not depend on whether the main window is on screen.
  return !bars.empty() && !bars.front()->isHidden();
}

bool StatusBarShown(const CommandContext& c) {
  return !c.ui.StatusLine().isHidden();
}

bool AttributeBarShown(const CommandContext& c) {
  return c.app.Attribute().showAttributeBar != 0;
}

void OnToggleToolbars(CommandContext& c) {
  // Read once before the loop: asked again inside it, the answer would flip as soon as the first
  // bar had changed.
  const bool show = !ToolbarsShown(c);
  for (QToolBar* bar : c.ui.Toolbars()) bar->setVisible(show);
}

void OnToggleStatusBar(CommandContext& c) {
  c.ui.StatusLine().setVisible(!StatusBarShown(c));
}

void OnToggleAttributeBar(CommandContext& c) {
  document::CAttribute& attribute = c.app.Attribute();
  const bool show = attribute.showAttributeBar == 0;
  // The flag is set before StoreAttribute runs, so the new state is the one saved.
  attribute.showAttributeBar = show ? 1 : 0;
  c.ui.AttributeDock().setVisible(show);
  if (c.active) c.active->View().ZoomAll();
  settings::StoreAttribute(c.app.Settings(), attribute, c.app.GetNotifier());
}

void OnCascade(CommandContext& c) {
  c.ui.Mdi().cascadeSubWindows();
}

void OnTileHorz(CommandContext& c) {
  TileWindows(c, Qt::Horizontal);
}

void OnTileVert(CommandContext& c) {
  TileWindows(c, Qt::Vertical);
}

void OnNextPane(CommandContext& c) {
  c.ui.Mdi().activateNextSubWindow();
}

void OnPrevPane(CommandContext& c) {
  c.ui.Mdi().activatePreviousSubWindow();
}

void OnHelpTopics(CommandContext&) {
  QDesktopServices::openUrl(
      QUrl::fromLocalFile(QString::fromStdString(DataPath("/Help/index.html"))));
}

void OnAbout(CommandContext& c) {
  AboutDialog about(c.app.Attribute(), &c.ui.Window());
  about.exec();
}

void OnExit(CommandContext& c) {
  // close() sends a close event, which the window can refuse, so the program may still be running
  // afterwards.
  c.ui.Window().close();
}

void ChooseLanguage(const CommandContext& c, int commandId) {
  const QAction* item = c.ui.Action(commandId);
  if (!item) return;
  // The item's text is itself the language name that is looked up, so the two must match.
  const std::string name = item->text().toStdString();
  if (!language::ChooseLanguage(c.app.Attribute(), name)) {
    // Listed when the menu was built, deleted since.
    c.app.GetNotifier().Warning("The language file of " + name +
                                " is no longer there; the language stays as it was.");
    return;
  }
  // A choice that cannot be stored still switches, for this run.
  settings::StoreAttribute(c.app.Settings(), c.app.Attribute(), c.app.GetNotifier());
  c.ui.Retranslate();
  c.ui.UpdateCommandStates();
}

void ReportMissingLanguage(AppServices& app, const language::LanguageFile& language,
                           std::string& reported) {
  if (language.FileName().empty() || language.Exists()) {
    reported.clear();
    return;
  }
  if (reported == language.FileName()) return;
  // Noted before the warning, so a further call while the message is still open stays silent. Once
  // the file exists again the name is cleared, and a second deletion is reported anew.
  reported = language.FileName();
  app.GetNotifier().Warning("The language file " + language.FileName() +
                            " is missing; the menus are shown in English.");
}

void ListDocumentWindows(const CommandContext& c, QMenu& menu) {
  static constexpr const char* ListItem = "documentWindowItem";
  // actions() returns a list of its own, so removing items from the menu does not disturb this
  // loop.
  for (QAction* item : menu.actions()) {
    if (!item->property(ListItem).toBool()) continue;
    menu.removeAction(item);
    // Deleted later, not at once, as the item may still be in the middle of its own signal.
    item->deleteLater();
  }
  QMdiArea& mdi = c.ui.Mdi();
  const QList<QMdiSubWindow*> windows = mdi.subWindowList();
  if (windows.isEmpty()) return;
  // The separator carries the mark too, otherwise each rebuild would leave one more behind.
  menu.addSeparator()->setProperty(ListItem, true);
  const QMdiSubWindow* active = mdi.activeSubWindow();
  for (int i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* sub = windows[i];
    // The first nine windows get a digit as shortcut, such as "&1 title"; the tenth shows its
    // title alone. The title is filled in last, so a percent sign in it is not taken for a
    // placeholder.
    const QString text =
        i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(sub->windowTitle()) : sub->windowTitle();
    QAction* item = menu.addAction(text);
    item->setProperty(ListItem, true);
    item->setCheckable(true);
    item->setChecked(sub == active);
    QObject::connect(item, &QAction::triggered, &mdi, [&mdi, sub] {
      // The window may have been closed since the menu was built. The search compares pointers
      // only, so `sub` is not used unless it is still in the list.
      if (mdi.subWindowList().contains(sub)) mdi.setActiveSubWindow(sub);
    });
  }
}

void RepaintViews(const CommandContext& c) {
  for (editor::CActionFrame* frame : c.ui.Frames()) frame->View().update();
}

}  // namespace kerf::shell

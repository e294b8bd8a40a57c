// The settings dialogs' commands; see settings_commands.h.
#include "shell/app/settings_commands.h"

#include "document/attribute.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/doc_setting_dialog.h"
#include "editor/grid_setting_dialog.h"
#include "shell/app/window_commands.h"

namespace kerf::shell {

// Runs each settings dialog modally and acts only when it is accepted: new page values go into the
// document before the view is fitted to them.
void OnDocSetting(CommandContext& c) {
  editor::DocSettingDialog dialog(c.app.Attribute(), c.app.Settings(), &c.ui.Window());
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.ApplyTo(c.Doc());
  c.View().FitPage();
}

// Nothing is applied here after OK; the handler only has the views redrawn.
void OnGridSetting(CommandContext& c) {
  editor::GridSettingDialog dialog(c.app.Attribute(), c.app.Settings(), c.app.GetNotifier(),
                                   &c.ui.Window());
  if (dialog.exec() == QDialog::Accepted) RepaintViews(c);
}

}  // namespace kerf::shell

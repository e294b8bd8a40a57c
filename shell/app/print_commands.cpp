// The printing commands; see print_commands.h.
#include "shell/app/print_commands.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "editor/child_frame.h"
#include "editor/cut_view.h"

namespace kerf::shell {

// Runs Qt's print, preview and page setup dialogs on the one printer the application keeps, so
// settings made in one dialog are there for the next. The view draws only after an accepted print
// dialog or when the preview asks.
void OnPrint(CommandContext& c) {
  QPrinter& printer = c.app.Printer();
  QPrintDialog dialog(&printer, &c.ui.Window());
  if (dialog.exec() == QDialog::Accepted) c.View().Print(printer);
}

void OnPrintPreview(CommandContext& c) {
  editor::CCutView& view = c.View();
  QPrintPreviewDialog dialog(&c.app.Printer(), &c.ui.Window());
  // Connected before exec(), which blocks, so the captured view reference is used only while this
  // function runs.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&view](QPrinter* printer) { view.Print(*printer, true); });
  dialog.exec();
}

void OnPrintSetup(CommandContext& c) {
  QPageSetupDialog dialog(&c.app.Printer(), &c.ui.Window());
  dialog.exec();
}

}  // namespace kerf::shell

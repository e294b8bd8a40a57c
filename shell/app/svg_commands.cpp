// The SVG commands; see svg_commands.h.
#include "shell/app/svg_commands.h"

#include <QFileInfo>

#include <vector>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/edit_batch.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "output/svg_writer.h"

namespace kerf::shell {

void OnFileExport(CommandContext& c) {
  QString path = c.ui.chooseFile(FileDialogKind::Export);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".svg");
  const document::CCutDoc& doc = c.active->Document();
  // The selection when there is one, else the whole design.
  const std::vector<const model::CElement*> selected = doc.Selection().InDocumentOrder();
  std::vector<const model::CElement*> all;
  for (const auto& element : doc.Pattern().Elements()) all.push_back(element.get());
  output::WriteSvgFile(path.toStdString(), selected.empty() ? all : selected, doc.PageRect(),
                       c.app.GetNotifier());
}

void OnFileImport(CommandContext& c) {
  const QString path = c.ui.chooseFile(FileDialogKind::Import);
  if (path.isEmpty()) return;
  document::CCutDoc& doc = c.active->Document();
  // Read into a scratch pattern: a file that fails leaves the design untouched.
  document::CPattern scratch;
  if (!doc.ReadDrawing(path.toStdString(), scratch)) return;
  c.active->View().SelectTool().Cancel();
  // Each element gets a fresh id in the design; the whole drawing is one undo step.
  document::EditBatch batch = doc.Edit();
  for (const auto& element : scratch.Elements()) {
    batch.Add(model::FreshCopy(*element));
  }
  batch.Push("Import");
}

}  // namespace kerf::shell

// The SVG commands; see svg_commands.h.
#include "shell/app/svg_commands.h"

#include <QFileInfo>

#include <memory>
#include <vector>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "document/edit_batch.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/tools/select_tool.h"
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

namespace {

// What an import adds: a drawing of several elements as one block, as Group would make it,
// so that it moves, scales and ungroups as one; a single element as it is. Pictures, and
// elements on both layers, stay loose: a block has one layer and cuts no picture.
std::vector<std::unique_ptr<model::CElement>> ImportedElements(const document::CCutDoc& doc,
                                                               const document::CPattern& read) {
  std::vector<std::unique_ptr<model::CElement>> loose;
  bool oneLayer = true;
  bool pictures = false;
  for (const auto& element : read.Elements()) {
    oneLayer = oneLayer && element->layer == read.GetAt(0)->layer;
    pictures = pictures || element->type == model::TypeImage;
    loose.push_back(model::FreshCopy(*element));
  }
  if (loose.size() < 2 || !oneLayer || pictures) return loose;
  const std::int16_t layer = loose.front()->layer;
  // Members keep the ids the file gave them.
  std::vector<std::unique_ptr<model::CElement>> one;
  one.push_back(document::BlockOf(doc, std::move(loose)));
  one.front()->layer = layer;
  return one;
}

}  // namespace

void OnFileImport(CommandContext& c) {
  const QString path = c.ui.chooseFile(FileDialogKind::Import);
  if (path.isEmpty()) return;
  document::CCutDoc& doc = c.active->Document();
  // Read into a scratch pattern: a file that fails leaves the design untouched.
  document::CPattern scratch;
  if (!doc.ReadDrawing(path.toStdString(), scratch)) return;
  // The drawing becomes the selection, ready to move or ungroup.
  c.active->View().Selector().Reset();
  // Each element gets a fresh id in the design; the whole drawing is one undo step.
  document::EditBatch batch = doc.Edit();
  std::vector<std::unique_ptr<model::CElement>> added = ImportedElements(doc, scratch);
  const int count = static_cast<int>(added.size());
  for (auto& element : added) batch.Add(std::move(element));
  if (!batch.Push("Import")) return;
  // Additions are appended: the drawing is the pattern's last elements.
  const document::CPattern& pattern = doc.Pattern();
  std::vector<int> ids;
  for (int i = pattern.Count() - count; i < pattern.Count(); ++i)
    ids.push_back(pattern.GetAt(i)->id);
  c.active->View().Selector().Select(ids);
}

}  // namespace kerf::shell

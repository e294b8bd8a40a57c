// The history steps of a document; see action_doc.h.
#include "document/action_doc.h"

namespace kerf::document {

// Both histories report to the same virtual HistoryChanged, looked up when a change happens, so a
// derived document's override runs for either. The listeners capture this, which stays valid
// because the class can be neither copied nor assigned.
CActionDoc::CActionDoc() {
  viewHistory_.SetChangeListener([this] { HistoryChanged(); });
  editHistory_.SetChangeListener([this] { HistoryChanged(); });
}

void CActionDoc::Undo() {
  editHistory_.Undo(1);
}
void CActionDoc::Redo() {
  editHistory_.Redo(1);
}
void CActionDoc::ViewLast() {
  viewHistory_.Undo(1);
}
void CActionDoc::ViewNext() {
  viewHistory_.Redo(1);
}

bool CActionDoc::CanUndo() const {
  return editHistory_.UndoCount() > 0;
}
bool CActionDoc::CanRedo() const {
  return editHistory_.RedoCount() > 0;
}
bool CActionDoc::CanViewLast() const {
  return viewHistory_.UndoCount() > 0;
}
bool CActionDoc::CanViewNext() const {
  return viewHistory_.RedoCount() > 0;
}

}  // namespace kerf::document

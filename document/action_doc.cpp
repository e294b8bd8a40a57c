// Command routing of the history commands; see action_doc.h.
#include "document/action_doc.h"

namespace kerf::document {

bool CActionDoc::RunCommand(int commandId) {
  switch (commandId) {
    case CommandUndo:
      OnEditUndo();
      return true;
    case CommandRedo:
      OnEditRedo();
      return true;
    case CommandViewLast:
      OnViewLast();
      return true;
    case CommandViewNext:
      OnViewNext();
      return true;
    default:
      return false;
  }
}

bool CActionDoc::IsCommandEnabled(int commandId) const {
  switch (commandId) {
    case CommandUndo:
      return CanEditUndo();
    case CommandRedo:
      return CanEditRedo();
    case CommandViewLast:
      return CanViewLast();
    case CommandViewNext:
      return CanViewNext();
    default:
      return false;
  }
}

}  // namespace kerf::document

// The document base that carries the two histories: the edit history behind Undo and
// Redo, and the view history behind View Last and View Next. The four steps and their
// "can" rules are here so that every view of a document shares them; which menu entry
// or key runs them is the editor's business, not the document's.
#pragma once

#include "document/action_history.h"

namespace kerf::document {

class CActionDoc {
 public:
  CActionDoc();
  virtual ~CActionDoc() = default;
  CActionDoc(const CActionDoc&) = delete;
  CActionDoc& operator=(const CActionDoc&) = delete;

  CActionHistory& ViewHistory() { return viewHistory_; }
  const CActionHistory& ViewHistory() const { return viewHistory_; }
  CActionHistory& EditHistory() { return editHistory_; }
  const CActionHistory& EditHistory() const { return editHistory_; }

  // One step back or forward in either history; nothing happens at its end.
  void Undo();
  void Redo();
  void ViewLast();
  void ViewNext();

  bool CanUndo() const;
  bool CanRedo() const;
  bool CanViewLast() const;
  bool CanViewNext() const;

 protected:
  // Either history changed (a step added, undone, redone, the list cleared).
  virtual void HistoryChanged() {}

 private:
  CActionHistory viewHistory_;
  CActionHistory editHistory_;
};

}  // namespace kerf::document

// The document base that carries the two histories: the edit history behind Undo and
// Redo, and the view history behind View Last and View Next. The four commands and
// their enable rules are here so that every view of a document shares them.
#pragma once

#include "document/action_history.h"

namespace kerf::document {

// Command ids of the four history commands.
inline constexpr int CommandUndo = 57643;
inline constexpr int CommandRedo = 57644;
inline constexpr int CommandViewLast = 32783;
inline constexpr int CommandViewNext = 32796;

class CActionDoc {
 public:
  CActionDoc() = default;
  virtual ~CActionDoc() = default;
  CActionDoc(const CActionDoc&) = delete;
  CActionDoc& operator=(const CActionDoc&) = delete;

  CActionHistory& ViewHistory() { return viewHistory_; }
  const CActionHistory& ViewHistory() const { return viewHistory_; }
  CActionHistory& EditHistory() { return editHistory_; }
  const CActionHistory& EditHistory() const { return editHistory_; }

  void OnEditUndo() { editHistory_.Undo(1); }
  void OnEditRedo() { editHistory_.Redo(1); }
  void OnViewLast() { viewHistory_.Undo(1); }
  void OnViewNext() { viewHistory_.Redo(1); }

  bool CanEditUndo() const { return editHistory_.UndoCount() > 0; }
  bool CanEditRedo() const { return editHistory_.RedoCount() > 0; }
  bool CanViewLast() const { return viewHistory_.UndoCount() > 0; }
  bool CanViewNext() const { return viewHistory_.RedoCount() > 0; }

  // Dispatch by command id for the editor's command routing; false for ids that are
  // not history commands (and, for IsCommandEnabled, for disabled ones).
  bool RunCommand(int commandId);
  bool IsCommandEnabled(int commandId) const;

 private:
  CActionHistory viewHistory_;
  CActionHistory editHistory_;
};

}  // namespace kerf::document

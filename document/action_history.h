// A bounded list of action records with a "current" mark: the records up to and
// including current are done (undoable), those after it undone (redoable). Adding a
// record after undoing discards the undone ones; past the capacity the oldest goes.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "document/action.h"

namespace kerf::document {

class CActionHistory {
 public:
  static constexpr int DefaultCapacity = 100;

  explicit CActionHistory(int capacity = DefaultCapacity);

  // Runs the record's Do and returns its result. The history keeps the record only
  // when Do succeeded and keep is true; a record it does not keep is destroyed here.
  bool Add(std::unique_ptr<CAction> record, bool keep = true);

  // Undo or redo up to n records; false when a record failed (current then stays at
  // the last record that succeeded). Nothing to do counts as success.
  bool Undo(int n = 1);
  bool Redo(int n = 1);

  int UndoCount() const { return current_ + 1; }
  int RedoCount() const { return Count() - UndoCount(); }
  int Count() const { return static_cast<int>(records_.size()); }
  int Capacity() const { return capacity_; }

  // Record at a position counted from the oldest; nullptr outside the list.
  const CAction* At(int index) const;

  void Clear();

  // Called after every change of the list or of the current mark (a record kept, undo,
  // redo, clear), for whoever shows what can be undone.
  void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  void Changed() const {
    if (listener_) listener_();
  }

  int capacity_;
  int current_ = -1;  // index of the most recently done record; -1 when none is done
  std::vector<std::unique_ptr<CAction>> records_;  // oldest first
  std::function<void()> listener_;
};

}  // namespace kerf::document

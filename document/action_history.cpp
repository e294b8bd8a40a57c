// The history's truncation and counting rules; see action_history.h.
#include "document/action_history.h"

#include <algorithm>

namespace kerf::document {

CActionHistory::CActionHistory(int capacity) : capacity_(std::max(capacity, 1)) {}

bool CActionHistory::Add(std::unique_ptr<CAction> record, bool keep) {
  if (!record) return false;
  const bool done = record->Do();
  if (!done || !keep) return done;

  if (Count() >= capacity_) {
    records_.erase(records_.begin());
    if (current_ >= 0) --current_;  // when the oldest was current, none is done now
  }
  // Everything after current is undone and cannot be redone once a new record exists.
  records_.erase(records_.begin() + (current_ + 1), records_.end());
  records_.push_back(std::move(record));
  current_ = Count() - 1;
  Changed();
  return true;
}

bool CActionHistory::Undo(int n) {
  const int k = std::min(n, UndoCount());
  bool done = true;
  for (int i = 0; i < k && done; ++i) {
    done = records_[static_cast<std::size_t>(current_)]->Undo();
    if (done) --current_;
  }
  if (k > 0) Changed();
  return done;
}

bool CActionHistory::Redo(int n) {
  const int k = std::min(n, RedoCount());
  bool done = true;
  for (int i = 0; i < k && done; ++i) {
    done = records_[static_cast<std::size_t>(current_ + 1)]->Redo();
    if (done) ++current_;
  }
  if (k > 0) Changed();
  return done;
}

const CAction* CActionHistory::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return records_[static_cast<std::size_t>(index)].get();
}

void CActionHistory::Clear() {
  records_.clear();
  current_ = -1;
  Changed();
}

}  // namespace kerf::document

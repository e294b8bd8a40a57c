// The one route by which an open document's elements change. A change is collected in
// an EditBatch (elements to add, ids to remove, new states of elements to modify) and
// pushed as one named undo step; a batch never pushed leaves the document untouched.
//
// How a tool or command makes a change:
//   EditBatch batch = doc.Edit();          // or a ready-made record (edit_actions.h)
//   batch.Add(std::move(newElement));      // gets a fresh id when pushed
//   batch.Modify(*movedCopy);              // matched by id; changed in place
//   batch.Remove(id);                      // restored at the same position on undo
//   batch.Push("Move");                    // one step of the edit history
// An import into an open document reads into a scratch pattern and adds its elements
// through one batch. Records find elements by id, never by pointer. Do, Undo and Redo
// mark the document modified, keep the pattern's box right, and tell the document's
// observers which area to repaint and, before any element goes, to drop their pointers
// into the pattern.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/action.h"
#include "model/element.h"
#include "model/geometry_types.h"

namespace kerf::document {

class CCutDoc;

// Pixels a changed area is grown by when repainted: pens and node marks reach past it.
inline constexpr int DefaultGrowPixels = 5;

// The changes of one step: removals first, then modifications, then additions.
struct ChangeSet {
  struct Removal {
    int id = -1;
    std::unique_ptr<model::CElement> copy;  // the element as it was, taken at the first Do
    int index = -1;                         // its list position before the step
  };
  struct Modification {
    std::unique_ptr<model::CElement> before;  // taken at the first Do
    std::unique_ptr<model::CElement> after;   // both carry the element's id
  };
  struct Addition {
    std::unique_ptr<model::CElement> copy;  // carries the id it received once done
    int wantedId = -1;                      // kept when still free at the first Do; -1: a fresh id
  };

  std::vector<Removal> removals;
  std::vector<Modification> modifications;
  std::vector<Addition> additions;

  bool Empty() const { return removals.empty() && modifications.empty() && additions.empty(); }
};

// Collects one change without touching the document. Ids are checked, and the copies
// of what is removed or modified taken, when the step first runs, all at once: staging
// stays linear however many elements a step holds.
class EditBatch {
 public:
  explicit EditBatch(CCutDoc& doc) : doc_(&doc) {}

  // An element to append. With wantedId -1, or when that id is taken by then, it gets
  // a fresh id from the pattern.
  void Add(std::unique_ptr<model::CElement> element, int wantedId = -1);
  // The element with this id goes. False (and the batch is spoiled) when the id is
  // staged already; an id no element has makes the step fail when it runs.
  bool Remove(int id);
  // The element with after.id takes the state `after` (copied now); false as Remove.
  bool Modify(const model::CElement& after);

  // A spoiled batch pushes nothing: a change is made whole or not at all.
  bool Spoiled() const { return spoiled_; }
  bool Empty() const { return changes_.Empty(); }

  // Runs the batch as one step of the edit history named `name`. False, with the
  // document unchanged, when the batch is empty or spoiled or the change fails.
  bool Push(std::string name, int growPixels = DefaultGrowPixels);

  // The staged changes (empty when spoiled), for records built on a batch.
  ChangeSet TakeChanges();
  CCutDoc& Document() const { return *doc_; }

 private:
  bool Stage(int id);

  CCutDoc* doc_;
  ChangeSet changes_;
  std::unordered_set<int> staged_;  // ids removed or modified
  bool spoiled_ = false;
};

// List positions of a pattern's elements by id, taken once per step.
using IdIndex = std::unordered_map<int, int>;

// The record every edit of the document is: applies a ChangeSet forwards and backwards.
// The named records of edit_actions.h are this record with the accessors their users
// need.
class CEditAction : public CAction {
 public:
  CEditAction(std::string name, EditBatch batch, int growPixels = DefaultGrowPixels);

  // False, changing nothing, when the set is empty or the document no longer matches it
  // (an id to change is missing, an id to restore is taken).
  bool Do() override;
  bool Undo() override;
  bool Redo() override;

  const ChangeSet& Changes() const { return changes_; }

 private:
  bool CanApply(const IdIndex& index) const;
  bool CanRevert(const IdIndex& index) const;
  void Apply(IdIndex index);
  void Revert(IdIndex index);
  void Finish(model::FRect area);

  CCutDoc& doc_;
  ChangeSet changes_;
  int growPixels_;
  bool doneOnce_ = false;
};

// A private copy of an element: same class, services and fields, not selected.
std::unique_ptr<model::CElement> CopyOf(const model::CElement& element);

}  // namespace kerf::document

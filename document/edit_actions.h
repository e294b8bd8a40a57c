// The named edit records of the editor's tools and commands. Each is an edit batch
// (edit_batch.h) staged from its inputs when constructed, executed when handed to the
// document's edit history, and keeps what its users and undo need: private copies
// (with their ids) of what it added, removed or changed. The records that act on the
// selection ask the document's selection (selection.h), in document order.
//
//   doc.EditHistory().Add(std::make_unique<CAddAction>(doc, "Rect", std::move(rect)));
//
// A record whose inputs give nothing to do (nothing selected, an id not in the
// document) fails its Do: the history drops it and the document stays as it was.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "document/edit_batch.h"

namespace kerf::document {

// Copies the record keeps, in order (read-only views into the record). Copies of what
// a record removes or changes are taken when it first runs.
using ElementCopies = std::vector<const model::CElement*>;

// The selected elements of the document, in document order; of one type unless -1.
std::vector<const model::CElement*> SelectedElements(const CCutDoc& doc, int type = -1);

// A new block of `members`, as Group makes it: the members keep their ids and the
// block's own counter goes on after the largest.
std::unique_ptr<model::CElement> BlockOf(const CCutDoc& doc,
                                         std::vector<std::unique_ptr<model::CElement>> members);

// A new element drawn by a tool ("Line", "Rect", "Text", "Image", ...).
class CAddAction : public CEditAction {
 public:
  CAddAction(CCutDoc& doc, std::string name, std::unique_ptr<model::CElement> element);
  // The record's copy of the element; null when it was given none.
  const model::CElement* Element() const;
  // The id the element received in the document; -1 before the first Do.
  int Id() const;
};

// Elements changed in place ("Modify", "Move", "Scale"): each new state replaces the
// document element with the same id, which keeps its id and its list position.
class CModifyAction : public CEditAction {
 public:
  CModifyAction(CCutDoc& doc, std::string name, std::span<const model::CElement* const> newStates);
  CModifyAction(CCutDoc& doc, std::string name, const model::CElement& newState);
  ElementCopies OldCopies() const;
  ElementCopies NewCopies() const;
};

// The selected elements leave the document ("Delete", also the end of Cut).
class CDeleteAction : public CEditAction {
 public:
  explicit CDeleteAction(CCutDoc& doc);
  ElementCopies Deleted() const;
};

// The paste tool's placed group: each member is added under a new id ("Paste").
class CPasteAction : public CEditAction {
 public:
  CPasteAction(CCutDoc& doc, std::span<const model::CElement* const> source);
  // The group as the tool placed it.
  ElementCopies Source() const;
  // The copies as added, with the ids they received.
  ElementCopies Added() const;

 private:
  std::vector<std::unique_ptr<model::CElement>> source_;
};

// The selected elements become the members of one new block ("Group").
class CGroupAction : public CEditAction {
 public:
  explicit CGroupAction(CCutDoc& doc);
  ElementCopies Grouped() const;
  // The block's id in the document; -1 before the first Do.
  int BlockId() const;
};

// The selected blocks are replaced by their members ("UnGroup"). A member keeps its id
// unless another element carries it, when it takes a new one.
class CUngroupAction : public CEditAction {
 public:
  explicit CUngroupAction(CCutDoc& doc);
  ElementCopies Blocks() const;
  ElementCopies Members() const;
};

// The selected texts are replaced by one text per character, placed along the
// baseline by the glyphs' advances ("Split Text").
class CSplitTextAction : public CEditAction {
 public:
  explicit CSplitTextAction(CCutDoc& doc);
  ElementCopies Sources() const;
  ElementCopies Pieces() const;
};

}  // namespace kerf::document

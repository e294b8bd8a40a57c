// ElementSelection: the one owner of an open document's selection. It holds the ids of
// the selected elements in the order they were selected and keeps each element's
// `selected` flag (its drawing state: dotted pen, node marks) in step with them; no one
// else sets or clears that flag on a document element. Tools, commands, the attribute
// bar and cutting ask it what is selected; the document's observers hear of every
// change (OnSelectionChanged) with the area whose marks changed.
//
//   doc.Selection().Add(id);          // the element shows selected
//   for (const CElement* e : doc.Selection().InDocumentOrder()) ...
//   doc.Selection().Clear();
//
// Elements that leave the document leave the selection with them (the edit route tells
// it); a document that opens another file starts with nothing selected.
#pragma once

#include <span>
#include <unordered_set>
#include <vector>

#include "model/geometry_types.h"

namespace kerf::model {
class CElement;
}

namespace kerf::document {

class CCutDoc;
class CEditAction;

class ElementSelection {
 public:
  explicit ElementSelection(CCutDoc& doc) : doc_(doc) {}
  ElementSelection(const ElementSelection&) = delete;
  ElementSelection& operator=(const ElementSelection&) = delete;

  bool Contains(int id) const;
  int Count() const { return static_cast<int>(ids_.size()); }
  bool Empty() const { return ids_.empty(); }
  // The selected ids in the order they were selected.
  std::span<const int> Ids() const { return ids_; }
  // The selected elements in the order they were selected.
  std::vector<const model::CElement*> Elements() const;
  // The selected elements in document order; of one type unless -1.
  std::vector<const model::CElement*> InDocumentOrder(int type = -1) const;
  // The one selected element; null unless exactly one is selected.
  const model::CElement* Single() const;

  // Adds the element with this id; an id no element has, or one already selected, is
  // ignored.
  void Add(int id);
  void Add(std::span<const int> ids);
  void Clear();

  // While a move carries copies of the selection, its elements are drawn without their
  // marks; the selection itself stays. Clear shows the marks again.
  void ShowMarks(bool shown);
  bool MarksShown() const { return marksShown_; }

 private:
  friend class CCutDoc;
  friend class CEditAction;

  // The elements with these ids left the document.
  void Forget(std::span<const int> ids);
  // The document's elements were all replaced.
  void Drop();
  // Sets the flags of the listed elements to what the selection says, and tells the
  // observers about the area whose marks changed.
  void Apply(std::span<const int> changed, bool selectionChanged);

  CCutDoc& doc_;
  std::vector<int> ids_;
  std::unordered_set<int> members_;  // ids_ again, for asking by id
  bool marksShown_ = true;
};

}  // namespace kerf::document

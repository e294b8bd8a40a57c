// The edit batch and the record that applies it: removals, modifications and additions
// found by id, checked whole before anything changes so that a step is done entirely or
// not at all.
#include "document/edit_batch.h"

#include <algorithm>

#include "document/cut_doc.h"
#include "model/block_ele.h"
#include "model/rect_ops.h"

namespace kerf::document {

using model::CElement;

namespace {

// A block's CopyFrom advances its id counter once per member, as blocks always have;
// a record's copies must restore the very state they took, so the counters are put back.
void RestoreIdCounters(CElement& to, const CElement& from) {
  auto* toBlock = dynamic_cast<model::CBlockEle*>(&to);
  const auto* fromBlock = dynamic_cast<const model::CBlockEle*>(&from);
  if (!toBlock || !fromBlock) return;
  toBlock->nextChildId = fromBlock->nextChildId;
  const int members = std::min(toBlock->MemberCount(), fromBlock->MemberCount());
  for (int i = 0; i < members; ++i) {
    RestoreIdCounters(*toBlock->MemberAt(i), *fromBlock->MemberAt(i));
  }
}

void CopyState(CElement& to, const CElement& from) {
  to.CopyFrom(from);
  RestoreIdCounters(to, from);
}

std::unique_ptr<CElement> ExactCopy(const CElement& element) {
  std::unique_ptr<CElement> copy = element.CreateEmpty();
  if (copy) CopyState(*copy, element);
  return copy;
}

// A document element made by the pattern (so it gets the pattern's services) holding
// the record's copy.
std::unique_ptr<CElement> DocumentElementFrom(const CPattern& pattern, const CElement& copy) {
  std::unique_ptr<CElement> element = pattern.NewElement(copy.type);
  if (!element) element = copy.CreateEmpty();
  CopyState(*element, copy);
  return element;
}

}  // namespace

std::unique_ptr<CElement> CopyOf(const CElement& element) {
  std::unique_ptr<CElement> copy = ExactCopy(element);
  if (copy) copy->selected = false;
  return copy;
}

EditBatch CCutDoc::Edit() {
  return EditBatch(*this);
}

void EditBatch::Add(std::unique_ptr<CElement> element, int wantedId) {
  // An element whose class cannot copy itself could not be restored by redo.
  if (!element || !element->CreateEmpty()) {
    spoiled_ = true;
    return;
  }
  element->selected = false;
  element->id = -1;
  changes_.additions.push_back({std::move(element), wantedId});
}

bool EditBatch::IsStaged(int id) const {
  return std::ranges::any_of(changes_.removals, [id](const auto& r) { return r.copy->id == id; }) ||
         std::ranges::any_of(changes_.modifications,
                             [id](const auto& m) { return m.after->id == id; });
}

bool EditBatch::Remove(int id) {
  const CElement* element = doc_->Pattern().FindById(id);
  std::unique_ptr<CElement> copy = element ? CopyOf(*element) : nullptr;
  if (!copy || IsStaged(id)) {
    spoiled_ = true;
    return false;
  }
  changes_.removals.push_back({std::move(copy), -1});
  return true;
}

bool EditBatch::Modify(const CElement& after) {
  const CElement* element = doc_->Pattern().FindById(after.id);
  std::unique_ptr<CElement> before = element ? CopyOf(*element) : nullptr;
  std::unique_ptr<CElement> state = ExactCopy(after);
  if (!before || !state || IsStaged(after.id)) {
    spoiled_ = true;
    return false;
  }
  state->RecalcBounds();
  changes_.modifications.push_back({std::move(before), std::move(state)});
  return true;
}

ChangeSet EditBatch::TakeChanges() {
  if (spoiled_) return {};
  return std::move(changes_);
}

bool EditBatch::Push(std::string name, int growPixels) {
  if (spoiled_ || Empty()) return false;
  CCutDoc& doc = *doc_;
  auto record = std::make_unique<CEditAction>(std::move(name), std::move(*this), growPixels);
  return doc.EditHistory().Add(std::move(record));
}

CEditAction::CEditAction(std::string name, EditBatch batch, int growPixels)
    : CAction(std::move(name)),
      doc_(batch.Document()),
      changes_(batch.TakeChanges()),
      growPixels_(growPixels) {}

bool CEditAction::Do() {
  if (changes_.Empty() || !CanApply()) return false;
  Apply();
  doneOnce_ = true;
  return true;
}

bool CEditAction::Redo() {
  return Do();
}

bool CEditAction::Undo() {
  if (changes_.Empty() || !doneOnce_ || !CanRevert()) return false;
  Revert();
  return true;
}

bool CEditAction::CanApply() const {
  const CPattern& pattern = doc_.Pattern();
  for (const auto& removal : changes_.removals) {
    if (!pattern.FindById(removal.copy->id)) return false;
  }
  for (const auto& modification : changes_.modifications) {
    if (!pattern.FindById(modification.after->id)) return false;
  }
  if (doneOnce_) {
    // Redo gives the added elements their ids again; none may have been taken since,
    // except by an element this very step removes.
    for (const auto& addition : changes_.additions) {
      const int id = addition.copy->id;
      const bool removedHere =
          std::ranges::any_of(changes_.removals, [id](const auto& r) { return r.copy->id == id; });
      if (pattern.FindById(id) && !removedHere) return false;
    }
  }
  return true;
}

bool CEditAction::CanRevert() const {
  const CPattern& pattern = doc_.Pattern();
  for (const auto& addition : changes_.additions) {
    if (!pattern.FindById(addition.copy->id)) return false;
  }
  for (const auto& modification : changes_.modifications) {
    if (!pattern.FindById(modification.before->id)) return false;
  }
  for (const auto& removal : changes_.removals) {
    const int id = removal.copy->id;
    const bool addedHere =
        std::ranges::any_of(changes_.additions, [id](const auto& a) { return a.copy->id == id; });
    if (pattern.FindById(id) && !addedHere) return false;
  }
  return true;
}

void CEditAction::Apply() {
  CPattern& pattern = doc_.Pattern();
  model::FRect area = model::EmptyRect;
  if (!changes_.removals.empty()) doc_.NotifyElementsRemoved();
  for (auto& removal : changes_.removals) {
    const int index = pattern.IndexOfId(removal.copy->id);
    model::Unite(area, pattern.GetAt(index)->bounds);
    removal.index = index;
    pattern.RemoveElement(pattern.GetAt(index));
  }
  for (const auto& modification : changes_.modifications) {
    CElement* element = pattern.FindById(modification.after->id);
    model::Unite(area, element->bounds);
    CopyState(*element, *modification.after);
    model::Unite(area, element->bounds);
  }
  for (auto& addition : changes_.additions) {
    int id = addition.copy->id;
    if (!doneOnce_) {
      const int wanted = addition.wantedId;
      id = wanted > 0 && !pattern.FindById(wanted) ? wanted : pattern.TakeFreeId();
    }
    std::unique_ptr<CElement> element = DocumentElementFrom(pattern, *addition.copy);
    element->id = id;
    const CElement* added = pattern.AddElement(std::move(element));
    addition.copy->id = id;
    addition.copy->bounds = added->bounds;
    model::Unite(area, added->bounds);
  }
  Finish(area);
}

void CEditAction::Revert() {
  CPattern& pattern = doc_.Pattern();
  model::FRect area = model::EmptyRect;
  if (!changes_.additions.empty()) doc_.NotifyElementsRemoved();
  for (auto addition = changes_.additions.rbegin(); addition != changes_.additions.rend();
       ++addition) {
    const CElement* element = pattern.FindById(addition->copy->id);
    model::Unite(area, element->bounds);
    pattern.RemoveElement(element);
  }
  for (auto modification = changes_.modifications.rbegin();
       modification != changes_.modifications.rend(); ++modification) {
    CElement* element = pattern.FindById(modification->before->id);
    model::Unite(area, element->bounds);
    CopyState(*element, *modification->before);
    model::Unite(area, element->bounds);
  }
  // Back in reverse order of removal, each at the position it had: the list is then
  // exactly as before, drawing order included.
  for (auto removal = changes_.removals.rbegin(); removal != changes_.removals.rend(); ++removal) {
    const CElement* restored =
        pattern.InsertElement(removal->index, DocumentElementFrom(pattern, *removal->copy));
    model::Unite(area, restored->bounds);
  }
  Finish(area);
}

void CEditAction::Finish(model::FRect area) {
  // Removals can shrink the united box; a union could only grow it.
  doc_.Pattern().RecalcBounds();
  if (!model::IsEmpty(area)) doc_.NotifyAreaChanged(area, growPixels_);
  doc_.SetModifiedFlag(true);
}

}  // namespace kerf::document

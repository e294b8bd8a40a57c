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

// A document element takes a recorded state; whether it shows selected stays the
// selection's to say, never a record's.
void TakeState(CElement& element, const CElement& state) {
  const bool shows = element.selected;
  CopyState(element, state);
  element.selected = shows;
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
  element->selected = false;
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

bool EditBatch::Stage(int id) {
  if (staged_.insert(id).second) return true;
  spoiled_ = true;
  return false;
}

bool EditBatch::Remove(int id) {
  if (!Stage(id)) return false;
  changes_.removals.push_back({id, nullptr, -1});
  return true;
}

bool EditBatch::Modify(const CElement& after) {
  std::unique_ptr<CElement> state = ExactCopy(after);
  if (!state) {
    spoiled_ = true;
    return false;
  }
  if (!Stage(after.id)) return false;
  state->RecalcBounds();
  changes_.modifications.push_back({nullptr, std::move(state)});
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

namespace {

IdIndex IndexOf(const CPattern& pattern) {
  IdIndex index;
  index.reserve(static_cast<std::size_t>(pattern.Count()));
  for (int i = 0; i < pattern.Count(); ++i) index.emplace(pattern.GetAt(i)->id, i);
  return index;
}

bool Has(const IdIndex& index, int id) {
  return index.contains(id);
}

}  // namespace

bool CEditAction::Do() {
  if (changes_.Empty()) return false;
  IdIndex index = IndexOf(doc_.Pattern());
  if (!CanApply(index)) return false;
  Apply(std::move(index));
  doneOnce_ = true;
  return true;
}

bool CEditAction::Redo() {
  return Do();
}

bool CEditAction::Undo() {
  if (changes_.Empty() || !doneOnce_) return false;
  IdIndex index = IndexOf(doc_.Pattern());
  if (!CanRevert(index)) return false;
  Revert(std::move(index));
  return true;
}

bool CEditAction::CanApply(const IdIndex& index) const {
  for (const auto& removal : changes_.removals) {
    if (!Has(index, removal.id)) return false;
  }
  for (const auto& modification : changes_.modifications) {
    if (!Has(index, modification.after->id)) return false;
  }
  if (doneOnce_) {
    // Redo gives the added elements their ids again; none may have been taken since,
    // except by an element this very step removes.
    std::unordered_set<int> removed;
    for (const auto& removal : changes_.removals) removed.insert(removal.id);
    for (const auto& addition : changes_.additions) {
      const int id = addition.copy->id;
      if (Has(index, id) && !removed.contains(id)) return false;
    }
  }
  return true;
}

bool CEditAction::CanRevert(const IdIndex& index) const {
  std::unordered_set<int> added;
  for (const auto& addition : changes_.additions) {
    if (!Has(index, addition.copy->id)) return false;
    added.insert(addition.copy->id);
  }
  for (const auto& modification : changes_.modifications) {
    if (!Has(index, modification.after->id)) return false;
  }
  for (const auto& removal : changes_.removals) {
    if (Has(index, removal.id) && !added.contains(removal.id)) return false;
  }
  return true;
}

void CEditAction::Apply(IdIndex index) {
  CPattern& pattern = doc_.MutablePattern();
  model::FRect area = model::EmptyRect;
  if (!changes_.removals.empty()) {
    doc_.NotifyElementsRemoved();
    std::vector<int> positions;
    positions.reserve(changes_.removals.size());
    for (auto& removal : changes_.removals) {
      const int at = index.at(removal.id);
      const CElement& element = *pattern.GetAt(at);
      if (!removal.copy) removal.copy = CopyOf(element);
      removal.index = at;
      positions.push_back(at);
      model::Unite(area, element.bounds);
      index.erase(removal.id);
    }
    std::sort(positions.begin(), positions.end());
    pattern.RemoveAt(positions);
    index = IndexOf(pattern);  // the positions after the removals
    std::vector<int> gone;
    gone.reserve(changes_.removals.size());
    for (const auto& removal : changes_.removals) gone.push_back(removal.id);
    doc_.Selection().Forget(gone);
  }
  for (auto& modification : changes_.modifications) {
    CElement* element = pattern.GetAt(index.at(modification.after->id));
    if (!modification.before) modification.before = CopyOf(*element);
    model::Unite(area, element->bounds);
    TakeState(*element, *modification.after);
    model::Unite(area, element->bounds);
  }
  for (auto& addition : changes_.additions) {
    int id = addition.copy->id;
    if (!doneOnce_) {
      const int wanted = addition.wantedId;
      if (wanted > 0 && !index.contains(wanted)) {
        id = wanted;
      } else {
        // Ids kept from blocks or files may lie ahead of the counter; skip them.
        while (index.contains(pattern.nextId)) ++pattern.nextId;
        id = pattern.nextId++;
      }
    }
    std::unique_ptr<CElement> element = DocumentElementFrom(pattern, *addition.copy);
    element->id = id;
    const CElement* added = pattern.AddElement(std::move(element));
    index.emplace(id, pattern.Count() - 1);
    addition.copy->id = id;
    addition.copy->bounds = added->bounds;
    model::Unite(area, added->bounds);
  }
  Finish(area);
}

void CEditAction::Revert(IdIndex index) {
  CPattern& pattern = doc_.MutablePattern();
  model::FRect area = model::EmptyRect;
  if (!changes_.additions.empty()) {
    doc_.NotifyElementsRemoved();
    std::vector<int> positions;
    positions.reserve(changes_.additions.size());
    for (const auto& addition : changes_.additions) {
      const int at = index.at(addition.copy->id);
      model::Unite(area, pattern.GetAt(at)->bounds);
      positions.push_back(at);
    }
    std::sort(positions.begin(), positions.end());
    pattern.RemoveAt(positions);
    index = IndexOf(pattern);
    std::vector<int> gone;
    gone.reserve(changes_.additions.size());
    for (const auto& addition : changes_.additions) gone.push_back(addition.copy->id);
    doc_.Selection().Forget(gone);
  }
  for (auto modification = changes_.modifications.rbegin();
       modification != changes_.modifications.rend(); ++modification) {
    CElement* element = pattern.GetAt(index.at(modification->before->id));
    model::Unite(area, element->bounds);
    TakeState(*element, *modification->before);
    model::Unite(area, element->bounds);
  }
  // Each removed element goes back to the position it had: the list is then exactly as
  // before the step, drawing order included.
  std::vector<CPattern::Placed> restored;
  restored.reserve(changes_.removals.size());
  for (const auto& removal : changes_.removals) {
    restored.emplace_back(removal.index, DocumentElementFrom(pattern, *removal.copy));
  }
  std::sort(restored.begin(), restored.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& placed : restored) model::Unite(area, placed.second->bounds);
  pattern.InsertAt(std::move(restored));
  Finish(area);
}

void CEditAction::Finish(model::FRect area) {
  // Removals can shrink the united box; a union could only grow it.
  doc_.MutablePattern().RecalcBounds();
  if (!model::IsEmpty(area)) doc_.NotifyAreaChanged(area, growPixels_);
  doc_.SetModifiedFlag(true);
}

}  // namespace kerf::document

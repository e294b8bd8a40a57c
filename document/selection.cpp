// The selection's ids and the flags it keeps in step with them; see selection.h.
#include "document/selection.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "document/cut_doc.h"
#include "model/element.h"
#include "model/rect_ops.h"

namespace kerf::document {

using model::CElement;

// Holds the selection twice, as an ordered id list and as a set for lookups, and the two must
// change together. Add, Clear and ShowMarks then pass through Apply, which brings the elements'
// flags in line and notifies the document. Forget and Drop skip Apply, because the elements
// concerned are no longer in the document, and report an empty area.
bool ElementSelection::Contains(int id) const {
  return members_.contains(id);
}

std::vector<const CElement*> ElementSelection::Elements() const {
  std::vector<const CElement*> out;
  if (ids_.empty()) return out;
  // One walk over the pattern, however many are selected.
  std::unordered_map<int, const CElement*> found;
  for (const auto& element : doc_.Pattern().Elements()) {
    if (members_.contains(element->id)) found.emplace(element->id, element.get());
  }
  out.reserve(ids_.size());
  // Walking the ids restores selection order: ids 7, 3 give 7 first even if 3 comes earlier in the
  // pattern. An id without an element is skipped.
  for (int id : ids_) {
    if (const auto at = found.find(id); at != found.end()) out.push_back(at->second);
  }
  return out;
}

std::vector<const CElement*> ElementSelection::InDocumentOrder(int type) const {
  std::vector<const CElement*> out;
  if (ids_.empty()) return out;
  for (const auto& element : doc_.Pattern().Elements()) {
    if (members_.contains(element->id) && (type == -1 || element->type == type))
      out.push_back(element.get());
  }
  return out;
}

const CElement* ElementSelection::Single() const {
  return ids_.size() == 1 ? doc_.Pattern().FindById(ids_.front()) : nullptr;
}

void ElementSelection::Add(int id) {
  Add(std::span<const int>(&id, 1));
}

void ElementSelection::Add(std::span<const int> ids) {
  std::unordered_set<int> inDocument;
  for (const auto& element : doc_.Pattern().Elements()) inDocument.insert(element->id);
  std::vector<int> added;
  for (int id : ids) {
    // The insert also catches repeats within the call: 5, 5, 9 with no element 9 adds just one 5.
    if (!inDocument.contains(id) || !members_.insert(id).second) continue;
    ids_.push_back(id);
    added.push_back(id);
  }
  if (!added.empty()) Apply(added, true);
}

void ElementSelection::Clear() {
  marksShown_ = true;
  if (ids_.empty()) return;
  std::vector<int> changed;
  // Both containers must be empty before Apply runs, since it reads members_ to decide that the
  // flags go off.
  changed.swap(ids_);
  members_.clear();
  Apply(changed, true);
}

void ElementSelection::ShowMarks(bool shown) {
  if (marksShown_ == shown) return;
  marksShown_ = shown;
  const std::vector<int> all = ids_;
  Apply(all, false);
}

void ElementSelection::Forget(std::span<const int> ids) {
  const auto before = ids_.size();
  for (int id : ids) members_.erase(id);
  // Filtering by the reduced set keeps the remaining ids in selection order.
  std::erase_if(ids_, [&](int id) { return !members_.contains(id); });
  if (ids_.empty()) marksShown_ = true;
  if (ids_.size() != before) doc_.NotifySelectionChanged(model::EmptyRect);
}

void ElementSelection::Drop() {
  marksShown_ = true;
  if (ids_.empty()) return;
  ids_.clear();
  members_.clear();
  doc_.NotifySelectionChanged(model::EmptyRect);
}

void ElementSelection::Apply(std::span<const int> changed, bool selectionChanged) {
  const std::unordered_set<int> touched(changed.begin(), changed.end());
  model::FRect area = model::EmptyRect;
  for (const auto& element : doc_.MutablePattern().Elements()) {
    if (!touched.contains(element->id)) continue;
    const bool shows = marksShown_ && members_.contains(element->id);
    // Flags that already match add nothing to the area, so it covers just the marks that change.
    if (element->selected == shows) continue;
    element->selected = shows;
    model::Unite(area, element->bounds);
  }
  // While marks are hidden, adding or clearing changes no flag; selectionChanged makes sure
  // observers still hear of it.
  if (selectionChanged || !model::IsEmpty(area)) doc_.NotifySelectionChanged(area);
}

}  // namespace kerf::document

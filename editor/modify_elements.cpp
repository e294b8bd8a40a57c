// Changing elements through a "Modify" record; see modify_elements.h.
#include "editor/modify_elements.h"

#include <memory>
#include <vector>

#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "model/element.h"

namespace kerf::editor {

// Applies a change to fresh copies of the elements and hands them to the edit history as one
// record; the originals are passed as const and are not touched here.
bool ModifyElements(document::CCutDoc& doc, std::span<const model::CElement* const> elements,
                    const std::function<void(model::CElement&)>& change) {
  if (elements.empty()) return true;
  std::vector<std::unique_ptr<model::CElement>> copies;
  std::vector<const model::CElement*> states;
  copies.reserve(elements.size());
  states.reserve(elements.size());
  for (const model::CElement* element : elements) {
    std::unique_ptr<model::CElement> copy = model::FreshCopy(*element);
    change(*copy);
    // states only borrows: copies owns the elements until the function returns. Moving the
    // unique_ptr afterwards leaves this address valid.
    states.push_back(copy.get());
    copies.push_back(std::move(copy));
  }
  return doc.EditHistory().Add(std::make_unique<document::CModifyAction>(doc, "Modify", states));
}

}  // namespace kerf::editor

// Changes elements of an open document the one way a change may happen: copies get the
// change and a "Modify" record puts them in place as one undo step.
#pragma once

#include <functional>
#include <span>

namespace kerf::model {
class CElement;
}
namespace kerf::document {
class CCutDoc;
}

namespace kerf::editor {

// False, nothing changed, when the record could not be made (an element no longer in
// the document). With no elements nothing is recorded.
bool ModifyElements(document::CCutDoc& doc, std::span<const model::CElement* const> elements,
                    const std::function<void(model::CElement&)>& change);

}  // namespace kerf::editor

// Splitting a text into one text per character: each keeps the source's font, height
// and angle, and its anchor moves along the baseline by the advances of the characters
// before it, so the pieces stand where the characters stood.
#pragma once

#include <memory>
#include <vector>

#include "lettering/text_ele.h"

namespace kerf::document {

// One text per character of `source` (a two-byte character stays whole), in order. A
// character without a glyph still gets its text but does not move the next one on;
// without font services every piece stands at the source's anchor.
std::vector<std::unique_ptr<lettering::CTextEle>> SplitText(const lettering::CTextEle& source);

}  // namespace kerf::document

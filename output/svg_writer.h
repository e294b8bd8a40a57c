// Writes a design, or some of its elements, as an SVG drawing in millimetres: one path per
// element (a block becomes a group of its members), one group per layer, the page as the
// SVG's page with y turned down. Exact shapes stay exact: circles, arcs and ellipses are
// written as SVG arcs, so the SVG reader gives them back as the same elements.
#pragma once

#include <span>
#include <string>

#include "document/format_registry.h"
#include "model/element.h"
#include "model/geometry_types.h"
#include "model/notifier.h"

namespace kerf::output {

// The SVG text of `elements` on a page of `page` (cm, y up).
std::string SvgDocumentText(std::span<const model::CElement* const> elements,
                            const model::FRect& page);

// Writes the file safely (an old file stays when the write fails); false after one
// message naming the file.
bool WriteSvgFile(const std::string& path, std::span<const model::CElement* const> elements,
                  const model::FRect& page, Notifier& notifier);

// The format table's SVG writer: the chosen elements on the document's page.
class SvgWriter final : public document::FormatWriter {
 public:
  bool Write(const std::string& path, const document::WrittenDesign& design,
             Notifier& notifier) const override;
};

}  // namespace kerf::output

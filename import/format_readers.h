// Fills the document's open route with the HPGL, DXF and SVG readers, for every program
// that opens designs (the editor and kerfcut).
#pragma once

#include <functional>
#include <optional>

#include "document/cut_doc.h"
#include "lettering/log_font.h"
#include "model/geometry_types.h"

namespace kerf::lettering {
struct TextServices;
}

namespace kerf::import {

struct ImportOptions {
  // The attribute defaults' font for new texts, which DXF texts and HPGL labels take.
  lettering::LogFont textFont = lettering::DefaultTextFont();
  // How imported texts lay themselves out (may be null); must outlive the documents.
  const lettering::TextServices* textServices = nullptr;
  // The factor SVG drawings are scaled by; empty: the stored import scale.
  std::function<double()> svgScale;
  // Where SVG drawings land; empty: the printable rectangle of the document settings'
  // page (the default page without them).
  std::function<std::optional<model::FRect>()> svgPrintableRect;
};

void FillImportReaders(document::DocumentServices& services, const ImportOptions& options = {});

// The stored import scale factor (1 when there is none) and the stored page's printable
// rectangle, as the open route's SVG reader uses them by default.
double StoredImportScale();
model::FRect StoredPrintableRect();

}  // namespace kerf::import

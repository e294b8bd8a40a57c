// Fills the document's open route with the HPGL and DXF readers, for every program that
// opens designs (the editor and kerfcut).
#pragma once

#include "document/cut_doc.h"
#include "lettering/log_font.h"

namespace kerf::lettering {
struct TextServices;
}

namespace kerf::import {

struct ImportOptions {
  // The attribute defaults' font for new texts, which DXF texts and HPGL labels take.
  lettering::LogFont textFont = lettering::DefaultTextFont();
  // How imported texts lay themselves out (may be null); must outlive the documents.
  const lettering::TextServices* textServices = nullptr;
};

void FillImportReaders(document::DocumentServices& services, const ImportOptions& options = {});

}  // namespace kerf::import

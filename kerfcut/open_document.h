// How kerfcut opens a design: the same open route as the editor, with the readers
// this program links filled in.
#pragma once

#include <memory>
#include <string>

#include "document/cut_doc.h"
#include "model/notifier.h"

namespace kerf::cli {

// The services the document's open route needs (importers, current page record).
// Imported texts lay themselves out with `textServices` (may be null).
document::DocumentServices CliDocumentServices(
    const lettering::TextServices* textServices = nullptr);

// nullptr when the file cannot be opened; the reason went to `notifier`.
std::unique_ptr<document::CCutDoc> OpenDocument(const std::string& path, Notifier& notifier);

}  // namespace kerf::cli

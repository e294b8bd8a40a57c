// The readers of the document's open route; see format_readers.h.
#include "import/format_readers.h"

#include "import/dxf_reader.h"
#include "import/plt_reader.h"

namespace kerf::import {

void FillImportReaders(document::DocumentServices& services, const ImportOptions& options) {
  services.dxfReader = [options](const std::string& path, document::CPattern& pattern,
                                 Notifier& notifier) {
    CDxfReader reader(notifier);
    reader.SetTextFont(options.textFont);
    reader.SetTextServices(options.textServices);
    return reader.ImportFile(path, pattern);
  };
  services.hpglReader = [options](const std::string& path, document::CPattern& pattern,
                                  Notifier& notifier) {
    CPltReader reader(notifier);
    reader.SetTextFont(options.textFont);
    reader.SetTextServices(options.textServices);
    return reader.ImportFile(path, pattern);
  };
}

}  // namespace kerf::import

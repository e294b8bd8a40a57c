// The readers of the document's open route; see format_readers.h.
#include "import/format_readers.h"

#include "document/doc_settings.h"
#include "document/page_block.h"
#include "import/dxf_reader.h"
#include "import/import_scale.h"
#include "import/plt_reader.h"
#include "import/svg_reader.h"

namespace kerf::import {

double StoredImportScale() {
  ImportScale scale;
  SilentNotifier quiet;
  scale.Load(quiet);
  return scale.factor;
}

model::FRect StoredPrintableRect() {
  document::DocSettings settings;
  SilentNotifier quiet;
  if (settings.Load(quiet)) return settings.SelectedPaper().MarginRect();
  return document::PageBlock().MarginRect();
}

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
  services.svgReader = [options](const std::string& path, document::CPattern& pattern,
                                 Notifier& notifier) {
    CSvgReader reader(notifier);
    reader.SetTextFont(options.textFont);
    reader.SetTextServices(options.textServices);
    reader.SetScale(options.svgScale ? options.svgScale() : StoredImportScale());
    reader.SetPrintableRect(options.svgPrintableRect ? options.svgPrintableRect()
                                                     : StoredPrintableRect());
    return reader.ImportFile(path, pattern);
  };
}

}  // namespace kerf::import

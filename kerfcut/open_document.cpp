// kerfcut's document opening; see open_document.h.
#include "kerfcut/open_document.h"

#include "document/attribute.h"
#include "document/doc_settings.h"
#include "import/format_readers.h"

#if KERF_HAVE_PICTURE_DECODER
#include "platform/qt_image_decoder.h"
#endif

namespace kerf::cli {

document::DocumentServices CliDocumentServices(const lettering::TextServices* textServices) {
  document::DocumentServices services;
  // Imported designs take the page chosen in the document settings, when they can be read.
  services.currentPageRecord = []() -> std::optional<document::PageBlock> {
    document::DocSettings settings;
    SilentNotifier silent;
    if (!settings.Load(silent)) return std::nullopt;
    return settings.SelectedPaper();
  };
  // DXF texts take the font of the stored attribute defaults; a missing or damaged record
  // means the built-in font, as it does for the editor.
  document::CAttribute attribute;
  SilentNotifier quiet;
  attribute.Load(quiet);
  import::ImportOptions importOptions;
  importOptions.textFont = attribute.font;
  importOptions.textServices = textServices;
  import::FillImportReaders(services, importOptions);
#if KERF_HAVE_PICTURE_DECODER
  // Stateless and read-only, so one instance serves every document of the run.
  static const platform::QtImageDecoder pictureDecoder;
  services.pictureDecoder = &pictureDecoder;
#endif
  return services;
}

std::unique_ptr<OpenedDesign> OpenDesign(const std::string& path, Notifier& notifier) {
  auto design = std::make_unique<OpenedDesign>(notifier);
  document::DocumentServices services = CliDocumentServices(&design->textServices);
  services.textServices = &design->textServices;
  design->doc = std::make_unique<document::CCutDoc>(notifier, std::move(services));
  if (!design->doc->OnOpenDocument(path)) return nullptr;
  return design;
}

}  // namespace kerf::cli

// kerfcut's document opening; see open_document.h.
#include "kerfcut/open_document.h"

#include <vector>

#include "document/attribute.h"
#include "document/custom_paper.h"
#include "import/import_scale.h"

#if KERF_HAVE_PICTURE_DECODER
#include "platform/qt_image_decoder.h"
#endif

namespace kerf::cli {

namespace {

// The services the open route needs, with the user's stored choices: a missing or
// damaged record means the built-in values, as it does for the editor.
document::DocumentServices Services(const OpenedDesign& design) {
  document::DocumentServices services;
  services.formats = &design.formats;
  services.textServices = &design.textServices;
  // Imported designs take the page chosen in the document settings (or the custom roll),
  // when they can be read.
  services.currentPageRecord = []() -> std::optional<document::PageBlock> {
    SilentNotifier silent;
    return document::CurrentPaper(silent);
  };
  document::CAttribute attribute;
  import::ImportScale scale;
  SilentNotifier quiet;
  attribute.Load(quiet);
  scale.Load(quiet);
  const document::ImportChoices choices{attribute.font, scale.factor};
  services.importChoices = [choices] { return choices; };
  services.pictureDecoder = CliDocumentServices().pictureDecoder;
  return services;
}

}  // namespace

document::DocumentServices CliDocumentServices() {
  document::DocumentServices services;
#if KERF_HAVE_PICTURE_DECODER
  // Stateless and read-only, so one instance serves every document of the run.
  static const platform::QtImageDecoder pictureDecoder;
  services.pictureDecoder = &pictureDecoder;
#endif
  return services;
}

std::unique_ptr<OpenedDesign> OpenDesign(const std::string& path, Notifier& notifier) {
  auto design = std::make_unique<OpenedDesign>(notifier);
  design->doc = std::make_unique<document::CCutDoc>(notifier, Services(*design));
  if (!design->doc->OnOpenDocument(path)) return nullptr;
  return design;
}

bool WriteDesign(const OpenedDesign& design, const std::string& path, Notifier& notifier) {
  const document::FormatWriter* writer = design.formats.WriterFor(path);
  if (!writer) {
    notifier.Error("no format of this program writes " + path);
    return false;
  }
  std::vector<const model::CElement*> elements;
  for (const auto& element : design.doc->Pattern().Elements()) elements.push_back(element.get());
  return writer->Write(path, {design.doc->Content(), elements}, notifier);
}

}  // namespace kerf::cli

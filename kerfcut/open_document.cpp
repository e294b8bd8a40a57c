// kerfcut's document opening; see open_document.h.
#include "kerfcut/open_document.h"

#if KERF_HAVE_PICTURE_DECODER
#include "platform/qt_image_decoder.h"
#endif

namespace kerf::cli {

document::DocumentServices CliDocumentServices() {
  // The DXF and HPGL readers and the document settings store join here.
  document::DocumentServices services;
#if KERF_HAVE_PICTURE_DECODER
  // Stateless and read-only, so one instance serves every document of the run.
  static const platform::QtImageDecoder pictureDecoder;
  services.pictureDecoder = &pictureDecoder;
#endif
  return services;
}

std::unique_ptr<document::CCutDoc> OpenDocument(const std::string& path, Notifier& notifier) {
  auto doc = std::make_unique<document::CCutDoc>(notifier, CliDocumentServices());
  if (!doc->OnOpenDocument(path)) return nullptr;
  return doc;
}

}  // namespace kerf::cli

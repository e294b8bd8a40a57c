// kerfcut's document opening; see open_document.h.
#include "kerfcut/open_document.h"

#include <charconv>
#include <iostream>
#include <system_error>
#include <vector>

#include "settings/settings_store.h"

#if KERF_HAVE_PICTURE_DECODER
#include "platform/qt_image_decoder.h"
#endif

namespace kerf::cli {

namespace {

// The services the open route needs, with the user's stored choices: a missing or
// damaged record means the built-in values, as it does for the editor; opening says
// nothing about it, as it never did.
document::DocumentServices Services(const OpenedDesign& design, const Settings& store, int page) {
  document::DocumentServices services;
  services.formats = &design.formats;
  services.textServices = &design.textServices;
  // Imported designs take the page chosen in the document settings (or the custom roll),
  // when they can be read.
  services.currentPageRecord = [paper = store.CurrentPaper()] { return paper; };
  const document::ImportChoices choices{store.Attribute().value.font,
                                        store.ImportScale().value.factor};
  services.importChoices = [choices] { return choices; };
  services.pictureDecoder = CliDocumentServices().pictureDecoder;
  if (page > 0) services.choosePage = [page](int) { return page; };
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

bool TakePageOption(Args args, std::vector<std::string>& rest, int& page, std::string_view verb) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--page") {
      rest.push_back(args[i]);
      continue;
    }
    const std::string value = i + 1 < args.size() ? args[++i] : std::string();
    int number = 0;
    const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || fault != std::errc() || end != value.data() + value.size() || number < 1) {
      std::cerr << "kerfcut " << verb << ": --page needs a page number from 1, not '" << value
                << "'\n";
      return false;
    }
    page = number;
  }
  return true;
}

std::unique_ptr<OpenedDesign> OpenDesign(const std::string& path, const Settings& store,
                                         Notifier& notifier, int page) {
  auto design = std::make_unique<OpenedDesign>(notifier);
  design->doc = std::make_unique<document::CCutDoc>(notifier, Services(*design, store, page));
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

// How kerfcut opens a design: the same open route as the editor, with the readers
// this program links filled in.
#pragma once

#include <memory>
#include <string>

#include "document/cut_doc.h"
#include "lettering/glyph_cache.h"
#include "lettering/text_ele.h"
#include "model/notifier.h"
#include "platform/freetype_fonts.h"

namespace kerf::cli {

// The services the document's open route needs (importers, current page record).
// Imported texts lay themselves out with `textServices` (may be null).
document::DocumentServices CliDocumentServices(
    const lettering::TextServices* textServices = nullptr);

// An opened design with the fonts its texts lay themselves out with: without them a
// text has no outlines, so its box, its cut and a converted file would all be empty.
struct OpenedDesign {
  explicit OpenedDesign(Notifier& notifier) {
    textServices.fonts = &fonts;
    textServices.glyphs = &glyphs;
    textServices.notifier = &notifier;
  }

  platform::FreeTypeFonts fonts;
  lettering::CGlyphCache glyphs;
  lettering::TextServices textServices;
  std::unique_ptr<document::CCutDoc> doc;
};

// nullptr when the file cannot be opened; the reason went to `notifier`.
std::unique_ptr<OpenedDesign> OpenDesign(const std::string& path, Notifier& notifier);

}  // namespace kerf::cli

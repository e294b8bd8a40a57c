// How kerfcut opens a design: the same open route as the editor, through the one format
// table, with the user's stored choices (font of new texts, page, import scale) as the
// settings store read them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/cut_doc.h"
#include "document/format_registry.h"
#include "formats/format_table.h"
#include "kerfcut/verbs.h"
#include "lettering/glyph_cache.h"
#include "lettering/text_ele.h"
#include "model/notifier.h"
#include "platform/freetype_fonts.h"

namespace kerf::cli {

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
  document::FormatRegistry formats = formats::FormatTable();
  std::unique_ptr<document::CCutDoc> doc;
};

// The services of a document kerfcut makes itself (trace): the picture decoder where
// this build has one.
document::DocumentServices CliDocumentServices();

// Takes `--page N` out of a verb's arguments into `page` (left as it is without one);
// `rest` gets the others in their order. False after a usage message naming `verb`
// when N is not a page number.
bool TakePageOption(Args args, std::vector<std::string>& rest, int& page, std::string_view verb);

// nullptr when the file cannot be opened; the reason went to `notifier`. `page` is the
// page of a PDF to open, from 1; 0 opens the first. A page the file does not have is a
// failure with one message.
std::unique_ptr<OpenedDesign> OpenDesign(const std::string& path, const Settings& store,
                                         Notifier& notifier, int page = 0);

// Writes the whole design through the table's writer for the path's format; false after
// one message (also when no format of the table writes such files).
bool WriteDesign(const OpenedDesign& design, const std::string& path, Notifier& notifier);

}  // namespace kerf::cli

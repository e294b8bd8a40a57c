// CPdfReader: reads one page of a PDF file (Illustrator files saved PDF-compatible
// included), or an EPS or PostScript file converted by Ghostscript, into a pattern. Every
// path the page draws, filled or stroked, becomes elements at true size (points to
// centimetres, y up, the page's bottom-left at the origin), clipped as the page clips it;
// text comes as the outlines of its glyphs. Raster images are skipped with one notice.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "import/postscript_to_pdf.h"
#include "model/geometry_types.h"
#include "model/notifier.h"

namespace kerf::document {
class CPattern;
}

namespace kerf::import {

class CPdfReader {
 public:
  // Asked which page to read, with the file's page count: returns a page from 1 to it,
  // or 0 to read nothing.
  using PageChooser = std::function<int(int pageCount)>;

  explicit CPdfReader(Notifier& notifier) : notifier_(notifier) {}
  CPdfReader(const CPdfReader&) = delete;
  CPdfReader& operator=(const CPdfReader&) = delete;

  // Without a chooser the first page is read. A page past the file's last is refused
  // with a message.
  void SetPageChooser(PageChooser chooser) { chooser_ = std::move(chooser); }
  void SetPage(int page) {
    chooser_ = [page](int) { return page; };
  }
  // Where the drawing should land, as for SVG drawings.
  void SetPrintableRect(std::optional<model::FRect> rect) { printable_ = rect; }
  // How Ghostscript is run for EPS and PostScript input.
  void SetGhostscript(pdf::GhostscriptRun run) { ghostscript_ = std::move(run); }

  // Appends the page's elements to the pattern. False when the file cannot be read or
  // used (after one message naming the file and the fault) or when the page chooser
  // declined (without a message); the pattern is then unchanged.
  bool ImportFile(const std::string& path, document::CPattern& pattern);
  bool ImportStream(std::FILE* file, document::CPattern& pattern, std::string_view name);
  bool ImportBytes(std::span<const std::uint8_t> bytes, document::CPattern& pattern,
                   std::string_view name);

 private:
  bool Fail(std::string_view name, std::string_view what);
  bool ImportPdf(std::span<const std::uint8_t> pdf, document::CPattern& pattern,
                 std::string_view name);

  Notifier& notifier_;
  PageChooser chooser_;
  std::optional<model::FRect> printable_;
  pdf::GhostscriptRun ghostscript_;
};

}  // namespace kerf::import

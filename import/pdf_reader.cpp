// The PDF reader; see pdf_reader.h. A page goes PDF -> poppler -> cairo's SVG -> the SVG
// reader; EPS and PostScript take a step through Ghostscript first. What kind a file is
// comes from its first bytes, not its name, so an Illustrator file of either kind reads.
#include "import/pdf_reader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "document/pattern.h"
#include "import/page_background.h"
#include "import/pdf_pages.h"
#include "import/repeated_paths.h"
#include "import/svg_reader.h"
#include "model/open_file.h"

namespace kerf::import {
namespace {

// Takes a file down to one page's elements in a pattern. The public entries narrow to one path: a
// named file is opened, a stream is read whole into memory, and the bytes are sorted by kind, with
// PostScript converted to PDF before it joins the PDF route. That route picks a page, has it drawn
// as SVG, lets the SVG reader append elements, then cleans up only what was appended. Faults found
// here are reported through Fail; a chooser that declines ends the import silently.
constexpr std::size_t MaxFileBytes = std::size_t{1} << 30;
// PDF allows bytes before its header; readers look for it this far in.
constexpr std::size_t PdfHeaderWindow = 1024;

enum class InputKind { Pdf, PostScript, Unknown };

// The PDF marker is looked for first and anywhere in the window, so a file that opens with "%!"
// but has "%PDF-" within its first 1024 bytes is read as PDF and needs no Ghostscript.
InputKind Sniff(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                              std::min(bytes.size(), PdfHeaderWindow));
  if (text.find("%PDF-") != std::string_view::npos) return InputKind::Pdf;
  // DOS EPS files start with a binary header that points at the PostScript inside.
  if (text.starts_with("%!") || text.starts_with("\x04%!") || text.starts_with("\xC5\xD0\xD3\xC6"))
    return InputKind::PostScript;
  return InputKind::Unknown;
}

// The text is empty only for None, which the caller rules out before asking.
std::string ConversionMessage(const pdf::Conversion& conversion) {
  switch (conversion.fault) {
    case pdf::ConversionFault::NotInstalled:
      return "EPS and PostScript files are converted by Ghostscript, which is not installed "
             "(install the package \"ghostscript\")";
    case pdf::ConversionFault::TimedOut:
      return "Ghostscript did not finish converting the file in time";
    case pdf::ConversionFault::Failed:
      return conversion.detail.empty()
                 ? std::string("Ghostscript could not convert the file")
                 : "Ghostscript could not convert the file (" + conversion.detail + ")";
    case pdf::ConversionFault::SystemError:
      return "the file could not be converted (" + conversion.detail + ")";
    case pdf::ConversionFault::None:
      break;
  }
  return {};
}

}  // namespace

// Returns false every time, so a caller can report and leave in one statement.
bool CPdfReader::Fail(std::string_view name, std::string_view what) {
  notifier_.Error("Failed to import " + std::string(name) + ": " + std::string(what));
  return false;
}

bool CPdfReader::ImportFile(const std::string& path, document::CPattern& pattern) {
  FileHandle file = OpenForReading(path, notifier_);
  if (!file) return false;
  return ImportStream(file.get(), pattern, path);
}

bool CPdfReader::ImportStream(std::FILE* file, document::CPattern& pattern, std::string_view name) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    // Checked before the chunk is added, so the buffer never holds more than the limit.
    if (bytes.size() + got > MaxFileBytes) return Fail(name, "the file is larger than 1 GB");
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  // fread gives 0 at the end of the file and on an error alike; only ferror tells a cut-off read
  // from a whole file.
  if (std::ferror(file)) return Fail(name, "the file cannot be read");
  return ImportBytes(bytes, pattern, name);
}

bool CPdfReader::ImportBytes(std::span<const std::uint8_t> bytes, document::CPattern& pattern,
                             std::string_view name) {
  if (bytes.empty()) return Fail(name, "the file is empty");
  // Repeated for callers that bring their own bytes and never pass through ImportStream.
  if (bytes.size() > MaxFileBytes) return Fail(name, "the file is larger than 1 GB");
  switch (Sniff(bytes)) {
    case InputKind::Pdf:
      return ImportPdf(bytes, pattern, name);
    case InputKind::PostScript: {
      // Kept in a local until ImportPdf returns, because the page reader borrows the converted
      // bytes instead of copying them.
      const pdf::Conversion conversion = pdf::PostScriptToPdf(bytes, ghostscript_);
      if (conversion.fault != pdf::ConversionFault::None)
        return Fail(name, ConversionMessage(conversion));
      return ImportPdf(conversion.pdf, pattern, name);
    }
    case InputKind::Unknown:
      break;
  }
  return Fail(name, "not a PDF, EPS or PostScript file");
}

bool CPdfReader::ImportPdf(std::span<const std::uint8_t> pdf, document::CPattern& pattern,
                           std::string_view name) {
  const pdf::PdfPages pages(pdf);
  switch (pages.Fault()) {
    case pdf::PdfFault::Damaged:
      return Fail(name, "the PDF file is damaged");
    case pdf::PdfFault::Encrypted:
      return Fail(name, "the PDF file is protected by a password");
    case pdf::PdfFault::NoPages:
      return Fail(name, "the PDF file has no pages");
    case pdf::PdfFault::None:
      break;
  }
  const int count = pages.PageCount();
  const int page = chooser_ ? chooser_(count) : 1;
  if (page == 0) return false;
  // The chooser's answer is 1-based and unchecked until here; DrawAsSvg counts from 0, hence page
  // - 1 below.
  if (page < 1 || page > count) {
    return Fail(name, "there is no page " + std::to_string(page) + " (the file has " +
                          std::to_string(count) + (count == 1 ? " page)" : " pages)"));
  }
  const pdf::PageDrawing drawing = pages.DrawAsSvg(page - 1);
  if (drawing.svg.empty()) return Fail(name, "page " + std::to_string(page) + " cannot be drawn");

  CSvgReader svg(notifier_);
  svg.SetScale(1.0);
  svg.SetPrintableRect(printable_);
  // Marks where the new elements begin, so that the clean-up leaves earlier contents of the
  // pattern alone.
  const int first = pattern.Count();
  const auto* text = reinterpret_cast<const std::uint8_t*>(drawing.svg.data());
  if (!svg.ImportBytes({text, drawing.svg.size()}, pattern, name)) return false;
  // A point is 1/72 inch: a page 595 points wide gives 595 * 2.54 / 72 = 20.99 cm, the unit the
  // background test compares in.
  constexpr double CmPerPoint = 2.54 / 72.0;
  RemovePageBackground(pattern, first, drawing.widthPt * CmPerPoint, drawing.heightPt * CmPerPoint);
  RemoveRepeatedCuts(pattern, first);
  // Tested after the clean-up, so a page that held nothing but its white background is refused as
  // well.
  if (pattern.Count() == first) return Fail(name, NothingToCut);
  if (drawing.rasterImages > 0) {
    notifier_.Notify(Severity::Information,
                     std::string(name) + ": " + std::to_string(drawing.rasterImages) +
                         (drawing.rasterImages == 1 ? " raster image was" : " raster images were") +
                         " skipped; only vector paths are cut");
  }
  return true;
}

}  // namespace kerf::import

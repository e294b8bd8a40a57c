// PdfPages: a PDF file's pages drawn as SVG text, through poppler (which reads the PDF)
// and cairo's SVG surface (which writes what poppler draws: paths, clip paths, glyph
// outlines). The SVG reader then makes elements of it, so one implementation serves both.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace kerf::import::pdf {

// Why a PDF cannot be used at all.
enum class PdfFault { None, Damaged, Encrypted, NoPages };

// One page as SVG: its text, its size in points, and how many raster images it drew (the
// SVG carries them, but a cutter cannot cut them).
struct PageDrawing {
  std::string svg;
  double widthPt = 0;
  double heightPt = 0;
  int rasterImages = 0;
};

class PdfPages {
 public:
  // Reads the document from `bytes`, which must outlive this object.
  explicit PdfPages(std::span<const std::uint8_t> bytes);
  ~PdfPages();
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  PdfFault Fault() const { return fault_; }
  int PageCount() const { return pageCount_; }
  // Page `index` (0-based, below PageCount) at its true size in points, y down, the
  // page's rotation applied; empty when poppler cannot draw it.
  PageDrawing DrawAsSvg(int index) const;

 private:
  struct Document;
  std::unique_ptr<Document> document_;
  PdfFault fault_ = PdfFault::None;
  int pageCount_ = 0;
};

}  // namespace kerf::import::pdf

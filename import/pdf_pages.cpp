// PDF pages as SVG; see pdf_pages.h. Pages are drawn as for printing, as poppler's own
// SVG converter does, so that what a print shop's file prints is what is cut.
#include "import/pdf_pages.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <poppler.h>

#include <cmath>
#include <string_view>

namespace kerf::import::pdf {
namespace {

// Opens a PDF held in memory and renders single pages into SVG text. The constructor settles once
// whether the document is usable and how many pages it has; drawing checks that result and returns
// an empty drawing if it cannot go on. Each C handle sits in a unique_ptr with a deleter from
// here, so an early return releases what was acquired, and the scopes in the drawing step fix the
// order of release.
template <typename T>
struct GObjectUnref {
  void operator()(T* object) const { g_object_unref(object); }
};
using PopplerDocumentPtr = std::unique_ptr<PopplerDocument, GObjectUnref<PopplerDocument>>;
using PopplerPagePtr = std::unique_ptr<PopplerPage, GObjectUnref<PopplerPage>>;

struct BytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDestroy {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

// Cairo hands over the SVG in pieces; the closure is the string that collects them, so it must
// outlive the surface's last write.
cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Cairo writes each raster image once, as an image element, and places it by reference.
int CountImages(std::string_view svg) {
  int count = 0;
  for (auto at = svg.find("<image"); at != std::string_view::npos; at = svg.find("<image", at + 6))
    ++count;
  return count;
}

}  // namespace

// Members are destroyed in reverse order, so the document goes before the bytes it reads from.
struct PdfPages::Document {
  std::unique_ptr<GBytes, BytesUnref> bytes;
  PopplerDocumentPtr document;
};

PdfPages::PdfPages(std::span<const std::uint8_t> bytes) : document_(std::make_unique<Document>()) {
  // Wraps the caller's memory without copying it, which is why that memory has to stay in place.
  document_->bytes.reset(g_bytes_new_static(bytes.data(), bytes.size()));
  GError* rawError = nullptr;
  document_->document.reset(
      poppler_document_new_from_bytes(document_->bytes.get(), nullptr, &rawError));
  const std::unique_ptr<GError, ErrorFree> error(rawError);
  if (!document_->document) {
    const bool encrypted =
        error && error->domain == POPPLER_ERROR && error->code == POPPLER_ERROR_ENCRYPTED;
    fault_ = encrypted ? PdfFault::Encrypted : PdfFault::Damaged;
    return;
  }
  pageCount_ = std::max(0, poppler_document_get_n_pages(document_->document.get()));
  if (pageCount_ == 0) fault_ = PdfFault::NoPages;
}

PdfPages::~PdfPages() = default;

PageDrawing PdfPages::DrawAsSvg(int index) const {
  PageDrawing drawing;
  if (fault_ != PdfFault::None || index < 0 || index >= pageCount_) return drawing;
  const PopplerPagePtr page(poppler_document_get_page(document_->document.get(), index));
  if (!page) return drawing;
  double width = 0, height = 0;
  poppler_page_get_size(page.get(), &width, &height);
  if (!std::isfinite(width) || !std::isfinite(height)) return drawing;
  {
    const std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_svg_surface_create_for_stream(&AppendTo, &drawing.svg, width, height));
    cairo_svg_surface_restrict_to_version(surface.get(), CAIRO_SVG_VERSION_1_2);
    {
      const std::unique_ptr<cairo_t, CairoDestroy> cairo(cairo_create(surface.get()));
      poppler_page_render_for_printing(page.get(), cairo.get());
      cairo_show_page(cairo.get());
    }
    // Finishing writes out the rest of the SVG; until then the string may be incomplete, so the
    // status test and the image count come after it.
    cairo_surface_finish(surface.get());
    // A fresh result drops any partial SVG, so that an empty string is the caller's one sign of
    // failure.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return PageDrawing{};
  }
  drawing.widthPt = width;
  drawing.heightPt = height;
  drawing.rasterImages = CountImages(drawing.svg);
  return drawing;
}

}  // namespace kerf::import::pdf

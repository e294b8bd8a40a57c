// Test PDFs; see pdf_fixtures.h.
#include "import/tests/pdf_fixtures.h"

#include <cairo-pdf.h>

#include <cstdio>

namespace kerf::import::testing {
namespace {

// Builds PDF files in memory as strings, by two routes. CairoPdf lets cairo write through Append,
// which adds each chunk to the string passed as its closure. AssembledPdf joins object texts and
// notes their byte offsets for the cross-reference table.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string CairoPdf(double widthPt, double heightPt, const std::vector<PageDraw>& pages) {
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(&Append, &pdf, widthPt, heightPt);
  cairo_t* cr = cairo_create(surface);
  for (const PageDraw& draw : pages) {
    cairo_save(cr);
    draw(cr);
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Makes cairo write its remaining output through Append, so it must come before pdf is returned.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return pdf;
}

std::string AssembledPdf(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char line[24];
    // Each table entry must be exactly 20 bytes: 10 + 1 + 5 + 1 + 1, then a space and a newline.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace kerf::import::testing

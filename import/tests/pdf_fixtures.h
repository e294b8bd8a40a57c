// Small PDF files made while the tests run: pages drawn through cairo's PDF surface (the
// way many programs write PDF), and hand-assembled files for what cairo never writes (a
// turned page, a file without pages).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kerf::import::testing {

using PageDraw = std::function<void(cairo_t*)>;

// A PDF of one page per function, each `widthPt` x `heightPt` points, drawn with cairo's
// y-down page coordinates in points.
std::string CairoPdf(double widthPt, double heightPt, const std::vector<PageDraw>& pages);

// A PDF whose objects 1, 2, ... are `objects` (the text between "N 0 obj" and "endobj"),
// with a correct cross-reference table; object 1 is the catalog.
std::string AssembledPdf(const std::vector<std::string>& objects);

inline std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

}  // namespace kerf::import::testing

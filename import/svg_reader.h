// CSvgReader: reads an SVG drawing into a document's pattern. Every visible shape becomes
// elements at its real size with y up (the SVG's page bottom-left at the design's origin),
// moved into the printable rectangle when it fits there. Texts without paths become
// outlines through the design's fonts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "import/svg_shapes.h"
#include "lettering/log_font.h"
#include "model/geometry_types.h"
#include "model/notifier.h"

namespace kerf::lettering {
struct TextServices;
}
namespace kerf::document {
class CPattern;
}

namespace kerf::import {

// Why a file that draws nothing the knife could follow is not opened: saying so beats an
// empty design.
inline constexpr std::string_view NothingToCut =
    "nothing in it can be cut (it draws only pictures or empty groups)";

class CSvgReader {
 public:
  explicit CSvgReader(Notifier& notifier) : notifier_(notifier) {}
  CSvgReader(const CSvgReader&) = delete;
  CSvgReader& operator=(const CSvgReader&) = delete;

  // How far flattened curves may stray, in cm (default 0.001 cm = 0.01 mm).
  void SetFlatness(double cm) { flatness_ = cm; }
  // The import scale factor, applied about the design's origin before placement.
  void SetScale(double factor) { scale_ = factor; }
  // Where the drawing should land: it is moved inside when it lies partly outside and
  // its size fits.
  void SetPrintableRect(std::optional<model::FRect> rect) { printable_ = rect; }
  void SetTextFont(const lettering::LogFont& font) { textFont_ = font; }
  void SetTextServices(const lettering::TextServices* services) { textServices_ = services; }

  // Appends the drawing's elements to the pattern. False, after one message naming the
  // file and the fault, when the file cannot be read, is no usable SVG or draws nothing
  // cuttable; the pattern is then unchanged.
  bool ImportFile(const std::string& path, document::CPattern& pattern);
  bool ImportStream(std::FILE* file, document::CPattern& pattern, std::string_view name);
  bool ImportBytes(std::span<const std::uint8_t> bytes, document::CPattern& pattern,
                   std::string_view name);

  // The page the last imported file declares, width and height in mm before the import
  // scale (0 where it gives none).
  model::FPoint PageSizeMm() const { return pageMm_; }

 private:
  bool Fail(std::string_view name, std::string_view what);

  Notifier& notifier_;
  double flatness_ = svg::DefaultFlatness;
  double scale_ = 1.0;
  std::optional<model::FRect> printable_;
  lettering::LogFont textFont_ = lettering::DefaultTextFont();
  const lettering::TextServices* textServices_ = nullptr;
  model::FPoint pageMm_{};
};

}  // namespace kerf::import

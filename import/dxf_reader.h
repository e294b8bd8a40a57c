// CDxfReader: reads an ASCII DXF drawing into a document in two passes: the whole file
// into entity records (the drawing and each block definition), then the records into
// elements of the pattern. Drawing units are millimetres, or inches after a units marker.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "import/dxf_converter.h"
#include "import/dxf_records.h"
#include "lettering/log_font.h"
#include "model/notifier.h"

namespace kerf::lettering {
struct TextServices;
}
namespace kerf::document {
class CPattern;
}

namespace kerf::import {

inline constexpr const char* DxfFileError = "DXF file error";
inline constexpr const char* BinaryDxfMessage =
    "Binary DXF files are not supported; save the drawing as ASCII DXF";

class CDxfReader {
 public:
  static constexpr float MillimetreScale = 0.1f;  // cm per drawing unit
  static constexpr float InchScale = 2.54f;

  explicit CDxfReader(Notifier& notifier) : notifier_(notifier) {}
  CDxfReader(const CDxfReader&) = delete;
  CDxfReader& operator=(const CDxfReader&) = delete;

  // The font texts take: the attribute defaults' font for new texts.
  void SetTextFont(const lettering::LogFont& font) { textFont_ = font; }
  void SetTextServices(const lettering::TextServices* services) { textServices_ = services; }
  void SetLimits(const DxfConversionLimits& limits) { limits_ = limits; }

  // Appends the drawing to the pattern. A file that ends early is converted as far as
  // it was read, after one "DXF file error" warning, and gives true. False when the file is
  // missing, cannot be opened, is a binary DXF (each with its message), or memory runs out.
  bool ImportFile(const std::string& path, document::CPattern& pattern);
  // The same over a file already open for reading at its start.
  bool ImportStream(std::FILE* file, document::CPattern& pattern);

  float Scale() const { return scale_; }

 private:
  Notifier& notifier_;
  lettering::LogFont textFont_ = lettering::DefaultTextFont();
  const lettering::TextServices* textServices_ = nullptr;
  DxfConversionLimits limits_;
  float scale_ = MillimetreScale;
};

}  // namespace kerf::import

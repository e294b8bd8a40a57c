// The import readers as the format table sees them: DXF, HPGL and SVG behind the one
// reader interface of document/format_registry.h. Each only sets its reader up from the
// read context; the reading itself stays in the reader's own files.
#pragma once

#include "document/format_registry.h"

namespace kerf::import {

// Millimetre or inch drawings; texts take the context's font.
class DxfFormatReader final : public document::FormatReader {
 public:
  bool Read(const std::string& path, document::DocumentContent& content,
            const document::ReadContext& context) const override;
};

// Cutting jobs read back into one block; labels take the context's font.
class HpglFormatReader final : public document::FormatReader {
 public:
  bool Read(const std::string& path, document::DocumentContent& content,
            const document::ReadContext& context) const override;
};

// Drawings at their real size times the import scale, moved into the printable area.
class SvgFormatReader final : public document::FormatReader {
 public:
  bool Read(const std::string& path, document::DocumentContent& content,
            const document::ReadContext& context) const override;
};

}  // namespace kerf::import

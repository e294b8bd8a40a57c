// The import readers as the format table sees them: DXF, HPGL, SVG and PDF behind the one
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

// PDF pages (Illustrator files saved PDF-compatible too), and EPS and PostScript through
// Ghostscript, at true size and moved into the printable area: the first page.
class PdfFormatReader final : public document::FormatReader {
 public:
  bool Read(const std::string& path, document::DocumentContent& content,
            const document::ReadContext& context) const override;
};

}  // namespace kerf::import

// The rows of the format table; see format_table.h.
#include "formats/format_table.h"

#include <memory>

#include "document/vlw_format.h"
#include "import/format_readers.h"
#include "output/svg_writer.h"

namespace kerf::formats {

// Builds the registry one row at a time, each pairing a name, dialog filter and extensions with a
// reader and a writer; a null writer marks an import-only format. The order of the Add calls is
// the order of the rows.
document::FormatRegistry FormatTable() {
  using std::make_unique;
  document::FormatRegistry table;
  table.Add(document::VlwFormatRow());
  table.Add({"DXF", "DXF Files(*.dxf)", {"dxf"}, make_unique<import::DxfFormatReader>(), nullptr});
  table.Add(
      {"HPGL", "HPGL Files(*.plt)", {"plt"}, make_unique<import::HpglFormatReader>(), nullptr});
  // The one row spelled out here with a writer, so drawings can also be saved through it.
  table.Add({"SVG",
             "SVG Files(*.svg)",
             {"svg"},
             make_unique<import::SvgFormatReader>(),
             make_unique<output::SvgWriter>()});
  table.Add({"PDF",
             "PDF Files(*.pdf *.ai)",
             {"pdf", "ai"},
             make_unique<import::PdfFormatReader>(),
             nullptr});
  // Uses the PDF reader class again, through an object of its own.
  table.Add({"EPS",
             "EPS Files(*.eps *.ps)",
             {"eps", "ps"},
             make_unique<import::PdfFormatReader>(),
             nullptr});
  return table;
}

}  // namespace kerf::formats

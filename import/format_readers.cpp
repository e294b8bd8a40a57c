// The import readers behind the format table's interface; see format_readers.h.
#include "import/format_readers.h"

#include "import/dxf_reader.h"
#include "import/pdf_reader.h"
#include "import/plt_reader.h"
#include "import/svg_reader.h"

namespace kerf::import {

// Connects four file readers to the format table's common interface. Each Read builds a fresh
// reader on the context's notifier, hands it the settings it takes from the context, and returns
// the result of ImportFile, which is given content.pattern to fill. The settings must go in before
// ImportFile is called. No reader outlives its call, so no setting carries over from one file to
// the next.
bool DxfFormatReader::Read(const std::string& path, document::DocumentContent& content,
                           const document::ReadContext& context) const {
  CDxfReader reader(context.notifier);
  reader.SetTextFont(context.textFont);
  reader.SetTextServices(context.elements.textServices);
  return reader.ImportFile(path, content.pattern);
}

bool HpglFormatReader::Read(const std::string& path, document::DocumentContent& content,
                            const document::ReadContext& context) const {
  CPltReader reader(context.notifier);
  reader.SetTextFont(context.textFont);
  reader.SetTextServices(context.elements.textServices);
  return reader.ImportFile(path, content.pattern);
}

// Passes on the scale and the printable rectangle as well as the text settings, which the DXF and
// HPGL readers above do without.
bool SvgFormatReader::Read(const std::string& path, document::DocumentContent& content,
                           const document::ReadContext& context) const {
  CSvgReader reader(context.notifier);
  reader.SetTextFont(context.textFont);
  reader.SetTextServices(context.elements.textServices);
  reader.SetScale(context.scale);
  reader.SetPrintableRect(context.printable);
  return reader.ImportFile(path, content.pattern);
}

bool PdfFormatReader::Read(const std::string& path, document::DocumentContent& content,
                           const document::ReadContext& context) const {
  CPdfReader reader(context.notifier);
  reader.SetPrintableRect(context.printable);
  // Without a chooser in the context the reader's own choice of page stands.
  if (context.choosePage) reader.SetPageChooser(context.choosePage);
  return reader.ImportFile(path, content.pattern);
}

}  // namespace kerf::import

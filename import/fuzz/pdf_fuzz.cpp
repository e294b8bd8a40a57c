// Feeds arbitrary bytes to the PDF reader: any input must import or be refused with a
// message, without crashing, hanging or exhausting memory. Only our own code is
// instrumented: poppler and cairo are Debian's builds, so libFuzzer is guided by the
// edges of the reader and of the SVG reader that reads cairo's output, not by poppler's
// parser (faults inside poppler show only when they crash or leak). Ghostscript is kept
// out: PostScript input is refused as if it were not installed, as a separate program's
// faults cannot reach this one.
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/pattern.h"
#include "import/pdf_reader.h"
#include "model/notifier.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kerf::SilentNotifier notifier;
  kerf::document::CPattern pattern;
  kerf::import::CPdfReader reader(notifier);
  reader.SetGhostscript({"/nonexistent/gs", std::chrono::seconds(1)});
  reader.SetPrintableRect(kerf::model::FRect{1.2f, 1.7f, 19.8f, 28.7f});
  // The chooser answers with the last page, so later pages are reached too.
  reader.SetPageChooser([](int count) { return count; });
  reader.ImportBytes(std::span(data, size), pattern, "fuzz.pdf");
  for (const auto& element : pattern.Elements()) element->RecalcBounds();
  return 0;
}

// Feeds arbitrary bytes to the SVG reader: any input must import or be refused with a
// message, without crashing, hanging or exhausting memory.
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/pattern.h"
#include "import/svg_reader.h"
#include "model/notifier.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kerf::SilentNotifier notifier;
  kerf::document::CPattern pattern;
  kerf::import::CSvgReader reader(notifier);
  // A coarse tolerance keeps each run short; the parsing is what is exercised.
  reader.SetFlatness(0.05);
  reader.SetPrintableRect(kerf::model::FRect{1.2f, 1.7f, 19.8f, 28.7f});
  reader.ImportBytes(std::span(data, size), pattern, "fuzz.svg");
  for (const auto& element : pattern.Elements()) element->RecalcBounds();
  return 0;
}

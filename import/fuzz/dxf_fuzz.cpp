// Feeds arbitrary bytes to the DXF reader: any input must import or be refused with a
// message, without crashing, hanging or exhausting memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "document/pattern.h"
#include "import/dxf_reader.h"
#include "model/notifier.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (file == nullptr) return 0;
  kerf::SilentNotifier notifier;
  kerf::document::CPattern pattern;
  kerf::import::CDxfReader reader(notifier);
  // Small bounds keep each run short (every nesting level copies its members, so the
  // element budget sets the cost of a run); the bounds themselves are what is exercised.
  reader.SetLimits({6, 2000});
  reader.ImportStream(file, pattern);
  std::fclose(file);
  for (const auto& element : pattern.Elements()) element->RecalcBounds();
  return 0;
}

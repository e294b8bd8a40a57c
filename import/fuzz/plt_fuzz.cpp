// Feeds arbitrary bytes to the HPGL reader: any input must import (true) without
// crashing, hanging or exhausting memory, and what it made must be sound to walk.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "document/pattern.h"
#include "import/plt_reader.h"
#include "model/notifier.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (file == nullptr) return 0;
  kerf::SilentNotifier notifier;
  kerf::document::CPattern pattern;
  kerf::import::CPltReader reader(notifier);
  if (!reader.ImportStream(file, pattern)) __builtin_trap();
  std::fclose(file);
  for (const auto& element : pattern.Elements()) element->RecalcBounds();
  return 0;
}

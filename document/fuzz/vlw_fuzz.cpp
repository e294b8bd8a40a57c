// Loads a whole ".vlw" document from arbitrary bytes: damaged input must end in
// ArchiveError, never in a crash, a hang or unbounded memory. What loads is saved and
// loaded again, and the second save must give the very same bytes (the round trip).
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/cut_doc.h"
#include "document/element_factory.h"
#include "model/archive.h"

namespace {

bool Load(std::span<const std::uint8_t> bytes, kerf::document::DocumentContent& content) {
  const kerf::document::FullElementFactory factory;
  kerf::model::ArchiveReader archive(bytes, factory);
  try {
    kerf::document::ReadDocument(archive, content);
    return true;
  } catch (const kerf::model::ArchiveError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kerf::document::DocumentContent first;
  if (!Load(std::span(data, size), first)) return 0;
  const auto saved = kerf::document::DocumentBytes(first);
  kerf::document::DocumentContent second;
  if (!Load(saved, second)) __builtin_trap();
  if (kerf::document::DocumentBytes(second) != saved) __builtin_trap();
  return 0;
}

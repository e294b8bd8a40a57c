// Loads a whole ".vlw" document from arbitrary bytes: damaged input must end in
// ArchiveError, never in a crash, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>

#include "document/cut_doc.h"
#include "document/element_factory.h"
#include "model/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kerf::document::FullElementFactory factory;
  kerf::model::ArchiveReader archive(std::span<const std::uint8_t>(data, size), factory);
  kerf::document::DocumentContent content;
  try {
    kerf::document::ReadDocument(archive, content);
    // What was read must write back without trouble.
    (void)kerf::document::DocumentBytes(content);
  } catch (const kerf::model::ArchiveError&) {
  }
  return 0;
}

// Feeds arbitrary bytes to the element list reader: any input must either load or fail
// with ArchiveError, without crashing, hanging or exhausting memory. The loaded elements
// are then written again and asked for their paths, which walks what was read.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/archive.h"
#include "model/element.h"
#include "model/shape_factory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kerf::model::ShapeFactory factory;
  kerf::model::ArchiveReader reader(std::span<const std::uint8_t>(data, size), factory);
  try {
    auto elements = reader.ReadList();
    kerf::model::ArchiveWriter writer;
    writer.WriteList(elements);
    for (auto& element : elements) {
      kerf::model::CNodeArray nodes;
      element->GetNodes(nodes);
      element->HitTest({1.0f, 1.0f}, 0.1f);
      element->RecalcBounds();
    }
  } catch (const kerf::model::ArchiveError&) {
  }
  return 0;
}

// Feeds arbitrary bytes to the element list reader: any input must either load or fail
// with ArchiveError, without crashing, hanging or exhausting memory. What loads is
// written, read and written again (both writes must be equal: the round trip) and asked
// for its nodes, hits and bounds, which walks what was read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/archive.h"
#include "model/element.h"
#include "model/shape_factory.h"

namespace {

using Elements = std::vector<std::unique_ptr<kerf::model::CElement>>;

bool Read(std::span<const std::uint8_t> bytes, Elements& elements) {
  const kerf::model::ShapeFactory factory;
  kerf::model::ArchiveReader reader(bytes, factory);
  try {
    elements = reader.ReadList();
    return true;
  } catch (const kerf::model::ArchiveError&) {
    return false;
  }
}

std::vector<std::uint8_t> Write(const Elements& elements) {
  kerf::model::ArchiveWriter writer;
  writer.WriteList(elements);
  return writer.TakeBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Elements elements;
  if (!Read(std::span(data, size), elements)) return 0;
  const auto written = Write(elements);
  Elements again;
  if (!Read(written, again) || Write(again) != written) __builtin_trap();
  for (auto& element : elements) {
    kerf::model::CNodeArray nodes;
    element->GetNodes(nodes);
    element->HitTest({1.0f, 1.0f}, 0.1f);
    element->RecalcBounds();
  }
  return 0;
}

// Pastes arbitrary bytes as "CElement" clipboard data: damaged data must be refused
// with a message and add nothing, never crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "document/element_clipboard.h"
#include "document/element_factory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kerf::document::FullElementFactory factory;
  kerf::SilentNotifier notifier;
  std::vector<std::unique_ptr<kerf::model::CElement>> pasted;
  const bool ok = kerf::document::CElementClipboard::FromBytes(
      std::span<const std::uint8_t>(data, size), factory, pasted, notifier);
  if (!ok && !pasted.empty()) std::abort();  // a refused paste must add nothing
  if (ok) {
    // What was pasted must copy back without trouble.
    std::vector<const kerf::model::CElement*> elements;
    for (const auto& element : pasted) elements.push_back(element.get());
    (void)kerf::document::CElementClipboard::ToBytes(elements);
  }
  return 0;
}

// Pastes arbitrary bytes as "CElement" clipboard data: damaged data must be refused
// with a message and add nothing, never crash, hang or allocate without bound. What was
// pasted is copied and pasted again, and the second copy must equal the first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "document/element_clipboard.h"
#include "document/element_factory.h"

namespace {

std::vector<std::uint8_t> Copy(const std::vector<std::unique_ptr<kerf::model::CElement>>& pasted) {
  std::vector<const kerf::model::CElement*> elements;
  for (const auto& element : pasted) elements.push_back(element.get());
  return kerf::document::CElementClipboard::ToBytes(elements);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kerf::document::FullElementFactory factory;
  kerf::SilentNotifier notifier;
  std::vector<std::unique_ptr<kerf::model::CElement>> pasted;
  const bool ok = kerf::document::CElementClipboard::FromBytes(
      std::span<const std::uint8_t>(data, size), factory, pasted, notifier);
  if (!ok && !pasted.empty()) std::abort();  // a refused paste must add nothing
  if (ok) {
    const auto copied = Copy(pasted);
    std::vector<std::unique_ptr<kerf::model::CElement>> again;
    if (!kerf::document::CElementClipboard::FromBytes(copied, factory, again, notifier)) {
      __builtin_trap();
    }
    if (Copy(again) != copied) __builtin_trap();
  }
  return 0;
}

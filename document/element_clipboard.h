// The bytes of the private clipboard format "CElement": a 32-bit count, then each
// element as its 16-bit type code and its archive record (untagged at the top level;
// a block's members are tagged objects numbered within this clipboard archive).
// Putting the bytes on the system clipboard is the editor's business.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/archive.h"
#include "model/element.h"
#include "model/notifier.h"

namespace kerf::document {

class CElementClipboard {
 public:
  static constexpr const char* FormatName = "CElement";

  // The clipboard data for the elements, in list order; the elements are not changed.
  static std::vector<std::uint8_t> ToBytes(std::span<const model::CElement* const> elements);

  // Appends the elements the data holds to `out`, which then owns them. Damaged data
  // (short, or a type code outside 3 ... 12) adds
  // nothing, reports one message and returns false.
  static bool FromBytes(std::span<const std::uint8_t> bytes, const model::ElementFactory& factory,
                        std::vector<std::unique_ptr<model::CElement>>& out, Notifier& notifier);
};

}  // namespace kerf::document

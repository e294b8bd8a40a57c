// Writing and reading the "CElement" clipboard bytes through the object archive.
#include "document/element_clipboard.h"

#include <new>
#include <string>

namespace kerf::document {
namespace {

// Turns a list of elements into one run of archive bytes and back. Writing puts the count first,
// then a type code and a record per element; reading takes them in the same order, so the two
// methods must change together. Elements read gather in a local list and reach the caller's list
// only after the last record has been read.
constexpr int FirstClipboardType = model::TypePoly;
constexpr int LastClipboardType = model::TypeBlock;
constexpr std::size_t SmallestEntry = 2;  // a type code, before its record

}  // namespace

std::vector<std::uint8_t> CElementClipboard::ToBytes(
    std::span<const model::CElement* const> elements) {
  model::ArchiveWriter archive;
  archive.WriteU32(static_cast<std::uint32_t>(elements.size()));
  for (const model::CElement* element : elements) {
    archive.WriteU16(static_cast<std::uint16_t>(element->type));
    element->Serialize(archive);
  }
  return archive.TakeBytes();
}

bool CElementClipboard::FromBytes(std::span<const std::uint8_t> bytes,
                                  const model::ElementFactory& factory,
                                  std::vector<std::unique_ptr<model::CElement>>& out,
                                  Notifier& notifier) {
  std::vector<std::unique_ptr<model::CElement>> read;
  try {
    model::ArchiveReader archive(bytes, factory);
    const std::uint32_t count = archive.ReadU32();
    // Tested before the loop, as an entry takes at least its two-byte code: with 10 bytes left a
    // count of 5 passes and 6 is refused.
    if (count > archive.Remaining() / SmallestEntry) {
      throw model::ArchiveError("the element count exceeds the data");
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      const int typeCode = archive.ReadU16();
      if (typeCode < FirstClipboardType || typeCode > LastClipboardType) {
        throw model::ArchiveError("unknown element type " + std::to_string(typeCode));
      }
      std::unique_ptr<model::CElement> element = factory.CreateByType(typeCode);
      // A code within the range can still give null, and the next step dereferences the element.
      if (!element) {
        throw model::ArchiveError("unknown element type " + std::to_string(typeCode));
      }
      element->Serialize(archive);
      read.push_back(std::move(element));
    }
  } catch (const model::ArchiveError& error) {
    notifier.Error(std::string("The clipboard data is damaged and was not pasted: ") +
                   error.what());
    return false;
  } catch (const std::bad_alloc&) {
    notifier.Error("The clipboard data is damaged and was not pasted: too large");
    return false;
  }
  // Nothing more is parsed from here on; what `out` held before stays in front.
  for (auto& element : read) out.push_back(std::move(element));
  return true;
}

}  // namespace kerf::document

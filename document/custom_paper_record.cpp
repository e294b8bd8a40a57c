// The custom roll's bytes; see custom_paper_record.h.
#include "document/custom_paper_record.h"

#include "model/record_io.h"

namespace kerf::document {

// Writes the chosen flag and the encoded page one after the other, and reads them back into a
// separate value that Read hands over only when the whole record was accepted.
std::vector<std::uint8_t> CustomPaperRecord::Serialize(const CustomPaper& custom) {
  model::RecordWriter writer;
  writer.Write(static_cast<std::int32_t>(custom.chosen ? 1 : 0));
  std::vector<std::uint8_t> bytes = writer.Bytes();
  const auto encoded = custom.page.Encode();
  bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  return bytes;
}

std::optional<CustomPaper> CustomPaperRecord::Deserialize(std::span<const std::uint8_t> bytes) {
  // The exact length is required, which also guarantees the fixed-size slices below stay within
  // the bytes.
  if (bytes.size() != Size) return std::nullopt;
  model::RecordReader reader(bytes.first(4));
  std::int32_t chosen = 0;
  if (!reader.Read(chosen)) return std::nullopt;
  CustomPaper read;
  read.chosen = chosen != 0;
  read.page = PageBlock::Decode(bytes.subspan(4).first<PageBlock::Size>());
  if (read.page.width < 1 || read.page.height < 1) return std::nullopt;
  // The lock is cleared whatever the file holds, so a custom roll stays resizable.
  read.page.sizeLock = 0;
  return read;
}

bool CustomPaperRecord::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                             CustomPaper& custom, Notifier& notifier) {
  const std::optional<CustomPaper> read = Deserialize(bytes);
  if (!read) {
    model::ReportDamagedRecord(notifier, path, "the custom roll is not used");
    // Damage overwrites what the caller passed in, so no earlier roll survives a failed read.
    custom = CustomPaper{};
    return false;
  }
  custom = *read;
  return true;
}

}  // namespace kerf::document

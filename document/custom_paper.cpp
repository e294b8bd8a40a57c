// The custom roll's record; see custom_paper.h.
#include "document/custom_paper.h"

#include <algorithm>

#include "model/record_io.h"

namespace kerf::document {

PageBlock CustomPaper::DefaultRoll() {
  PageBlock roll;
  roll.SetPaperName("Custom");
  roll.width = 600;
  roll.height = 5000;
  roll.sizeLock = 0;
  return roll;
}

std::vector<std::uint8_t> CustomPaper::Serialize() const {
  model::RecordWriter writer;
  writer.Write(static_cast<std::int32_t>(chosen ? 1 : 0));
  std::vector<std::uint8_t> bytes = writer.Bytes();
  const auto encoded = page.Encode();
  bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  return bytes;
}

std::optional<CustomPaper> CustomPaper::Deserialize(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != RecordSize) return std::nullopt;
  model::RecordReader reader(bytes.first(4));
  std::int32_t chosen = 0;
  if (!reader.Read(chosen)) return std::nullopt;
  CustomPaper read;
  read.chosen = chosen != 0;
  read.page = PageBlock::Decode(bytes.subspan(4).first<PageBlock::Size>());
  if (read.page.width < 1 || read.page.height < 1) return std::nullopt;
  read.page.sizeLock = 0;
  return read;
}

bool CustomPaper::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                       Notifier& notifier) {
  const std::optional<CustomPaper> read = Deserialize(bytes);
  if (!read) {
    model::ReportDamagedRecord(notifier, path, "the custom roll is not used");
    *this = CustomPaper{};
    return false;
  }
  *this = *read;
  return true;
}

}  // namespace kerf::document

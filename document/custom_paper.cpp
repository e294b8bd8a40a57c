// The custom roll's record; see custom_paper.h.
#include "document/custom_paper.h"

#include <algorithm>

#include "document/doc_settings.h"
#include "model/program_folder.h"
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

std::string CustomPaper::FilePath() {
  return UserPath("/Config/custpaper.esf");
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

bool CustomPaper::LoadFrom(const std::string& path, Notifier& notifier) {
  const auto bytes = model::ReadRecordFile(path, RecordSize);
  if (!bytes) return false;
  const std::optional<CustomPaper> read = Deserialize(*bytes);
  if (!read) {
    model::ReportDamagedRecord(notifier, path, "the custom roll is not used");
    *this = CustomPaper{};
    return false;
  }
  *this = *read;
  return true;
}

bool CustomPaper::Save() const {
  return model::SaveRecordFile(FilePath(), Serialize());
}

std::optional<PageBlock> CurrentPaper(Notifier& notifier) {
  CustomPaper custom;
  if (custom.Load(notifier) && custom.chosen) return custom.page;
  DocSettings settings;
  if (!settings.Load(notifier)) return std::nullopt;
  return settings.SelectedPaper();
}

}  // namespace kerf::document

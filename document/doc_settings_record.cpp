// The document settings' bytes; see doc_settings_record.h.
#include "document/doc_settings_record.h"

#include "model/record_io.h"

namespace kerf::document {

// Writes the chosen index, the papers and a zeroed spare block in file order, and reads back the
// index and the papers.
std::vector<std::uint8_t> DocSettingsRecord::Serialize(const DocSettings& settings) {
  model::RecordWriter writer;
  writer.Write(settings.selected);
  for (const PageBlock& paper : settings.papers) writer.WriteBytes(paper.Encode());
  const std::array<std::uint8_t, PageBlock::Size> reserved{};
  writer.WriteBytes(reserved);
  return writer.Bytes();
}

bool DocSettingsRecord::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                             DocSettings& settings, Notifier& notifier) {
  // Defaults go in first, so the early return below already leaves the built-in papers with A4
  // chosen.
  settings = DocSettings{};
  if (bytes.size() < UsedSize) {
    model::ReportDamagedRecord(notifier, path, "the built-in papers are used");
    return false;
  }
  model::RecordReader reader(bytes);
  std::int32_t index = 0;
  // The results of these reads can be ignored because the length test above covers the index and
  // all four papers.
  reader.Read(index);
  for (PageBlock& paper : settings.papers) {
    std::array<std::uint8_t, PageBlock::Size> block{};
    reader.ReadBytes(block);
    paper = PageBlock::Decode(block);
  }
  // SelectedPaper indexes the array without a check, so an index such as 4 or -1 must not get
  // through. This still counts as a successful read.
  if (index < 0 || index >= static_cast<std::int32_t>(DocSettings::PaperCount)) {
    model::ReportDamagedRecord(notifier, path, "the paper \"A4\" is chosen");
    index = 1;
  }
  settings.selected = index;
  return true;
}

}  // namespace kerf::document

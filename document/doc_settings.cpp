// Document settings record; see doc_settings.h.
#include "document/doc_settings.h"

#include "model/record_io.h"

namespace kerf::document {

std::array<PageBlock, DocSettings::PaperCount> DocSettings::BuiltInPapers() {
  struct Paper {
    const char* name;
    std::int32_t width;
    std::int32_t height;
  };
  constexpr Paper Papers[PaperCount] = {
      {"A3", 297, 420}, {"A4", 210, 297}, {"A3Roll", 420, 2000}, {"A4Roll", 297, 2000}};
  std::array<PageBlock, PaperCount> papers;
  for (std::size_t i = 0; i < PaperCount; ++i) {
    papers[i].SetPaperName(Papers[i].name);
    papers[i].width = Papers[i].width;
    papers[i].height = Papers[i].height;
  }
  return papers;
}

std::vector<std::uint8_t> DocSettings::Serialize() const {
  model::RecordWriter writer;
  writer.Write(selected);
  for (const PageBlock& paper : papers) writer.WriteBytes(paper.Encode());
  const std::array<std::uint8_t, PageBlock::Size> reserved{};
  writer.WriteBytes(reserved);
  return writer.Bytes();
}

bool DocSettings::Read(std::span<const std::uint8_t> bytes, std::string_view path,
                       Notifier& notifier) {
  selected = 1;
  papers = BuiltInPapers();
  if (bytes.size() < UsedSize) {
    model::ReportDamagedRecord(notifier, path, "the built-in papers are used");
    return false;
  }
  model::RecordReader reader(bytes);
  std::int32_t index = 0;
  reader.Read(index);
  for (PageBlock& paper : papers) {
    std::array<std::uint8_t, PageBlock::Size> block{};
    reader.ReadBytes(block);
    paper = PageBlock::Decode(block);
  }
  if (index < 0 || index >= static_cast<std::int32_t>(PaperCount)) {
    model::ReportDamagedRecord(notifier, path, "the paper \"A4\" is chosen");
    index = 1;
  }
  selected = index;
  return true;
}

}  // namespace kerf::document

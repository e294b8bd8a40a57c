// The document's own format, ".vlw": the file layout (origin mark, page record, pattern
// through the object archive), reading a whole file into fresh content and writing one
// safely, and the format table's row for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/document_content.h"
#include "document/format_registry.h"
#include "model/notifier.h"

namespace kerf::model {
class ArchiveReader;
class ArchiveWriter;
}  // namespace kerf::model

namespace kerf::document {

// The file layout of a ".vlw" document.
void WriteDocument(model::ArchiveWriter& archive, const DocumentContent& content);
// Throws model::ArchiveError on damaged input; `afterEachElement` as for CPattern.
void ReadDocument(model::ArchiveReader& archive, DocumentContent& content,
                  const std::function<void()>& afterEachElement = {});
std::vector<std::uint8_t> DocumentBytes(const DocumentContent& content);

// Refuses read-only targets ("%s is read only\nFaild to save file"); writes beside the
// target and renames over it, so a failed save keeps the old file. False after one
// message.
bool WriteDocumentFile(const std::string& path, const DocumentContent& content, Notifier& notifier);

class VlwReader final : public FormatReader {
 public:
  // The whole file as an archive; a damaged or unreadable one changes nothing.
  bool Read(const std::string& path, DocumentContent& content,
            const ReadContext& context) const override;
  bool KeepsPage() const override { return true; }
};

class VlwWriter final : public FormatWriter {
 public:
  bool Write(const std::string& path, const WrittenDesign& design,
             Notifier& notifier) const override;
};

FormatRow VlwFormatRow();

}  // namespace kerf::document

// The ".vlw" layout, its reader and its safe writer; see vlw_format.h.
#include "document/vlw_format.h"

#include <array>
#include <new>
#include <optional>

#include "document/element_factory.h"
#include "document/file_buffer.h"
#include "model/archive.h"
#include "model/file_io.h"

namespace kerf::document {

// Stores a document as origin, fixed-size page block and pattern, and reads it back in that same
// order; the layout has no field names, so both sides must change together. Saving streams the
// archive through an atomic file write, while DocumentBytes collects the same layout in memory.
// Loading runs the archive over a file buffer and turns archive and memory failures into one
// message and a false result.
void WriteDocument(model::ArchiveWriter& archive, const DocumentContent& content) {
  archive.WriteFloat(content.origin.x);
  archive.WriteFloat(content.origin.y);
  const auto page = content.page.Encode();
  archive.WriteBytes(page.data(), page.size());
  content.pattern.Serialize(archive);
}

void ReadDocument(model::ArchiveReader& archive, DocumentContent& content,
                  const std::function<void()>& afterEachElement) {
  content.origin.x = archive.ReadFloat();
  content.origin.y = archive.ReadFloat();
  // The page is read as exactly PageBlock::Size bytes, so the pattern starts at the right offset
  // whatever the block holds.
  std::array<std::uint8_t, PageBlock::Size> page{};
  archive.ReadBytes(page.data(), page.size());
  content.page = PageBlock::Decode(page);
  content.pattern.Serialize(archive, afterEachElement);
}

std::vector<std::uint8_t> DocumentBytes(const DocumentContent& content) {
  model::ArchiveWriter archive;
  WriteDocument(archive, content);
  return archive.TakeBytes();
}

bool WriteDocumentFile(const std::string& path, const DocumentContent& content,
                       Notifier& notifier) {
  // Tested before any writing, because renaming a new file over the target need not respect the
  // target's own read-only mark.
  if (IsReadOnlyFile(path)) {
    notifier.Warning(path + " is read only\nFaild to save file");
    return false;
  }
  // The archive goes to the file a piece at a time as it is made: a large document is
  // never copied whole into memory a second time.
  bool outOfMemory = false;
  std::string error;
  const bool saved = WriteFileAtomically(
      path,
      [&](const ChunkWriter& write) {
        // Running out of memory ends here as a plain false, so the file writer sees an ordinary
        // failed write; the flag carries the real cause out.
        try {
          model::ArchiveWriter archive(write);
          WriteDocument(archive, content);
          // Flush hands on what is still buffered, and its result decides whether the save counts.
          return archive.Flush();
        } catch (const std::bad_alloc&) {
          outOfMemory = true;
          return false;
        }
      },
      &error);
  // Must come before the test of saved, which is false in this case too and would report the wrong
  // cause.
  if (outOfMemory) {
    notifier.Error("Failed to save " + path + ": not enough memory");
    return false;
  }
  if (!saved) {
    notifier.Error("Failed to save file " + error);
    return false;
  }
  return true;
}

bool VlwReader::Read(const std::string& path, DocumentContent& content,
                     const ReadContext& context) const {
  std::string error;
  std::optional<FileBuffer> file = FileBuffer::Read(path, &error);
  if (!file) {
    context.notifier.Error("Faild to open file " + path);
    return false;
  }
  try {
    // The archive reader uses this factory to make elements, so it is declared first and outlives
    // the reader.
    FullElementFactory factory(context.elements);
    model::ArchiveReader archive(file->Bytes(), factory);
    // The elements read so far hold everything back-references need, not the bytes.
    ReadDocument(archive, content, [&] { file->ReleaseBefore(archive.Offset()); });
  } catch (const model::ArchiveError& damaged) {
    context.notifier.Error("Failed to open document " + path + ": " + damaged.what());
    return false;
  } catch (const std::bad_alloc&) {
    context.notifier.Error("Failed to open document " + path + ": not enough memory");
    return false;
  }
  return true;
}

bool VlwWriter::Write(const std::string& path, const WrittenDesign& design,
                      Notifier& notifier) const {
  return WriteDocumentFile(path, design.document, notifier);
}

FormatRow VlwFormatRow() {
  return {"Velta Master",
          "Velta Master Files(*.vlw)",
          {"vlw"},
          std::make_unique<VlwReader>(),
          std::make_unique<VlwWriter>()};
}

}  // namespace kerf::document

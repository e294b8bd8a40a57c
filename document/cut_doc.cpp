// CCutDoc's open route, safe saving and the ".vlw" document layout (origin mark,
// page record, pattern). Every load goes into fresh content that replaces the
// document's only when the whole file was read.
#include "document/cut_doc.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <new>
#include <utility>

#include "document/element_factory.h"
#include "document/file_buffer.h"
#include "model/archive.h"
#include "model/file_io.h"

namespace kerf::document {

std::string PathExtension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string extension(path.substr(dot));
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension;
}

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

CCutDoc::CCutDoc(Notifier& notifier, DocumentServices services)
    : notifier_(notifier), services_(std::move(services)) {
  content_.pattern.SetServices(services_.Elements());
  content_.origin = content_.page.PlotOrigin();
}

bool CCutDoc::OnNewDocument() {
  path_.clear();
  modified_ = false;
  content_.origin = content_.page.PlotOrigin();
  return true;
}

void CCutDoc::SetPage(const PageBlock& page) {
  content_.page = page;
  content_.origin = page.PlotOrigin();
}

void CCutDoc::Replace(DocumentContent fresh) {
  NotifyElementsRemoved();
  content_ = std::move(fresh);
  content_.pattern.SetServices(services_.Elements());
  // The stored mark is only what the page gave when the file was saved.
  content_.origin = content_.page.PlotOrigin();
}

void CCutDoc::AddObserver(DocumentObserver& observer) {
  if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end()) {
    observers_.push_back(&observer);
  }
}

void CCutDoc::RemoveObserver(const DocumentObserver& observer) {
  std::erase(observers_, &observer);
}

void CCutDoc::NotifyAreaChanged(const model::FRect& world, int growPixels) const {
  // A copy: an observer may remove itself while it is told.
  const std::vector<DocumentObserver*> observers = observers_;
  for (DocumentObserver* observer : observers) observer->OnAreaChanged(world, growPixels);
}

void CCutDoc::NotifyElementsRemoved() const {
  const std::vector<DocumentObserver*> observers = observers_;
  for (DocumentObserver* observer : observers) observer->OnElementsRemoved();
}

bool CCutDoc::OnOpenDocument(const std::string& path) {
  const std::string extension = PathExtension(path);
  bool opened = false;
  if (extension == ".VLW") {
    opened = OpenArchive(path);
  } else if (extension == ".DXF") {
    opened = OpenImport(path, services_.dxfReader, "DXF");
  } else if (extension == ".PLT") {
    opened = OpenImport(path, services_.hpglReader, "HPGL");
  } else if (extension == ".SVG") {
    opened = OpenImport(path, services_.svgReader, "SVG");
  } else {
    notifier_.Error("Can not open the format file");
    return false;
  }
  if (!opened) return false;
  path_ = path;
  modified_ = false;
  return true;
}

bool CCutDoc::OpenArchive(const std::string& path) {
  std::string error;
  std::optional<FileBuffer> file = FileBuffer::Read(path, &error);
  if (!file) {
    notifier_.Error("Faild to open file " + path);
    return false;
  }
  DocumentContent fresh;
  try {
    FullElementFactory factory(services_.Elements());
    model::ArchiveReader archive(file->Bytes(), factory);
    // The elements read so far hold everything back-references need, not the bytes.
    ReadDocument(archive, fresh, [&] { file->ReleaseBefore(archive.Offset()); });
  } catch (const model::ArchiveError& damaged) {
    notifier_.Error("Failed to open document " + path + ": " + damaged.what());
    return false;
  } catch (const std::bad_alloc&) {
    notifier_.Error("Failed to open document " + path + ": not enough memory");
    return false;
  }
  Replace(std::move(fresh));
  return true;
}

bool CCutDoc::OpenImport(const std::string& path, const ImportReader& reader,
                         std::string_view format) {
  if (!reader) {
    notifier_.Error("Can not open the format file (no " + std::string(format) +
                    " reader in this program)");
    return false;
  }
  DocumentContent fresh;
  fresh.pattern.SetServices(services_.Elements());
  try {
    if (!reader(path, fresh.pattern, notifier_)) return false;
  } catch (const std::exception& failure) {
    notifier_.Error("Failed to import " + path + ": " + failure.what());
    return false;
  }
  if (services_.currentPageRecord) {
    if (std::optional<PageBlock> page = services_.currentPageRecord()) fresh.page = *page;
  }
  Replace(std::move(fresh));
  return true;
}

bool CCutDoc::OnSaveDocument(const std::string& path) {
  if (IsReadOnlyFile(path)) {
    notifier_.Warning(path + " is read only\nFaild to save file");
    return false;
  }
  // The archive goes to the file a piece at a time as it is made: a large document is
  // never copied whole into memory a second time.
  bool outOfMemory = false;
  std::string error;
  const bool saved = WriteFileAtomically(
      path,
      [&](const ChunkWriter& write) {
        try {
          model::ArchiveWriter archive(write);
          WriteDocument(archive, content_);
          return archive.Flush();
        } catch (const std::bad_alloc&) {
          outOfMemory = true;
          return false;
        }
      },
      &error);
  if (outOfMemory) {
    notifier_.Error("Failed to save " + path + ": not enough memory");
    return false;
  }
  if (!saved) {
    notifier_.Error("Failed to save file " + error);
    return false;
  }
  modified_ = false;
  return true;
}

bool CCutDoc::DoSave(const std::string& path) {
  if (!OnSaveDocument(path)) return false;
  path_ = path;
  return true;
}

std::string CCutDoc::QuickSavePath() const {
  if (path_.size() < 4) return {};
  std::string tail = path_.substr(path_.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".vlw" ? path_ : std::string();
}

void CCutDoc::Serialize(model::ArchiveWriter& archive) const {
  WriteDocument(archive, content_);
}

void CCutDoc::Serialize(model::ArchiveReader& archive) {
  DocumentContent fresh;
  ReadDocument(archive, fresh);
  Replace(std::move(fresh));
}

}  // namespace kerf::document

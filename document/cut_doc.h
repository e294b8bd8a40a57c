// CCutDoc: the design document. It owns the page record, the origin mark and the
// element list, opens files by their extension (own ".vlw" archives, DXF, HPGL and SVG
// through readers the application hands in) and saves ".vlw" archives safely. Edits of
// an open document go through its edit route (document/edit_batch.h), which tells the
// registered observers what to repaint.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/action_doc.h"
#include "document/document_observer.h"
#include "document/element_factory.h"
#include "document/page_block.h"
#include "document/pattern.h"
#include "model/geometry_types.h"
#include "model/notifier.h"

namespace kerf::model {
class ArchiveReader;
class ArchiveWriter;
class ImageDecoder;
}  // namespace kerf::model

namespace kerf::lettering {
struct TextServices;
}

namespace kerf::document {

class EditBatch;

// Reads a foreign file into an empty pattern; reports its own failures.
using ImportReader =
    std::function<bool(const std::string& path, CPattern& pattern, Notifier& notifier)>;

// What the core cannot reach itself: the importers live above the document, and the
// current page record comes from the document settings store. Each may be absent.
struct DocumentServices {
  ImportReader dxfReader;
  ImportReader hpglReader;
  std::function<std::optional<PageBlock>()> currentPageRecord;
  // Shows the pictures of loaded documents; without it they keep their bytes only.
  const model::ImageDecoder* pictureDecoder = nullptr;
  // Lays out the texts of loaded documents; without it they keep their records only.
  const lettering::TextServices* textServices = nullptr;
  // Last, so that the fields above keep their places in brace initialisers.
  ImportReader svgReader = {};

  ElementServices Elements() const { return {pictureDecoder, textServices}; }
};

inline constexpr model::FPoint DefaultOrigin{1.2f, 28.7f};

// The document's stored part: what a ".vlw" file holds.
struct DocumentContent {
  model::FPoint origin = DefaultOrigin;
  PageBlock page;
  CPattern pattern;
};

// The file layout of a ".vlw" document.
void WriteDocument(model::ArchiveWriter& archive, const DocumentContent& content);
// Throws model::ArchiveError on damaged input; `afterEachElement` as for CPattern.
void ReadDocument(model::ArchiveReader& archive, DocumentContent& content,
                  const std::function<void()>& afterEachElement = {});
std::vector<std::uint8_t> DocumentBytes(const DocumentContent& content);

// The undo and view histories and their commands come from the base.
class CCutDoc : public CActionDoc {
 public:
  explicit CCutDoc(Notifier& notifier, DocumentServices services = {});
  virtual ~CCutDoc() = default;
  CCutDoc(const CCutDoc&) = delete;
  CCutDoc& operator=(const CCutDoc&) = delete;

  // Clears the modified flag and the path; the page keeps its defaults.
  bool OnNewDocument();
  // By extension; on failure the document is left exactly as it was.
  bool OnOpenDocument(const std::string& path);
  // Refuses read-only targets; writes beside the target and renames over it.
  bool OnSaveDocument(const std::string& path);
  // Save, then the document takes the path (the end of File Save and File Save As).
  bool DoSave(const std::string& path);
  // The path File Save may write to without asking: the document's own ".vlw" path,
  // else empty (imported documents always ask for a name).
  std::string QuickSavePath() const;

  void Serialize(model::ArchiveWriter& archive) const;
  void Serialize(model::ArchiveReader& archive);

  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }
  const std::string& GetPathName() const { return path_; }
  void SetPathName(std::string path) { path_ = std::move(path); }

  model::FRect PageRect() const { return content_.page.PageRect(); }
  model::FRect MarginRect() const { return content_.page.MarginRect(); }

  // Mutable only for building fixtures and for the edit route; an open document's
  // elements change through Edit() or an edit record.
  CPattern& Pattern() { return content_.pattern; }
  const CPattern& Pattern() const { return content_.pattern; }
  const PageBlock& Page() const { return content_.page; }
  // Replaces the page and moves the origin mark with it (new document, page settings).
  // The modified flag is the caller's: a new document's page is no change.
  void SetPage(const PageBlock& page);
  // The plot origin mark: follows the page (PageBlock::PlotOrigin) on new, open and
  // every page change. Painting only reads it.
  model::FPoint Origin() const { return content_.origin; }

  // A batch of element changes that becomes one undo step when pushed.
  EditBatch Edit();

  // Observers are not owned and must be removed before they are destroyed.
  void AddObserver(DocumentObserver& observer);
  void RemoveObserver(const DocumentObserver& observer);
  void NotifyAreaChanged(const model::FRect& world, int growPixels) const;
  void NotifyElementsRemoved() const;

  Notifier& GetNotifier() const { return notifier_; }

 private:
  bool OpenArchive(const std::string& path);
  bool OpenImport(const std::string& path, const ImportReader& reader, std::string_view format);
  // Takes freshly read content: the pattern gets the element services, the origin
  // follows the page, and observers drop their pointers into the old elements.
  void Replace(DocumentContent fresh);

  Notifier& notifier_;
  DocumentServices services_;
  DocumentContent content_;
  std::string path_;
  bool modified_ = false;
  std::vector<DocumentObserver*> observers_;
};

// The text from the last '.' of a path, upper-cased; empty without a '.'.
std::string PathExtension(std::string_view path);

}  // namespace kerf::document

// CCutDoc: the design document. It owns the page record, the origin mark and the
// element list, opens files through the format table the application hands in (its own
// ".vlw" format without one) and saves ".vlw" archives safely. Edits of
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
#include "document/document_content.h"
#include "document/document_observer.h"
#include "document/element_factory.h"
#include "document/format_registry.h"
#include "document/page_block.h"
#include "document/pattern.h"
#include "document/selection.h"
#include "document/vlw_format.h"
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
class FixtureAccess;

// What the core cannot reach itself: the formats' readers live above the document, and
// the current page record and the user's import choices come from the settings store.
// Each may be absent.
struct DocumentServices {
  // The formats the document opens; null: its own ".vlw" format only.
  const FormatRegistry* formats = nullptr;
  std::function<std::optional<PageBlock>()> currentPageRecord;
  // Shows the pictures of loaded documents; without it they keep their bytes only.
  const model::ImageDecoder* pictureDecoder = nullptr;
  // Lays out the texts of loaded documents; without it they keep their records only.
  const lettering::TextServices* textServices = nullptr;
  // The font of new texts and the import scale at the time of a read; empty: the
  // built-in font and a scale of 1.
  std::function<ImportChoices()> importChoices;
  // Which page of a file with pages (PDF) to read, as ReadContext::choosePage; empty:
  // the first.
  std::function<int(int pageCount)> choosePage;

  ElementServices Elements() const { return {pictureDecoder, textServices}; }
};

// The undo and view histories and their commands come from the base.
class CCutDoc : public CActionDoc {
 public:
  explicit CCutDoc(Notifier& notifier, DocumentServices services = {});
  virtual ~CCutDoc() = default;
  CCutDoc(const CCutDoc&) = delete;
  CCutDoc& operator=(const CCutDoc&) = delete;

  // Clears the modified flag and the path; the page keeps its defaults.
  bool OnNewDocument();
  // Through the format table's reader for the path; on failure the document is left
  // exactly as it was.
  bool OnOpenDocument(const std::string& path);
  // Reads a file of any readable format into `drawing` as it would land on this
  // document's page, for File Import; the document does not change. False after the
  // reader's message.
  bool ReadDrawing(const std::string& path, CPattern& drawing) const;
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

  // Read-only: an open document's elements change only through Edit() or an edit
  // record (tests build their fixtures through document/testing/fixture_access.h).
  const CPattern& Pattern() const { return content_.pattern; }
  // What is selected; not part of the document's content or its undo steps.
  ElementSelection& Selection() { return selection_; }
  const ElementSelection& Selection() const { return selection_; }
  const PageBlock& Page() const { return content_.page; }
  // Everything a ".vlw" file holds, for the format writers.
  const DocumentContent& Content() const { return content_; }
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
  void NotifySelectionChanged(const model::FRect& marks) const;

  Notifier& GetNotifier() const { return notifier_; }

 private:
  // The edit route's records and the selection's flags are the only writers.
  friend class CEditAction;
  friend class ElementSelection;
  friend class FixtureAccess;
  CPattern& MutablePattern() { return content_.pattern; }

  void HistoryChanged() override;
  const FormatRegistry& Formats() const;
  ReadContext ContextForReading() const;
  // Takes freshly read content: the pattern gets the element services, the origin
  // follows the page, and observers drop their pointers into the old elements.
  void Replace(DocumentContent fresh);

  Notifier& notifier_;
  DocumentServices services_;
  DocumentContent content_;
  std::string path_;
  bool modified_ = false;
  std::vector<DocumentObserver*> observers_;
  ElementSelection selection_{*this};
};

}  // namespace kerf::document

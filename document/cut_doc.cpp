// CCutDoc's open route and saving. Every load goes into fresh content that replaces the
// document's only when the whole file was read.
#include "document/cut_doc.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "model/archive.h"

namespace kerf::document {

// Holds a document's content together with its path, modified flag, selection and observers.
// Opening a file or loading an archive fills a separate DocumentContent first, and Replace then
// swaps it in, so a refused open costs nothing. The origin is derived from the page whenever
// either is set here, and the pattern is given the element services again after each swap.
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
  // Observers and the selection must let go before the move below destroys the old elements they
  // may point to.
  NotifyElementsRemoved();
  selection_.Drop();
  content_ = std::move(fresh);
  // The incoming pattern took the place of the one that had the services, so they are set anew.
  content_.pattern.SetServices(services_.Elements());
  // The stored mark is only what the page gave when the file was saved.
  content_.origin = content_.page.PlotOrigin();
}

void CCutDoc::AddObserver(DocumentObserver& observer) {
  // Registering twice has no effect; otherwise the observer would be told of each change twice.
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

void CCutDoc::NotifySelectionChanged(const model::FRect& marks) const {
  const std::vector<DocumentObserver*> observers = observers_;
  for (DocumentObserver* observer : observers) observer->OnSelectionChanged(marks);
}

void CCutDoc::HistoryChanged() {
  const std::vector<DocumentObserver*> observers = observers_;
  for (DocumentObserver* observer : observers) observer->OnHistoryChanged();
}

const FormatRegistry& CCutDoc::Formats() const {
  return services_.formats ? *services_.formats : DocumentFormatOnly();
}

ReadContext CCutDoc::ContextForReading() const {
  // The choices are asked for at each read, so a setting changed between two imports applies to
  // the second.
  const ImportChoices choices =
      services_.importChoices ? services_.importChoices() : ImportChoices{};
  // The values are matched to the fields of ReadContext by position, so the order here must follow
  // its declaration; the empty braces leave one field at its default.
  return {notifier_, services_.Elements(), choices.textFont, choices.scale,
          {},        services_.choosePage};
}

bool CCutDoc::OnOpenDocument(const std::string& path) {
  DocumentContent fresh;
  // A drawing without a page of its own goes on the current paper of the settings.
  const FormatReader* reader = Formats().ReaderFor(path);
  // The page is set before reading, so that the reader finds it in place; without a stored page
  // the default one stays.
  if (reader && !reader->KeepsPage() && services_.currentPageRecord) {
    if (std::optional<PageBlock> page = services_.currentPageRecord()) fresh.page = *page;
  }
  if (!ReadDesignFile(Formats(), path, ContextForReading(), fresh)) return false;
  Replace(std::move(fresh));
  // Path and flag change only after a successful read, so a failed open keeps the old name and any
  // unsaved state.
  path_ = path;
  modified_ = false;
  return true;
}

bool CCutDoc::ReadDrawing(const std::string& path, CPattern& drawing) const {
  DocumentContent scratch;
  // The scratch content borrows this document's page, so the drawing is read against the sheet it
  // will land on.
  scratch.page = content_.page;
  if (!ReadDesignFile(Formats(), path, ContextForReading(), scratch)) return false;
  drawing = std::move(scratch.pattern);
  return true;
}

bool CCutDoc::OnSaveDocument(const std::string& path) {
  // The path is left alone here; DoSave is the one that adopts it, and only once the write has
  // succeeded.
  if (!WriteDocumentFile(path, content_, notifier_)) return false;
  modified_ = false;
  return true;
}

bool CCutDoc::DoSave(const std::string& path) {
  if (!OnSaveDocument(path)) return false;
  path_ = path;
  return true;
}

std::string CCutDoc::QuickSavePath() const {
  // Without this test the subtraction below would wrap around for a path shorter than four
  // characters.
  if (path_.size() < 4) return {};
  std::string tail = path_.substr(path_.size() - 4);
  // The detour through unsigned char is required because tolower is undefined for negative values,
  // which bytes of non-ASCII names can be.
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The comparison ignores case but the path is returned as it was: "Sign.VLW" comes back
  // unchanged, "sign.pdf" gives an empty string.
  return tail == ".vlw" ? path_ : std::string();
}

void CCutDoc::Serialize(model::ArchiveWriter& archive) const {
  WriteDocument(archive, content_);
}

// Unlike OnOpenDocument, this leaves the path and the modified flag as they are.
void CCutDoc::Serialize(model::ArchiveReader& archive) {
  DocumentContent fresh;
  ReadDocument(archive, fresh);
  Replace(std::move(fresh));
}

}  // namespace kerf::document

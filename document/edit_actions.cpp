// The named edit records: each stages its batch from its inputs and reads its copies
// back out of the change set.
#include "document/edit_actions.h"

#include <algorithm>
#include <array>

#include "document/cut_doc.h"
#include "document/split_text.h"
#include "model/block_ele.h"

namespace kerf::document {

using model::CElement;

// Builds the named edit actions on one pattern: a Stage function turns the selection or the given
// elements into an EditBatch, and the action's constructor passes that batch to CEditAction.
// Afterwards the accessors read the copies back out of the recorded change set instead of the
// document. The pointers they return are not owned and stay usable only while the action keeps its
// changes.
std::vector<const CElement*> SelectedElements(const CCutDoc& doc, int type) {
  return doc.Selection().InDocumentOrder(type);
}

namespace {

ElementCopies RemovalCopies(const ChangeSet& changes) {
  ElementCopies out;
  for (const auto& removal : changes.removals) {
    // A removal can be without a copy, so the result may be shorter than the list of removals.
    if (removal.copy) out.push_back(removal.copy.get());
  }
  return out;
}

ElementCopies AdditionCopies(const ChangeSet& changes) {
  ElementCopies out;
  for (const auto& addition : changes.additions) out.push_back(addition.copy.get());
  return out;
}

EditBatch StageAdd(CCutDoc& doc, std::unique_ptr<CElement> element) {
  EditBatch batch = doc.Edit();
  batch.Add(std::move(element));
  return batch;
}

EditBatch StageModify(CCutDoc& doc, std::span<const CElement* const> newStates) {
  EditBatch batch = doc.Edit();
  for (const CElement* state : newStates) {
    // Staging stops at the first null or refused state; the states before it remain in the batch.
    if (!state || !batch.Modify(*state)) break;
  }
  return batch;
}

EditBatch StageDelete(CCutDoc& doc) {
  EditBatch batch = doc.Edit();
  for (const CElement* element : SelectedElements(doc)) batch.Remove(element->id);
  return batch;
}

EditBatch StagePaste(CCutDoc& doc, std::span<const CElement* const> source) {
  EditBatch batch = doc.Edit();
  for (const CElement* element : source) {
    // The batch gets copies, so the source elements stay with the caller; null entries are
    // skipped.
    if (element) batch.Add(CopyOf(*element));
  }
  return batch;
}

EditBatch StageGroup(CCutDoc& doc) {
  EditBatch batch = doc.Edit();
  const std::vector<const CElement*> selected = SelectedElements(doc);
  // With nothing selected the batch stays empty, which avoids adding a block without members.
  if (selected.empty()) return batch;
  std::vector<std::unique_ptr<CElement>> members;
  for (const CElement* element : selected) {
    batch.Remove(element->id);
    members.push_back(CopyOf(*element));
  }
  // All selected elements end up in one block, with its members in document order.
  batch.Add(BlockOf(doc, std::move(members)));
  return batch;
}

// Works in two passes, so that every selected block is staged for removal before the first member
// is added. Each member is copied and passed on with the id it had inside its block. The block
// pointers stay valid in between because the batch changes nothing in the pattern while it is
// being staged.
EditBatch StageUngroup(CCutDoc& doc) {
  EditBatch batch = doc.Edit();
  std::vector<const model::CBlockEle*> blocks;
  for (const CElement* element : SelectedElements(doc, model::TypeBlock)) {
    const auto* block = dynamic_cast<const model::CBlockEle*>(element);
    if (!block) continue;
    blocks.push_back(block);
    batch.Remove(block->id);
  }
  for (const model::CBlockEle* block : blocks) {
    for (const auto& member : block->Members()) batch.Add(CopyOf(*member), member->id);
  }
  return batch;
}

// Splits the selected texts in two passes like ungrouping: the sources are staged for removal and
// their pieces held back, then the pieces are added text by text, in document order.
EditBatch StageSplitText(CCutDoc& doc) {
  EditBatch batch = doc.Edit();
  std::vector<std::vector<std::unique_ptr<lettering::CTextEle>>> pieces;
  for (const CElement* element : SelectedElements(doc, model::TypeText)) {
    const auto* text = dynamic_cast<const lettering::CTextEle*>(element);
    // An empty text has no characters to stand in for it; splitting must not lose it.
    if (!text || text->text.empty()) continue;
    batch.Remove(text->id);
    pieces.push_back(SplitText(*text));
  }
  for (auto& ofOneText : pieces) {
    for (auto& piece : ofOneText) batch.Add(std::move(piece));
  }
  return batch;
}

}  // namespace

std::unique_ptr<CElement> BlockOf(const CCutDoc& doc,
                                  std::vector<std::unique_ptr<CElement>> members) {
  std::unique_ptr<CElement> created = doc.Pattern().NewElement(model::TypeBlock);
  // The cast is unchecked and relies on the pattern creating a CBlockEle for TypeBlock.
  auto* block = static_cast<model::CBlockEle*>(created.get());
  for (auto& member : members) {
    // Keeps the next child id above every member's: ids 3 and 7 raise it to at least 8. The id
    // must be read before the member is moved away on the next line.
    block->nextChildId = std::max(block->nextChildId, member->id + 1);
    block->AddMember(std::move(member));
  }
  return created;
}

// The batch is staged while the base is being constructed, before this class has any members of
// its own, which is why the staging is done by free functions.
CAddAction::CAddAction(CCutDoc& doc, std::string name, std::unique_ptr<CElement> element)
    : CEditAction(std::move(name), StageAdd(doc, std::move(element))) {}

const CElement* CAddAction::Element() const {
  return Changes().additions.empty() ? nullptr : Changes().additions.front().copy.get();
}

// Gives -1 when nothing was added, so callers need not look at the element first.
int CAddAction::Id() const {
  const CElement* element = Element();
  return element ? element->id : -1;
}

CModifyAction::CModifyAction(CCutDoc& doc, std::string name,
                             std::span<const CElement* const> newStates)
    : CEditAction(std::move(name), StageModify(doc, newStates)) {}

// Wraps the single state in a one-element array. That temporary lives until the delegated
// constructor returns, which is long enough because staging happens inside it.
CModifyAction::CModifyAction(CCutDoc& doc, std::string name, const CElement& newState)
    : CModifyAction(doc, std::move(name),
                    std::span<const CElement* const>(std::array<const CElement*, 1>{&newState})) {}

// Modifications without an earlier state are skipped here but not in NewCopies, so the two lists
// should not be paired by index unless their lengths agree.
ElementCopies CModifyAction::OldCopies() const {
  ElementCopies out;
  for (const auto& modification : Changes().modifications) {
    if (modification.before) out.push_back(modification.before.get());
  }
  return out;
}

ElementCopies CModifyAction::NewCopies() const {
  ElementCopies out;
  for (const auto& modification : Changes().modifications) out.push_back(modification.after.get());
  return out;
}

CDeleteAction::CDeleteAction(CCutDoc& doc) : CEditAction("Delete", StageDelete(doc)) {}

ElementCopies CDeleteAction::Deleted() const {
  return RemovalCopies(Changes());
}

// Takes a second set of copies of the pasted elements, apart from those in the batch, so Source
// can still report what was handed in after the caller's elements are gone. Null entries are left
// out of both sets.
CPasteAction::CPasteAction(CCutDoc& doc, std::span<const CElement* const> source)
    : CEditAction("Paste", StagePaste(doc, source), 4) {
  for (const CElement* element : source) {
    if (element) source_.push_back(CopyOf(*element));
  }
}

ElementCopies CPasteAction::Source() const {
  ElementCopies out;
  for (const auto& element : source_) out.push_back(element.get());
  return out;
}

ElementCopies CPasteAction::Added() const {
  return AdditionCopies(Changes());
}

CGroupAction::CGroupAction(CCutDoc& doc) : CEditAction("Group", StageGroup(doc)) {}

// The elements put into the block are the only removals of this batch, so the removal copies are
// exactly the grouped elements.
ElementCopies CGroupAction::Grouped() const {
  return RemovalCopies(Changes());
}

// Grouping stages at most one addition, the block itself, so the first is the right one; -1 means
// nothing was selected.
int CGroupAction::BlockId() const {
  return Changes().additions.empty() ? -1 : Changes().additions.front().copy->id;
}

CUngroupAction::CUngroupAction(CCutDoc& doc) : CEditAction("UnGroup", StageUngroup(doc)) {}

ElementCopies CUngroupAction::Blocks() const {
  return RemovalCopies(Changes());
}

// The members of all ungrouped blocks come back as one flat list, block after block, without a
// mark of where one ends.
ElementCopies CUngroupAction::Members() const {
  return AdditionCopies(Changes());
}

CSplitTextAction::CSplitTextAction(CCutDoc& doc) : CEditAction("Split Text", StageSplitText(doc)) {}

// Empty texts were passed over during staging, so they do not appear here even if they were
// selected.
ElementCopies CSplitTextAction::Sources() const {
  return RemovalCopies(Changes());
}

ElementCopies CSplitTextAction::Pieces() const {
  return AdditionCopies(Changes());
}

}  // namespace kerf::document

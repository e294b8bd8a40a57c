// CPattern's list operations and its archive record (kind, next id, bounds, list).
#include "document/pattern.h"

#include <algorithm>
#include <utility>

#include "document/element_factory.h"
#include "model/archive.h"
#include "model/draw_context.h"
#include "model/image_ele.h"
#include "model/rect_ops.h"

namespace kerf::document {

using model::CElement;
using model::FRect;

namespace {

// Keeps the elements of a design in list order and turns that list into drawing, bounding boxes
// and an archive record. New elements come from CreateElement or NewElement, stay with the caller,
// and join through AddElement or InsertAt, which recompute their box and widen the shared bounds.
// Removals leave those bounds as they were, so RecalcBounds has to follow when a tight box is
// needed. The two Serialize methods must keep the same field order, since the values are stored
// one after another.
bool IsCreatableType(int type) {
  return type >= model::TypePoly && type <= model::TypeBlock;
}

}  // namespace

// The duplicate check sees elements already in the list, not ones created and still held by a
// caller. The counter moves on after the factory has succeeded, so a refused type uses up no id;
// an explicit id leaves the counter alone.
std::unique_ptr<CElement> CPattern::CreateElement(int type, int id) {
  if (id != -1 && FindById(id) != nullptr) return nullptr;
  std::unique_ptr<CElement> element = NewElement(type);
  if (!element) return nullptr;
  if (id == -1) {
    element->id = nextId++;
  } else {
    element->id = id;
  }
  return element;
}

std::unique_ptr<CElement> CPattern::NewElement(int type) const {
  if (!IsCreatableType(type)) return nullptr;
  std::unique_ptr<CElement> element = FullElementFactory(services_).CreateByType(type);
  if (element) element->id = -1;
  return element;
}

CElement* CPattern::AddElement(std::unique_ptr<CElement> element) {
  if (!element) return nullptr;
  element->RecalcBounds();
  model::Unite(bounds, element->bounds);
  elements_.push_back(std::move(element));
  return elements_.back().get();
}

// Compacts in place: kept elements slide down to the write position. With A B C D and indices 1
// and 3, A stays, C moves into slot 1, and the resize to 2 leaves A C. The indices must be
// strictly ascending: after a repeated one nothing matches any more, and the positions behind it
// are kept.
void CPattern::RemoveAt(std::span<const int> ascendingIndices) {
  std::size_t write = 0;
  std::size_t next = 0;
  for (std::size_t read = 0; read < elements_.size(); ++read) {
    if (next < ascendingIndices.size() &&
        static_cast<std::size_t>(ascendingIndices[next]) == read) {
      ++next;
      continue;
    }
    if (write != read) elements_[write] = std::move(elements_[read]);
    ++write;
  }
  elements_.resize(write);
}

// Old elements are taken over until the new list is as long as the wanted position. Old A C with B
// at 1 and D at 3 gives A B C D. A position past the end lands at the end; a null element is not
// allowed, as it is dereferenced here.
void CPattern::InsertAt(std::vector<Placed> ascending) {
  std::vector<std::unique_ptr<CElement>> merged;
  merged.reserve(elements_.size() + ascending.size());
  std::size_t old = 0;
  for (Placed& placed : ascending) {
    while (static_cast<int>(merged.size()) < placed.first && old < elements_.size()) {
      merged.push_back(std::move(elements_[old++]));
    }
    placed.second->RecalcBounds();
    model::Unite(bounds, placed.second->bounds);
    merged.push_back(std::move(placed.second));
  }
  while (old < elements_.size()) merged.push_back(std::move(elements_[old++]));
  elements_ = std::move(merged);
}

std::unique_ptr<CElement> CPattern::TakeElement(const CElement* element) {
  const auto found = std::find_if(elements_.begin(), elements_.end(),
                                  [element](const auto& owned) { return owned.get() == element; });
  if (found == elements_.end()) return nullptr;
  std::unique_ptr<CElement> taken = std::move(*found);
  elements_.erase(found);
  return taken;
}

bool CPattern::RemoveElement(const CElement* element) {
  return TakeElement(element) != nullptr;
}

const CElement* CPattern::GetAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return elements_[static_cast<std::size_t>(index)].get();
}

CElement* CPattern::GetAt(int index) {
  return const_cast<CElement*>(std::as_const(*this).GetAt(index));
}

const CElement* CPattern::FindById(int id) const {
  for (const auto& element : elements_) {
    if (element->id == id) return element.get();
  }
  return nullptr;
}

CElement* CPattern::FindById(int id) {
  return const_cast<CElement*>(std::as_const(*this).FindById(id));
}

void CPattern::RecalcBounds() {
  bounds = model::EmptyRect;
  // Uses the boxes the elements already hold; it does not recompute them.
  for (const auto& element : elements_) model::Unite(bounds, element->bounds);
}

void CPattern::RemoveAll() {
  nextId = 1;
  bounds = model::EmptyRect;
  elements_.clear();
}

void CPattern::DrawLayer(model::CDrawContext& context, std::uint32_t colorOverride,
                         int layer) const {
  for (const auto& element : elements_) {
    if (element->layer == layer && element->type != model::TypeImage) {
      element->Draw(context, colorOverride);
    }
  }
}

void CPattern::DrawImages(model::CDrawContext& context, std::uint32_t colorOverride,
                          ImageDrawing how) const {
  for (const auto& element : elements_) {
    if (element->type != model::TypeImage) continue;
    const auto* image = dynamic_cast<const model::CImageEle*>(element.get());
    if (image == nullptr || !image->loaded) continue;
    switch (how) {
      case ImageDrawing::Element:
        image->Draw(context, colorOverride);
        break;
      case ImageDrawing::PictureScaled:
        image->DrawPictureScaled(context, colorOverride);
        break;
      case ImageDrawing::Picture:
        image->DrawPicture(context, colorOverride);
        break;
    }
  }
}

bool CPattern::GetSelectionBounds(std::span<const CElement* const> selection, FRect& out) {
  out = model::EmptyRect;
  for (const CElement* element : selection) {
    if (element) model::Unite(out, element->bounds);
  }
  return out.minX - 0.0001f <= out.maxX && out.minY - 0.001f < out.maxY;
}

void CPattern::Serialize(model::ArchiveWriter& archive) const {
  archive.WriteU16(kind);
  archive.WriteI32(nextId);
  archive.WriteFloat(bounds.minX);
  archive.WriteFloat(bounds.minY);
  archive.WriteFloat(bounds.maxX);
  archive.WriteFloat(bounds.maxY);
  archive.WriteList(elements_);
}

void CPattern::Serialize(model::ArchiveReader& archive, const std::function<void()>& afterEach) {
  // Clearing first means that a throw part way leaves what was read so far, not a mix with the old
  // elements. The services stay.
  RemoveAll();
  kind = archive.ReadU16();
  nextId = archive.ReadI32();
  bounds.minX = archive.ReadFloat();
  bounds.minY = archive.ReadFloat();
  bounds.maxX = archive.ReadFloat();
  bounds.maxY = archive.ReadFloat();
  // Read one object at a time: a count taken from the file reserves nothing.
  const std::uint32_t count = archive.ReadCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    std::unique_ptr<CElement> element = archive.ReadObject();
    // A null object is left out of the list, but afterEach still runs for it.
    if (element) elements_.push_back(std::move(element));
    if (afterEach) afterEach();
  }
}

}  // namespace kerf::document

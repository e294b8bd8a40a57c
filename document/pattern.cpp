// CPattern's list operations and its archive record (kind, next id, bounds, list).
#include "document/pattern.h"

#include <algorithm>

#include "document/element_factory.h"
#include "model/archive.h"
#include "model/draw_context.h"
#include "model/image_ele.h"
#include "model/rect_ops.h"

namespace kerf::document {

using model::CElement;
using model::FRect;

namespace {

bool IsCreatableType(int type) {
  return type >= model::TypePoly && type <= model::TypeBlock;
}

}  // namespace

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

std::int32_t CPattern::TakeFreeId() {
  // Ids kept from blocks or files may lie ahead of the counter; skip them.
  while (FindById(nextId) != nullptr) ++nextId;
  return nextId++;
}

CElement* CPattern::AddElement(std::unique_ptr<CElement> element) {
  return InsertElement(Count(), std::move(element));
}

CElement* CPattern::InsertElement(int index, std::unique_ptr<CElement> element) {
  if (!element) return nullptr;
  element->RecalcBounds();
  model::Unite(bounds, element->bounds);
  const auto at = elements_.begin() + std::clamp(index, 0, Count());
  return elements_.insert(at, std::move(element))->get();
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

CElement* CPattern::GetAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return elements_[static_cast<std::size_t>(index)].get();
}

CElement* CPattern::FindById(int id) const {
  for (const auto& element : elements_) {
    if (element->id == id) return element.get();
  }
  return nullptr;
}

int CPattern::IndexOfId(int id) const {
  for (int i = 0; i < Count(); ++i) {
    if (elements_[static_cast<std::size_t>(i)]->id == id) return i;
  }
  return -1;
}

void CPattern::RecalcBounds() {
  bounds = model::EmptyRect;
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
    if (element) elements_.push_back(std::move(element));
    if (afterEach) afterEach();
  }
}

}  // namespace kerf::document

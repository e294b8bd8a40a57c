// CPattern: the document's ordered element list with its identity counter. It owns
// every element of a design, hands out ids to new elements and keeps the united
// bounding box that the view and the cutter start from. An open document's pattern is
// changed only through the edit route (document/edit_batch.h); the list operations here
// are for readers filling a fresh pattern and for that route.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "document/element_factory.h"
#include "model/element.h"
#include "model/element_list.h"
#include "model/geometry_types.h"

namespace kerf::model {
class ArchiveReader;
class ArchiveWriter;
class CDrawContext;
}  // namespace kerf::model

namespace kerf::document {

class CPattern {
 public:
  static constexpr std::uint16_t PatternKind = 20;

  CPattern() = default;
  CPattern(CPattern&&) noexcept = default;
  CPattern& operator=(CPattern&&) noexcept = default;

  // The services every element made by this pattern gets (texts lay out, pictures
  // decode); the document sets them. Reading and RemoveAll keep them.
  void SetServices(const ElementServices& services) { services_ = services; }
  const ElementServices& Services() const { return services_; }

  // A new element of type 3 ... 12, not yet in the list. id -1 takes the next id;
  // another id is refused (nullptr) when an element already carries it.
  std::unique_ptr<model::CElement> CreateElement(int type, int id);
  // An element of type 3 ... 12 with id -1, for callers that assign ids themselves.
  std::unique_ptr<model::CElement> NewElement(int type) const;

  // Recomputes the element's box, appends it and unites the box into the pattern's.
  model::CElement* AddElement(std::unique_ptr<model::CElement> element);
  // Deletes the elements at these list positions (ascending) in one pass.
  void RemoveAt(std::span<const int> ascendingIndices);
  // Puts elements back at the positions (ascending) they are to have in the longer
  // list, in one pass; each box is recomputed and united into the pattern's.
  using Placed = std::pair<int, std::unique_ptr<model::CElement>>;
  void InsertAt(std::vector<Placed> ascending);
  // Deletes the element that is this very object; false when it is not in the list.
  bool RemoveElement(const model::CElement* element);
  // Unlinks the element without deleting it; nullptr when it is not in the list. The
  // pattern's box is not shrunk: RecalcBounds does that once after a batch of removals.
  std::unique_ptr<model::CElement> TakeElement(const model::CElement* element);

  // A const pattern hands out const elements; only its owner changes them.
  const model::CElement* GetAt(int index) const;
  model::CElement* GetAt(int index);
  int Count() const { return static_cast<int>(elements_.size()); }
  const model::CElement* FindById(int id) const;
  model::CElement* FindById(int id);
  void RemoveAll();
  // The union of the elements' boxes (empty without elements).
  void RecalcBounds();

  // Every element of `layer` except images, in list order.
  void DrawLayer(model::CDrawContext& context, std::uint32_t colorOverride, int layer) const;
  // Every image whose picture is loaded, in list order, in one of its three ways.
  enum class ImageDrawing { Element, PictureScaled, Picture };
  void DrawImages(model::CDrawContext& context, std::uint32_t colorOverride,
                  ImageDrawing how = ImageDrawing::Element) const;

  // Union of the elements' boxes; true when the union is not degenerate.
  static bool GetSelectionBounds(std::span<const model::CElement* const> selection,
                                 model::FRect& out);

  void Serialize(model::ArchiveWriter& archive) const;
  // Replaces the contents; throws model::ArchiveError on damaged input. `afterEach`
  // runs after every element read, e.g. to release input already consumed.
  void Serialize(model::ArchiveReader& archive, const std::function<void()>& afterEach = {});

  model::ConstElements Elements() const { return elements_; }
  std::span<const std::unique_ptr<model::CElement>> Elements() { return elements_; }

  std::uint16_t kind = PatternKind;
  model::FRect bounds;
  std::int32_t nextId = 1;

 private:
  std::vector<std::unique_ptr<model::CElement>> elements_;
  ElementServices services_;
};

}  // namespace kerf::document

// Weld: the shapes' areas, the shapes lying inside others set aside, the union split into
// pieces, and each piece traced back to the shapes it came from.
#include "document/weld.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/edit_batch.h"
#include "document/outline_elements.h"
#include "model/box_index.h"
#include "model/element_area.h"
#include "model/geometry.h"

namespace kerf::document {

using model::CElement;
using model::FRect;
using model::PolygonSet;
using model::Rings;

namespace {

struct Shape {
  const CElement* element = nullptr;
  Rings area;
  FRect box;
  double size = 0;      // cm²
  double boundary = 0;  // cm of outline
  bool simple = false;  // its outlines are its area: left alone when it overlaps nothing
  bool inside = false;  // lies wholly inside a larger shape
  std::vector<int> pieces;
};

FRect BoxOf(const Rings& rings) {
  FRect box;
  for (const auto& ring : rings) {
    for (const model::FPoint p : ring) {
      box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x),
             std::max(box.maxY, p.y)};
    }
  }
  return box;
}

double AreaSum(const Rings& rings) {
  double sum = 0;
  for (const auto& ring : rings) sum += model::SignedArea(ring);
  return sum;
}

double BoundaryLength(const Rings& rings) {
  double sum = 0;
  for (const auto& ring : rings) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      sum += model::Distance(ring[i], ring[(i + 1) % ring.size()]);
    }
  }
  return sum;
}

bool Contains(const FRect& outer, const FRect& inner) {
  return outer.minX <= inner.minX && outer.minY <= inner.minY && outer.maxX >= inner.maxX &&
         outer.maxY >= inner.maxY;
}

// Less than a sliver of the tolerance's width along the outline counts as nothing.
bool NoneOf(const std::optional<Rings>& rings, const Shape& shape, double tolerance) {
  return rings && AreaSum(*rings) <= tolerance * shape.boundary;
}

struct Collected {
  std::vector<Shape> shapes;
  WeldReport report;
};

Collected CollectShapes(const CCutDoc& doc, std::span<const int> ids, double tolerance) {
  Collected out;
  const std::unordered_set<int> wanted(ids.begin(), ids.end());
  for (const auto& element : doc.Pattern().Elements()) {
    if (!wanted.contains(element->id)) continue;
    model::ElementArea area = model::AreaOf(*element, tolerance);
    if (area.problem != model::AreaProblem::None) {
      out.report.problem = FromAreaProblem(area.problem);
      out.report.problemId = element->id;
      return out;
    }
    // An element that also cuts open paths would lose them in an outline: it stays.
    if (!area.open.empty()) ++out.report.openLeft;
    if (!area.HasArea() || !area.open.empty()) continue;
    Shape shape;
    shape.element = element.get();
    shape.box = BoxOf(area.area);
    shape.size = AreaSum(area.area);
    shape.boundary = BoundaryLength(area.area);
    shape.simple = !area.reshaped;
    shape.area = std::move(area.area);
    out.shapes.push_back(std::move(shape));
  }
  if (out.shapes.empty()) out.report.problem = ShapeProblem::NoClosedShape;
  return out;
}

std::vector<FRect> Boxes(const std::vector<Shape>& shapes) {
  std::vector<FRect> boxes;
  boxes.reserve(shapes.size());
  for (const Shape& s : shapes) boxes.push_back(s.box);
  return boxes;
}

void MarkShapesInsideOthers(std::vector<Shape>& shapes, double tolerance) {
  const model::BoxIndex index(Boxes(shapes));
  for (Shape& inner : shapes) {
    index.ForEachOverlap(inner.box, [&](int i) {
      const Shape& outer = shapes[static_cast<std::size_t>(i)];
      if (inner.inside || &outer == &inner || !Contains(outer.box, inner.box)) return;
      // Equal shapes (a duplicate) are welded into one rather than kept as a hole.
      if (outer.size <= inner.size + tolerance * inner.boundary) return;
      const auto outside =
          model::Difference(PolygonSet{inner.area}, PolygonSet{outer.area}, tolerance);
      inner.inside = NoneOf(outside, inner, tolerance);
    });
  }
}

// Which pieces of the union each shape lies in.
void TracePieces(std::vector<Shape>& shapes, const std::vector<Rings>& pieces, double tolerance) {
  std::vector<FRect> boxes;
  for (const Rings& piece : pieces) boxes.push_back(BoxOf(piece));
  const model::BoxIndex index(std::move(boxes));
  for (Shape& shape : shapes) {
    if (shape.inside) continue;
    std::vector<int> candidates;
    index.ForEachOverlap(shape.box, [&](int i) { candidates.push_back(i); });
    if (candidates.size() == 1) {
      shape.pieces = candidates;
      continue;
    }
    for (int i : candidates) {
      const auto common = model::Intersection(
          PolygonSet{shape.area}, PolygonSet{pieces[static_cast<std::size_t>(i)]}, tolerance);
      if (!NoneOf(common, shape, tolerance)) shape.pieces.push_back(i);
    }
  }
}

}  // namespace

WeldReport Weld(CCutDoc& doc, std::span<const int> ids, double tolerance) {
  Collected collected = CollectShapes(doc, ids, tolerance);
  WeldReport report = collected.report;
  if (report.problem != ShapeProblem::None) return report;
  std::vector<Shape>& shapes = collected.shapes;
  MarkShapesInsideOthers(shapes, tolerance);

  std::vector<Rings> areas;
  areas.reserve(shapes.size());
  for (const Shape& shape : shapes) {
    if (!shape.inside) areas.push_back(shape.area);
  }
  const auto pieces = model::PiecesOfAreas(areas, tolerance);
  if (!pieces) {
    report.problem = ShapeProblem::OutOfRange;
    return report;
  }
  TracePieces(shapes, *pieces, tolerance);

  // A shape is remade when its outlines were reshaped or a piece it lies in holds another
  // shape too; every piece such a shape lies in is remade, with every shape in it.
  std::vector<std::vector<Shape*>> from(pieces->size());
  for (Shape& shape : shapes) {
    for (int i : shape.pieces) from[static_cast<std::size_t>(i)].push_back(&shape);
  }
  std::vector<bool> remake(pieces->size(), false);
  std::unordered_set<const Shape*> replaced;
  std::vector<const Shape*> work;
  auto replace = [&](const Shape* shape) {
    if (replaced.insert(shape).second) work.push_back(shape);
  };
  for (const Shape& shape : shapes) {
    if (shape.inside) continue;
    bool shared = !shape.simple;
    for (int i : shape.pieces) shared = shared || from[static_cast<std::size_t>(i)].size() > 1;
    if (shared) replace(&shape);
  }
  while (!work.empty()) {
    const Shape* shape = work.back();
    work.pop_back();
    for (int i : shape->pieces) {
      remake[static_cast<std::size_t>(i)] = true;
      for (const Shape* other : from[static_cast<std::size_t>(i)]) replace(other);
    }
  }
  if (replaced.empty()) {
    report.problem = ShapeProblem::NothingOverlaps;
    return report;
  }

  EditBatch batch = doc.Edit();
  for (const Shape& shape : shapes) {
    if (replaced.contains(&shape)) batch.Remove(shape.element->id);
  }
  for (std::size_t i = 0; i < pieces->size(); ++i) {
    if (!remake[i] || from[i].empty()) continue;
    // Shapes are in document order, so the first source is the first in the design.
    batch.Add(PieceElement((*pieces)[i], *from[i].front()->element, doc.Pattern()));
    ++report.outlines;
  }
  report.welded = static_cast<int>(replaced.size());
  if (!batch.Push("Weld")) {
    report = WeldReport();
    report.problem = ShapeProblem::NothingOverlaps;
    return report;
  }
  report.added = TrailingIds(doc.Pattern(), report.outlines);
  return report;
}

}  // namespace kerf::document

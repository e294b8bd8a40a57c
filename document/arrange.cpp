// Arranging elements: every command works out one move per element from the boxes and
// hands the moved copies to the edit route as one step.
#include "document/arrange.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/edit_batch.h"

namespace kerf::document {

using model::CElement;
using model::FRect;

namespace {

// One element with its box and the move worked out for it. The element is borrowed from the
// document's pattern, so a Placed must not outlive it. A command sets only the axis it works on;
// the other stays 0.
struct Placed {
  const CElement* element;
  FRect box;
  double dx = 0, dy = 0;
};

// Equal edges pass, so a point or a straight horizontal line still has a box; only an inverted one
// is rejected.
bool HasBox(const FRect& box) {
  return box.minX <= box.maxX && box.minY <= box.maxY;
}

// Walks the pattern rather than the ids, so the result is in pattern order, an id given twice
// counts once and unknown ids drop out.
std::vector<Placed> Gather(const CCutDoc& doc, std::span<const int> ids) {
  const std::unordered_set<int> wanted(ids.begin(), ids.end());
  std::vector<Placed> out;
  for (const auto& element : doc.Pattern().Elements()) {
    if (wanted.contains(element->id) && HasBox(element->bounds)) {
      out.push_back({element.get(), element->bounds});
    }
  }
  return out;
}

// The union grows from a default FRect, so that must be an inverted box, or it would count as part
// of the result.
FRect CommonBox(const std::vector<Placed>& placed) {
  FRect box;
  for (const Placed& p : placed) {
    box = {std::min(box.minX, p.box.minX), std::min(box.minY, p.box.minY),
           std::max(box.maxX, p.box.maxX), std::max(box.maxY, p.box.maxY)};
  }
  return box;
}

// Widening before the addition keeps the sum from being rounded to float.
double Mid(float a, float b) {
  return (static_cast<double>(a) + b) / 2;
}

// Moves copies and pushes them as one step. When no element has a move, the batch reaches Push
// empty, and Push's answer is the caller's result.
bool Apply(CCutDoc& doc, const std::vector<Placed>& placed, const std::string& name) {
  EditBatch batch = doc.Edit();
  for (const Placed& p : placed) {
    if (p.dx == 0 && p.dy == 0) continue;
    std::unique_ptr<CElement> moved = model::FreshCopy(*p.element);
    if (!moved) return false;
    // Only the difference between the two points matters, so starting at the origin makes the
    // second one the shift itself.
    moved->Move({0, 0}, {static_cast<float>(p.dx), static_cast<float>(p.dy)});
    batch.Modify(*moved);
  }
  return batch.Push(name);
}

}  // namespace

bool Align(CCutDoc& doc, std::span<const int> ids, Alignment how) {
  std::vector<Placed> placed = Gather(doc, ids);
  if (placed.empty()) return false;
  // A lone element's common box is its own box, which would make every move 0, so the page is the
  // reference instead. The count is taken after Gather: two ids of which one has no box also align
  // to the page.
  const FRect ref = placed.size() == 1 ? doc.PageRect() : CommonBox(placed);
  for (Placed& p : placed) {
    const FRect& b = p.box;
    switch (how) {
      case Alignment::Left:
        p.dx = static_cast<double>(ref.minX) - b.minX;
        break;
      case Alignment::Centre:
        p.dx = Mid(ref.minX, ref.maxX) - Mid(b.minX, b.maxX);
        break;
      case Alignment::Right:
        p.dx = static_cast<double>(ref.maxX) - b.maxX;
        break;
      case Alignment::Top:
        p.dy = static_cast<double>(ref.maxY) - b.maxY;
        break;
      case Alignment::Middle:
        p.dy = Mid(ref.minY, ref.maxY) - Mid(b.minY, b.maxY);
        break;
      case Alignment::Bottom:
        p.dy = static_cast<double>(ref.minY) - b.minY;
        break;
    }
  }
  return Apply(doc, placed, "Align");
}

// For example, boxes at 0, 4 and 9 with widths 2, 1 and 3 span 12 and fill 6, so each of the two
// gaps is 3. The middle box belongs at 0 + 2 + 3 = 5 and moves by 1.
bool Distribute(CCutDoc& doc, std::span<const int> ids, Axis axis) {
  std::vector<Placed> placed = Gather(doc, ids);
  if (placed.size() < 3) return false;
  const bool across = axis == Axis::Horizontal;
  auto low = [&](const Placed& p) { return across ? p.box.minX : p.box.minY; };
  auto size = [&](const Placed& p) {
    return across ? static_cast<double>(p.box.maxX) - p.box.minX
                  : static_cast<double>(p.box.maxY) - p.box.minY;
  };
  // Sorting pointers leaves placed in pattern order, while the shifts written through them still
  // reach Apply.
  std::vector<Placed*> order;
  for (Placed& p : placed) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(),
                   [&](const Placed* a, const Placed* b) { return low(*a) < low(*b); });
  const Placed& last = *order.back();
  const double span = static_cast<double>(low(last)) + size(last) - low(*order.front());
  double sizes = 0;
  for (const Placed* p : order) sizes += size(*p);
  // Negative when the boxes together are longer than the span; neighbours then overlap by equal
  // amounts. The check for three elements keeps the divisor at 2 or more.
  const double gap = (span - sizes) / static_cast<double>(order.size() - 1);
  double at = low(*order.front());
  for (Placed* p : order) {
    // The first and the last box stay where they are.
    const double shift = p == order.front() || p == order.back() ? 0.0 : at - low(*p);
    (across ? p->dx : p->dy) = shift;
    // Advances from the box's new place, not its old one, so the gaps come out equal.
    at += size(*p) + gap;
  }
  return Apply(doc, placed, "Distribute");
}

bool CentreOnPage(CCutDoc& doc, std::span<const int> ids) {
  std::vector<Placed> placed = Gather(doc, ids);
  if (placed.empty()) return false;
  const FRect box = CommonBox(placed);
  const FRect page = doc.PageRect();
  const double dx = Mid(page.minX, page.maxX) - Mid(box.minX, box.maxX);
  const double dy = Mid(page.minY, page.maxY) - Mid(box.minY, box.maxY);
  // One shared move keeps the elements' positions relative to each other.
  for (Placed& p : placed) p.dx = dx, p.dy = dy;
  return Apply(doc, placed, "Centre on Page");
}

bool MoveBy(CCutDoc& doc, std::span<const int> ids, double dx, double dy, std::string name) {
  std::vector<Placed> placed = Gather(doc, ids);
  for (Placed& p : placed) p.dx = dx, p.dy = dy;
  return Apply(doc, placed, name);
}

}  // namespace kerf::document

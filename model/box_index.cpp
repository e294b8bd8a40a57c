// A uniform grid over boxes: each box is listed in the cells it covers.
#include "model/box_index.h"

#include <algorithm>
#include <cmath>

namespace kerf::model {
namespace {

// Finds the boxes that overlap a query box without testing them all. The constructor measures the
// non-empty boxes, picks a cell size and lists each box in the cells it covers, or in a separate
// list when it covers too many. A query maps its box to cells through the same function, gathers
// candidates from those cells and that list, and confirms each with an exact test. Visit marks
// shared between queries keep a box from being reported twice, so queries on one index must run
// one after another.
bool IsEmpty(const FRect& box) {
  return box.minX > box.maxX || box.minY > box.maxY;
}

// A box covering more cells than this is tested on every query instead.
constexpr long MaxCellsPerBox = 16;

}  // namespace

bool BoxesOverlap(const FRect& a, const FRect& b) {
  // An inverted box can pass the comparisons below: x from 3 to 2 against 0 to 10 satisfies both x
  // tests.
  if (IsEmpty(a) || IsEmpty(b)) return false;
  return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// seen_ takes its size from boxes_ after the move, which works because boxes_ is declared first.
BoxIndex::BoxIndex(std::vector<FRect> boxes) : boxes_(std::move(boxes)), seen_(boxes_.size(), 0) {
  double sumSize = 0;
  int counted = 0;
  for (const FRect& b : boxes_) {
    if (IsEmpty(b)) continue;
    all_ = {std::min(all_.minX, b.minX), std::min(all_.minY, b.minY), std::max(all_.maxX, b.maxX),
            std::max(all_.maxY, b.maxY)};
    sumSize += std::max(b.maxX - b.minX, b.maxY - b.minY);
    ++counted;
  }
  // The grid stays without cells, which ForEachOverlap takes as nothing to find.
  if (counted == 0) return;
  const double width = static_cast<double>(all_.maxX) - all_.minX;
  const double height = static_cast<double>(all_.maxY) - all_.minY;
  // Cells about the size of an average box, and no more cells than a few per box.
  cell_ = std::max(sumSize / counted, 1e-6);
  const double maxCells = 4.0 * counted + 16;
  if ((width / cell_ + 1) * (height / cell_ + 1) > maxCells) {
    // For 100 boxes of size 1 spread over 1000 by 1000, the limit is 416 cells, so the cell grows
    // to about 49 and the grid becomes 21 by 21.
    cell_ = std::max(cell_, std::sqrt(width * height / maxCells));
    // When the area is nearly flat the square root tends to zero; these terms still limit the
    // columns and rows.
    cell_ = std::max({cell_, width / maxCells, height / maxCells});
  }
  columns_ = static_cast<int>(width / cell_) + 1;
  rows_ = static_cast<int>(height / cell_) + 1;
  cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
  for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) {
    const FRect& b = boxes_[static_cast<std::size_t>(i)];
    if (IsEmpty(b)) continue;
    const CellRange r = Cells(b);
    // A box over 4 by 4 cells is still listed in the grid; one over 5 by 4 goes to the separate
    // list.
    if (static_cast<long>(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > MaxCellsPerBox) {
      big_.push_back(i);
      continue;
    }
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int x = r.x0; x <= r.x1; ++x) {
        cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(x)]
            .push_back(i);
      }
    }
  }
}

// Both edges of a box go through the same rounding, so boxes that overlap or just touch share at
// least one cell. Clamping puts the far edge, and query parts beyond the grid, into the border
// cells.
BoxIndex::CellRange BoxIndex::Cells(const FRect& box) const {
  auto column = [&](double x) {
    return std::clamp(static_cast<int>(std::floor((x - all_.minX) / cell_)), 0, columns_ - 1);
  };
  auto row = [&](double y) {
    return std::clamp(static_cast<int>(std::floor((y - all_.minY) / cell_)), 0, rows_ - 1);
  };
  return {column(box.minX), row(box.minY), column(box.maxX), row(box.maxY)};
}

void BoxIndex::ForEachOverlap(const FRect& box, const std::function<void(int)>& visit) const {
  if (cells_.empty() || !BoxesOverlap(box, all_)) return;
  // A new stamp makes all old marks stale at once. When the counter wraps to 0, the marks are
  // cleared so that an old one cannot match.
  if (++stamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    stamp_ = 1;
  }
  auto offer = [&](int i) {
    std::uint32_t& mark = seen_[static_cast<std::size_t>(i)];
    if (mark == stamp_) return;
    // Marked before the exact test, so a box that misses is not tested again in the next cell.
    mark = stamp_;
    if (BoxesOverlap(box, boxes_[static_cast<std::size_t>(i)])) visit(i);
  };
  for (int i : big_) offer(i);
  const CellRange r = Cells(box);
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) {
      for (int i : cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) +
                          static_cast<std::size_t>(x)]) {
        offer(i);
      }
    }
  }
}

}  // namespace kerf::model

// BoxIndex: which of many boxes overlap a given one, in about constant time per answer,
// through a uniform grid sized by the boxes themselves. Boxes too big for the grid are
// kept aside and tested every time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/geometry_types.h"

namespace kerf::model {

class BoxIndex {
 public:
  explicit BoxIndex(std::vector<FRect> boxes);

  // Calls `visit` once with the index of every box that overlaps `box` (edges touching
  // count), in no particular order. Empty boxes are never found.
  void ForEachOverlap(const FRect& box, const std::function<void(int)>& visit) const;

  const FRect& Box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
  int Count() const { return static_cast<int>(boxes_.size()); }

 private:
  struct CellRange {
    int x0, y0, x1, y1;
  };
  CellRange Cells(const FRect& box) const;

  std::vector<FRect> boxes_;
  FRect all_;
  double cell_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<std::vector<int>> cells_;
  std::vector<int> big_;
  mutable std::vector<std::uint32_t> seen_;
  mutable std::uint32_t stamp_ = 0;
};

// True when the boxes overlap or touch; false when either is empty.
bool BoxesOverlap(const FRect& a, const FRect& b);

}  // namespace kerf::model

// How elements report their key points (the ends of open shapes, the centre of round
// ones) into the four floats x1, y1, x2, y2 of GetKeyPoints.
#pragma once

#include <span>

#include "model/geometry_types.h"

namespace kerf::model {

inline int WriteKeyPoint(FPoint p, float out[4]) {
  out[0] = p.x;
  out[1] = p.y;
  return 1;
}

inline int WriteKeyEnds(FPoint first, FPoint last, float out[4]) {
  out[0] = first.x;
  out[1] = first.y;
  out[2] = last.x;
  out[3] = last.y;
  return 2;
}

// First and last point of a list; 0 for an empty list.
inline int WriteListEnds(std::span<const FPoint> points, float out[4]) {
  if (points.empty()) return 0;
  return WriteKeyEnds(points.front(), points.back(), out);
}

}  // namespace kerf::model

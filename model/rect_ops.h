// Helpers on the axis-aligned boxes that every element keeps as its bounds. The empty
// box has its minimum above its maximum, so a union with it simply copies the other box.
#pragma once

#include "model/geometry_types.h"

namespace kerf::model {

inline void SetEmpty(FRect& rect) {
  rect = EmptyRect;
}
inline bool IsEmpty(const FRect& rect) {
  return rect.minX > rect.maxX || rect.minY > rect.maxY;
}
inline float Width(const FRect& rect) {
  return rect.maxX - rect.minX;
}
inline float Height(const FRect& rect) {
  return rect.maxY - rect.minY;
}

// Edges count as inside.
inline bool Contains(const FRect& rect, FPoint p) {
  return rect.minX <= p.x && p.x <= rect.maxX && rect.minY <= p.y && p.y <= rect.maxY;
}

inline FPoint Centre(const FRect& rect) {
  return {static_cast<float>((static_cast<double>(rect.minX) + rect.maxX) / 2.0),
          static_cast<float>((static_cast<double>(rect.minY) + rect.maxY) / 2.0)};
}

enum class RectRelation { Disjoint = 0, SecondInsideFirst = 1, FirstInsideSecond = 2, Overlap = 3 };

// How two boxes lie to each other; touching edges count as an overlap.
RectRelation Relation(const FRect& a, const FRect& b);

// Unites `box` into `into`; an empty target takes a copy of `box`.
void Unite(FRect& into, const FRect& box);

// The box grown by `amount` on every side.
inline FRect Grown(const FRect& rect, float amount) {
  return {rect.minX - amount, rect.minY - amount, rect.maxX + amount, rect.maxY + amount};
}

}  // namespace kerf::model

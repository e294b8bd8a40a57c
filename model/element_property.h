// The values the attribute table lists for an element and hands back edited: its points,
// a box's corner and size, a round shape's centre, radii and angles, a text's position.
// Each element says which it has (CElement::Properties) and rebuilds itself from them
// (CElement::SetProperties); the table only labels and formats them.
#pragma once

#include <cstddef>
#include <vector>

#include "model/geometry_types.h"

namespace kerf::model {

enum class PropertyKind {
  Point,         // one point of the element's list, labelled by its number
  Node,          // a node of a group
  Corner,        // the low corner of a box
  Width,         // a box's width
  Height,        // a box's height
  CornerRadius,  // a rounded box's radius
  Centre,
  Radius,
  StartAngle,  // degrees
  EndAngle,    // degrees
  RadiusX,
  RadiusY,
  Rotation,  // degrees
  Position,  // a text's anchor
};

struct ElementProperty {
  PropertyKind kind = PropertyKind::Point;
  int values = 2;  // 1 or 2
  double first = 0;
  double second = 0;
};

using ElementProperties = std::vector<ElementProperty>;

inline ElementProperty PairProperty(PropertyKind kind, double first, double second) {
  return {kind, 2, first, second};
}
inline ElementProperty SingleProperty(PropertyKind kind, double value) {
  return {kind, 1, value, 0};
}

// Entry `row`'s first or second value as a float; 0 past the end, as an empty entry reads.
float PropertyValue(const ElementProperties& values, std::size_t row, bool second = false);

// A box's entries (corner, width, height) and the closed five-point outline they describe.
void AddBoxProperties(const FRect& bounds, ElementProperties& out);
CPointArray BoxFromProperties(const ElementProperties& values);

}  // namespace kerf::model

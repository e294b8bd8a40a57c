// Value types of all geometry: points and boxes in centimetres (y up), stored as
// 32-bit floats because documents, the clipboard and the cutter output store them so.
#pragma once

#include <cstdint>
#include <vector>

namespace kerf::model {

struct FPoint {
  float x = 0.0f;
  float y = 0.0f;

  friend bool operator==(FPoint, FPoint) = default;
};

// The empty box has its minimum above its maximum, so that the first union copies
// the other box; 999999 is the value that files store for it.
struct FRect {
  float minX = 999999.0f;
  float minY = 999999.0f;
  float maxX = -999999.0f;
  float maxY = -999999.0f;

  friend bool operator==(const FRect&, const FRect&) = default;
};

inline constexpr FRect EmptyRect{};

// Growth and capacity are the container's business; files store only counts and contents.
using CPointArray = std::vector<FPoint>;

enum NodeKind : std::int16_t {
  NodeVertex = 1,
  NodeControl = 2,
  NodeSize = 3,
  NodeCentre = 4,
  NodeText = 7,
};

struct NodeRecord {
  std::int16_t kind = NodeVertex;
  float x = 0.0f;
  float y = 0.0f;

  friend bool operator==(const NodeRecord&, const NodeRecord&) = default;
};

using CNodeArray = std::vector<NodeRecord>;

}  // namespace kerf::model

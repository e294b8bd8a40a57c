// CPathSink: where an element hands its cutting paths. Every element says through one
// virtual operation (CElement::CutPaths) which open polylines the knife follows, so the
// cutter output never needs to know the shape classes.
#pragma once

#include <cstdint>
#include <span>

#include "model/geometry_types.h"

namespace kerf::model {

class CPathSink {
 public:
  virtual ~CPathSink() = default;

  // One open polyline in centimetres, in cutting order, and the line type to cut it
  // with (lettering hands 0, Solid, whatever its own). Paths of fewer than two points
  // may arrive; they cut nothing.
  virtual void CutPath(std::span<const FPoint> points, std::int32_t lineType) = 0;
};

}  // namespace kerf::model

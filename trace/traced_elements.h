// Traced outlines as design elements: closed polylines on the vector layer, cut with the
// line setting new elements take.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/element.h"
#include "model/geometry_types.h"

namespace kerf::trace {

struct LineSetting {
  std::int32_t lineType = 0;
  float width = 0.25f;      // points
  std::uint32_t color = 0;  // 0x00BBGGRR
};

// Takes the outlines' points; each element's bounds are computed.
std::vector<std::unique_ptr<model::CElement>> TracedElements(
    std::vector<model::CPointArray> outlines, const LineSetting& line);

}  // namespace kerf::trace

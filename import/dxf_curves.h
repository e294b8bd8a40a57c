// The curves the DXF import reduces to vertex lists: an ellipse flattened at 2-degree
// parameter steps, and a spline sampled as the quadratic B-spline of its control points,
// whatever degree, knots or weights the file gives.
#pragma once

#include <vector>

#include "import/dxf_records.h"

namespace kerf::import {

struct DxfEllipse {
  float cx = 0.0f;
  float cy = 0.0f;
  float majorX = 0.0f;  // end of the major axis, relative to the centre; none when missing
  float majorY = 0.0f;
  float ratio = 1.0f;  // minor to major
  float start = 0.0f;  // parameters in radians
  float end = 6.2831855f;
};

// Appends the ellipse's points as plain vertices. An end parameter below the start runs
// across parameter 0; more than one full turn draws one turn.
void FlattenEllipse(const DxfEllipse& ellipse, std::vector<DxfVertex>& out);

// 8 samples per control point, the last one exactly the last control point. Fewer than
// three control points are returned as they are (drawn as their control polygon).
std::vector<DxfVertex> SampleQuadraticSpline(const std::vector<DxfVertex>& control);

}  // namespace kerf::import

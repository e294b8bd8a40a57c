// How design centimetres become plotter units: the two axis scales (resolution,
// calibration and user scales) and the three ways a design is laid onto the cutter's
// axes. Every coordinate is truncated toward zero, never rounded.
#pragma once

#include <cstdint>

#include "model/geometry_types.h"

namespace kerf::output {

// Plotter units per centimetre along the "Length" axis and the "Width" axis.
struct PlotScales {
  float lengthScale = 0.0f;
  float widthScale = 0.0f;
};

struct ScaleInputs {
  std::int32_t resolution = 1000;  // plotter units per inch
  float lengthCalibration = 0.0f;
  float widthCalibration = 0.0f;
  bool rawScale = false;  // the adjust test cuts at the bare resolution
  float paperScale = 1.0f;
  float knifeScale = 1.0f;
};

PlotScales ComputeScales(const ScaleInputs& inputs);

// direct: the preview's, design axes onto plotter axes one to one. unrotated: landscape
// pages. rotated: portrait pages, design x along plotter Y and design y against plotter X.
enum class Mapping { Direct, Unrotated, Rotated };

struct PlotterPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(PlotterPoint, PlotterPoint) = default;
};

// A product in double precision truncated toward zero; values beyond the int32 range
// (only damaged designs reach them) saturate instead of overflowing, NaN becomes 0.
std::int32_t TruncateToUnits(double value);

inline PlotterPoint MapPoint(Mapping mapping, model::FPoint origin, PlotScales scales,
                             model::FPoint p) {
  const double x = static_cast<double>(origin.x) + p.x;
  switch (mapping) {
    case Mapping::Direct:
      return {TruncateToUnits(x * scales.lengthScale),
              TruncateToUnits((static_cast<double>(origin.y) + p.y) * scales.widthScale)};
    case Mapping::Unrotated:
      return {TruncateToUnits(x * scales.widthScale),
              TruncateToUnits((static_cast<double>(origin.y) + p.y) * scales.lengthScale)};
    case Mapping::Rotated:
      break;
  }
  return {TruncateToUnits((static_cast<double>(origin.y) - p.y) * scales.widthScale),
          TruncateToUnits(x * scales.lengthScale)};
}

}  // namespace kerf::output

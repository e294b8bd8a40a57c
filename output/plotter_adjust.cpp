// The adjust test's job and the calibrated definition; see plotter_adjust.h.
#include "output/plotter_adjust.h"

#include <cmath>
#include <memory>

#include "document/pattern.h"
#include "model/poly_ele.h"
#include "output/plot_job.h"

namespace kerf::output {

namespace {

// Cuts a test rectangle of known size and turns the sizes measured on it into a calibrated plotter
// definition. The two steps share no state: the caller carries the requested and the measured
// sizes from one to the other.
bool UsableSize(double size) {
  return std::isfinite(size) && size > 0.0;
}

}  // namespace

bool WriteAdjustTestJob(float length, float width, const std::string& jobPath, Notifier& notifier) {
  document::CPattern pattern;
  auto rectangle = std::make_unique<model::CPolyEle>();
  rectangle->points = {{0, 0}, {length, 0}, {length, width}, {0, width}, {0, 0}};
  rectangle->RecalcBounds();
  pattern.AddElement(std::move(rectangle));
  pattern.RecalcBounds();

  CPlotJob job(notifier);
  job.rawScale = true;
  // The origin comes from the bounds, so they must be recalculated first. With maxY, the rotated
  // mapping's origin.y - p.y runs from 0 up to the width.
  job.origin = {pattern.bounds.minX, pattern.bounds.maxY};
  return job.Generate(pattern.Elements(), pattern.bounds, {&pattern.bounds, 1},
                      DefaultDefinitionName, jobPath);
}

std::optional<CPlotter> CalibratedDefinition(double requestedLength, double requestedWidth,
                                             double measuredLength, double measuredWidth) {
  for (double size : {requestedLength, requestedWidth, measuredLength, measuredWidth}) {
    if (!UsableSize(size)) return std::nullopt;
  }
  CPlotter plotter;
  plotter.name = DefaultDefinitionName;
  // 50 cm requested and 50.5 measured store 0.01.
  plotter.lengthCalibration =
      static_cast<float>((measuredLength - requestedLength) / requestedLength);
  plotter.widthCalibration = static_cast<float>((measuredWidth - requestedWidth) / requestedWidth);
  // Finite sizes can still give an infinite error, such as 1e300 against 1e-300.
  if (!std::isfinite(plotter.lengthCalibration) || !std::isfinite(plotter.widthCalibration)) {
    return std::nullopt;
  }
  return plotter;
}

}  // namespace kerf::output

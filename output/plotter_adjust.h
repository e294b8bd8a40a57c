// Calibrating a cutter: the test rectangle cut at the bare nominal resolution, and the
// definition that stores the relative errors measured on it. The adjust dialog and its
// tests use these; the next job divides the nominal scale by (1 + error) on each axis.
#pragma once

#include <optional>
#include <string>

#include "model/notifier.h"
#include "output/plotter.h"

namespace kerf::output {

// The test rectangle `length` (along plotter Y) by `width` (along plotter X) cm, cut with
// the "VELTA220" definition's bare resolution: no calibration, no user scales, no knife
// offset, its upper-left corner at the plotter's origin. False, reported, when the job file
// could not be written.
bool WriteAdjustTestJob(float length, float width, const std::string& jobPath, Notifier& notifier);

// A default "VELTA220" definition with the relative errors of the measured sizes against the
// requested ones. Nullopt when a size is not a number above zero, for which the error is
// undefined or would turn a later job's scale negative.
std::optional<CPlotter> CalibratedDefinition(double requestedLength, double requestedWidth,
                                             double measuredLength, double measuredWidth);

}  // namespace kerf::output

// The cutting settings as the user types them (scale factors and millimetres) and their
// one range check, shared by the cutting dialog, Plot Setup and kerfcut, so a value that
// one of them accepts is never refused by another. Also the text each stored value is
// shown with, chosen so that accepting it untouched stores the very same float.
#pragma once

#include <optional>
#include <string>

#include "output/plot_settings.h"

namespace kerf::output {

// A length typed in millimetres as the centimetres stored: the product is taken in float,
// the one way every entry point converts, so one typed value always cuts one job.
float CmFromMm(double mm);

// Fields left empty are not given (kerfcut's options); the dialog gives all of them.
struct TypedPlotValues {
  std::optional<double> paperScale;
  std::optional<double> knifeScale;
  std::optional<double> knifeOffsetMm;
  std::optional<double> offsetPaperMm;
  std::optional<double> offsetKnifeMm;
};

enum class PlotValueFault { None, PaperScale, KnifeScale, KnifeOffset, OriginOffset };

// The first value out of range, in the dialog's order; each is checked as the 32-bit
// float it is stored as.
PlotValueFault CheckPlotValues(const TypedPlotValues& values);

// The English message of a fault; the dialog takes the two offsets' messages from the
// language file.
std::string PlotValueMessage(PlotValueFault fault);

// Stores the given values (after CheckPlotValues found none out of range).
void ApplyPlotValues(const TypedPlotValues& values, PlotSettings& settings);

// The shortest text with at least `fewestDecimals` decimals that reads back as `value`
// (a factor) or, through CmFromMm, as `cm`: "%.1f" alone turns a stored 0.25 mm into 0.2
// or 0.3 and the next OK would store another offset.
std::string FactorText(float value, int fewestDecimals);
std::string MillimetreText(float cm, int fewestDecimals);

}  // namespace kerf::output

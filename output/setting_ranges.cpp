// The cutting settings' ranges and display texts; see setting_ranges.h.
#include "output/setting_ranges.h"

#include <charconv>
#include <functional>

namespace kerf::output {

namespace {

// Checks typed cutting values, stores them, and makes the texts that show them again. A caller
// runs CheckPlotValues first and ApplyPlotValues only when it returns None, since storing checks
// nothing itself. The display texts are tested with the same float conversions that storing uses.
bool InRange(const std::optional<double>& value, float low, float high) {
  if (!value) return true;
  // Compared as float, 5.0000001 becomes 5 and passes a limit of 5; NaN fails both comparisons and
  // is refused.
  const float stored = static_cast<float>(*value);
  return stored >= low && stored <= high;
}

// Enough for any value a person types; a float with more digits shows this many.
constexpr int MostDecimals = 12;

std::string Shortest(double shown, int fewestDecimals, const std::function<bool(double)>& same) {
  // The C library's conversions follow the locale, which the editor sets; these do not.
  std::string text;
  // Decimals are added until the text reads back as the stored value: 1.125 from one decimal gives
  // 1.1, 1.12, then 1.125. If none matches, the text with 12 decimals stays.
  for (int decimals = fewestDecimals; decimals <= MostDecimals; ++decimals) {
    // Holds the longest double: a sign, 309 digits, the point and 12 decimals.
    char digits[400];
    char* end =
        std::to_chars(digits, digits + sizeof digits, shown, std::chars_format::fixed, decimals)
            .ptr;
    text.assign(digits, end);
    double read = 0.0;
    std::from_chars(digits, end, read);
    if (same(read)) break;
  }
  return text;
}

}  // namespace

float CmFromMm(double mm) {
  return static_cast<float>(mm) * 0.1f;
}

PlotValueFault CheckPlotValues(const TypedPlotValues& values) {
  if (!InRange(values.paperScale, 0.0001f, 10000.0f)) return PlotValueFault::PaperScale;
  if (!InRange(values.knifeScale, 0.0001f, 10000.0f)) return PlotValueFault::KnifeScale;
  // The offset limits are in millimetres, as typed; the stored value is a tenth of that.
  if (!InRange(values.knifeOffsetMm, 0.0f, 1.0f)) return PlotValueFault::KnifeOffset;
  if (!InRange(values.offsetPaperMm, -5.0f, 5.0f) || !InRange(values.offsetKnifeMm, -5.0f, 5.0f)) {
    return PlotValueFault::OriginOffset;
  }
  return PlotValueFault::None;
}

std::string PlotValueMessage(PlotValueFault fault) {
  switch (fault) {
    case PlotValueFault::PaperScale:
      return "Invalidate scale on paper aspect";
    case PlotValueFault::KnifeScale:
      return "Invalidate scale on pen aspect";
    case PlotValueFault::KnifeOffset:
      return "Knife offset must be between 0 and 1 mm";
    case PlotValueFault::OriginOffset:
      return "Origin offset must be between -5 and 5 mm";
    case PlotValueFault::None:
      break;
  }
  return {};
}

void ApplyPlotValues(const TypedPlotValues& values, PlotSettings& settings) {
  // A value not given leaves the setting as it was.
  if (values.paperScale) settings.paperScale = static_cast<float>(*values.paperScale);
  if (values.knifeScale) settings.knifeScale = static_cast<float>(*values.knifeScale);
  if (values.knifeOffsetMm) settings.knifeOffset = CmFromMm(*values.knifeOffsetMm);
  if (values.offsetPaperMm) settings.offsetPaper = CmFromMm(*values.offsetPaperMm);
  if (values.offsetKnifeMm) settings.offsetKnife = CmFromMm(*values.offsetKnifeMm);
}

std::string FactorText(float value, int fewestDecimals) {
  return Shortest(value, fewestDecimals,
                  [value](double read) { return static_cast<float>(read) == value; });
}

std::string MillimetreText(float cm, int fewestDecimals) {
  // The test goes through CmFromMm because another way of dividing by ten could give a
  // neighbouring float.
  return Shortest(static_cast<double>(cm) * 10.0, fewestDecimals,
                  [cm](double read) { return CmFromMm(read) == cm; });
}

}  // namespace kerf::output

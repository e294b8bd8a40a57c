// Threshold, potrace, chords; see tracer.h.
#include "trace/tracer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include <potracelib.h>

#include "trace/ink_bitmap.h"
#include "trace/otsu.h"
#include "trace/outline_flattening.h"

namespace kerf::trace {
namespace {

// Turns a grey picture into closed polylines: a threshold makes an ink bitmap, potrace traces that
// into a list of paths, and each path's curve is flattened into chords mapped onto the box.
// Progress goes out and cancels come in between these stages through an optional TraceProgress.
// Owning pointers free potrace's parameters and state on every way out, and a run that stops early
// returns its status without outlines.
constexpr double CentimetresPerInch = 2.54;
// Shares of the progress bar: thresholding, potrace, chords.
constexpr double BitmapShare = 0.05;
// The chords get what is left: 1 - 0.05 - 0.85 = 0.10.
constexpr double PotraceShare = 0.85;

struct ParamDeleter {
  void operator()(potrace_param_t* p) const { potrace_param_free(p); }
};
struct StateDeleter {
  void operator()(potrace_state_t* s) const { potrace_state_free(s); }
};

void Report(TraceProgress* progress, double fraction) {
  if (progress) progress->Report(fraction);
}
bool Cancelled(const TraceProgress* progress) {
  return progress && progress->Cancelled();
}

// The fraction arrives already scaled to the min and max set in Parameters, so it is passed on as
// it is.
void PotraceProgress(double fraction, void* data) {
  static_cast<TraceProgress*>(data)->Report(fraction);
}

std::unique_ptr<potrace_param_t, ParamDeleter> Parameters(const TraceOptions& options,
                                                          TraceProgress* progress) {
  std::unique_ptr<potrace_param_t, ParamDeleter> param(potrace_param_default());
  if (!param) return nullptr;
  param->turdsize = std::max(0, options.turdSize);
  // Clamping would let a NaN through, so values that are not finite take 1.0 instead.
  param->alphamax =
      std::isfinite(options.alphaMax) ? std::clamp(options.alphaMax, 0.0, MaxAlpha) : 1.0;
  param->opticurve = options.optimiseCurves ? 1 : 0;
  param->opttolerance = std::isfinite(options.curveTolerance) && options.curveTolerance >= 0
                            ? options.curveTolerance
                            : 0.2;
  // Without a listener the callback stays unset, so PotraceProgress never gets a null pointer.
  if (progress) {
    param->progress.callback = PotraceProgress;
    param->progress.data = progress;
    param->progress.min = BitmapShare;
    param->progress.max = BitmapShare + PotraceShare;
    param->progress.epsilon = 0.01;
  }
  return param;
}

TraceResult Stopped(TraceStatus status, int threshold) {
  TraceResult result;
  result.status = status;
  result.threshold = threshold;
  return result;
}

}  // namespace

int ChosenThreshold(const model::GreyPicture& picture, const TraceOptions& options) {
  if (options.threshold) return std::clamp(*options.threshold, 0, 256);
  return OtsuThreshold(LevelHistogram(picture.levels));
}

TraceResult Trace(const model::GreyPicture& picture, const TraceOptions& options, model::FRect box,
                  double flatness, TraceProgress* progress) {
  // The product is taken in long long, as 65536 by 65536 would overflow an int. Empty pictures and
  // a level count that does not match the size also end as TooLarge.
  if (picture.width <= 0 || picture.height <= 0 ||
      static_cast<long long>(picture.width) * picture.height > MaxTracePixels ||
      picture.levels.size() !=
          static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    return Stopped(TraceStatus::TooLarge, 0);
  try {
    const int threshold = ChosenThreshold(picture, options);
    if (Cancelled(progress)) return Stopped(TraceStatus::Cancelled, threshold);
    const InkBitmap ink(picture, threshold, options.invert);
    Report(progress, BitmapShare);
    if (Cancelled(progress)) return Stopped(TraceStatus::Cancelled, threshold);

    const auto param = Parameters(options, progress);
    if (!param) return Stopped(TraceStatus::OutOfMemory, threshold);
    // potrace cannot be stopped once started; a cancel is seen as soon as it returns.
    const std::unique_ptr<potrace_state_t, StateDeleter> state(
        potrace_trace(param.get(), &ink.Bitmap()));
    // A missing state and an incomplete trace are both reported as OutOfMemory.
    if (!state || state->status != POTRACE_STATUS_OK)
      return Stopped(TraceStatus::OutOfMemory, threshold);
    if (Cancelled(progress)) return Stopped(TraceStatus::Cancelled, threshold);

    // Centimetres per pixel on each axis: a box 10 cm wide over 1000 pixels gives 0.01.
    const PixelMapping mapping{box.minX, box.minY,
                               (static_cast<double>(box.maxX) - box.minX) / picture.width,
                               (static_cast<double>(box.maxY) - box.minY) / picture.height};
    const double chordFlatness =
        flatness > 0 && std::isfinite(flatness) ? flatness : DefaultFlatness;
    TraceResult result;
    result.threshold = threshold;
    std::size_t paths = 0, done = 0;
    // Counted first as the divisor for the fraction; with no paths the loop below never divides.
    for (const potrace_path_t* path = state->plist; path; path = path->next) ++paths;
    for (const potrace_path_t* path = state->plist; path; path = path->next, ++done) {
      // Path 512 of 1024 reports 0.90 + 0.10 * 0.5 = 0.95.
      if (done % 256 == 0) {
        if (Cancelled(progress)) return Stopped(TraceStatus::Cancelled, threshold);
        Report(progress, BitmapShare + PotraceShare +
                             (1 - BitmapShare - PotraceShare) * static_cast<double>(done) / paths);
      }
      model::CPointArray outline;
      FlattenCurve(path->curve, mapping, chordFlatness, outline);
      // The closing point repeats the first, so a triangle has four points and anything shorter
      // encloses no area.
      if (outline.size() >= 4) result.outlines.push_back(std::move(outline));
    }
    Report(progress, 1.0);
    return result;
  } catch (const std::bad_alloc&) {
    // The threshold is out of scope here, hence 0.
    return Stopped(TraceStatus::OutOfMemory, 0);
  }
}

model::FRect NaturalBox(const model::GreyPicture& picture, double dpiX, double dpiY,
                        model::FPoint topLeft) {
  // 600 pixels at 300 per inch make 2 inches, or 5.08 cm. With y up, the height is taken off
  // topLeft.y to get the bottom edge. Both resolutions must be above zero.
  const double width = picture.width / dpiX * CentimetresPerInch;
  const double height = picture.height / dpiY * CentimetresPerInch;
  return model::FRect{topLeft.x, static_cast<float>(topLeft.y - height),
                      static_cast<float>(topLeft.x + width), topLeft.y};
}

}  // namespace kerf::trace

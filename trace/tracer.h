// Tracing a picture into cut lines: its grey levels are thresholded (Otsu's method unless
// a level is given), potrace follows the edges of the ink, and its curves come back as
// closed polylines in design centimetres, laid exactly over the picture's box.
#pragma once

#include <optional>
#include <vector>

#include "model/geometry_types.h"
#include "model/image_decoder.h"

namespace kerf::trace {

struct TraceOptions {
  std::optional<int> threshold;  // levels below it are ink (0 to 256); none: Otsu's method
  bool invert = false;           // the light parts are the ink
  int turdSize = 2;              // despeckle: ink spots and holes of at most this many pixels go
  double alphaMax = 1.0;         // corner threshold: 0 makes every turn a corner, MaxAlpha none
  bool optimiseCurves = true;    // join curve segments where that stays within curveTolerance
  double curveTolerance = 0.2;   // pixels
};

// Past 4/3 potrace makes no corners at all; 1.3334 is the value its users know for that.
inline constexpr double MaxAlpha = 1.3334;

// How far a chord may stray from potrace's curve: 0.01 mm, below half a step of a cutter
// at 1000 units per inch, so the job cannot tell the chords from the curve.
inline constexpr double DefaultFlatness = 0.001;  // cm

// Pictures potrace is given at most: its bitmaps count pixels in int.
inline constexpr long long MaxTracePixels = 1LL << 30;

// Told how far the work is and asked whether to go on; called on the tracing thread.
class TraceProgress {
 public:
  virtual ~TraceProgress() = default;
  virtual void Report(double fraction) = 0;  // 0 to 1, rising
  virtual bool Cancelled() const = 0;
};

enum class TraceStatus { Done, Cancelled, TooLarge, OutOfMemory };

struct TraceResult {
  TraceStatus status = TraceStatus::Done;
  int threshold = 0;  // the level used, given or found
  // Closed polylines (last point equals the first), outer edges and holes alike.
  std::vector<model::CPointArray> outlines;
};

// The threshold the options give for this picture: theirs, else Otsu's.
int ChosenThreshold(const model::GreyPicture& picture, const TraceOptions& options);

// Traces `picture` with its pixel grid stretched over `box` (cm, y up; the picture's top
// row along box.maxY). `progress` may be null.
TraceResult Trace(const model::GreyPicture& picture, const TraceOptions& options, model::FRect box,
                  double flatness = DefaultFlatness, TraceProgress* progress = nullptr);

// The box of a picture at its natural size with its top-left corner at `topLeft`, from
// its resolution in pixels per inch.
model::FRect NaturalBox(const model::GreyPicture& picture, double dpiX, double dpiY,
                        model::FPoint topLeft);

}  // namespace kerf::trace

// The cutting job's walk over a design and its path pipeline; see plot_job.h.
#include "output/plot_job.h"

#include "model/clip.h"
#include "model/geometry.h"
#include "model/rect_ops.h"
#include "output/knife_offset.h"

namespace kerf::output {

using model::CElement;
using model::FPoint;

namespace {
enum LineKind : std::int32_t { LineSolid = 0, LineDash = 1 };
}  // namespace

Mapping CPlotJob::CurrentMapping() const {
  if (directMapping) return Mapping::Direct;
  return unrotated ? Mapping::Unrotated : Mapping::Rotated;
}

bool CPlotJob::Generate(ElementList elements, const model::FRect& patternBounds,
                        std::span<const model::FRect> passRects, std::string_view definitionName,
                        const std::string& path) {
  if (!file_.Create(path)) {
    notifier_.Error(JobFileError);
    return false;
  }
  bounds = patternBounds;
  if (model::IsEmpty(clip)) clip = bounds;

  definition.Load(definitionName, notifier_);
  scales_ = ComputeScales({definition.resolution, definition.lengthCalibration,
                           definition.widthCalibration, rawScale, paperScale, knifeScale});
  lengthScale = scales_.lengthScale;
  widthScale = scales_.widthScale;
  mapping_ = CurrentMapping();

  text_.emplace(definition);
  text_->AppendHeader();
  // The cutter's own speed and force stay in force unless the user set them.
  if (options.speed > 0.0f) text_->AppendSetting("VS", options.speed);
  if (options.force > 0.0f) text_->AppendSetting("FS", options.force);
  for (std::size_t pass = 0; pass < passRects.size(); ++pass) {
    // Only a failed write stops a pass; no half job is left behind for a send.
    if (!ElementPass(elements)) {
      file_.Discard();
      notifier_.Error(weedBoxTooLarge ? WeedBoxTooLargeError : JobFileError);
      return false;
    }
    Flush();
  }
  text_->AppendTail();
  Flush();
  if (!file_.Commit()) {
    notifier_.Error(JobFileError);
    return false;
  }
  return true;
}

bool CPlotJob::ElementPass(ElementList elements) {
  if (options.AnyOn()) collected_.emplace();
  const int total = static_cast<int>(elements.size());
  for (int i = 0; i < total; ++i) {
    const CElement* element = elements[static_cast<std::size_t>(i)].get();
    if (element != nullptr && element->layer == model::VectorLayer &&
        (allElements != 0 || (isSelected ? isSelected(*element) : element->selected))) {
      if (!OutputElement(*element)) return false;
    }
    if (progress) progress(i + 1, total);
  }
  return OutputCollected();
}

// The options work on the design's paths as a whole, so they are collected first and
// cut afterwards through the same compensation, dashing and clipping.
bool CPlotJob::OutputCollected() {
  if (!collected_) return true;
  PathList design = std::move(*collected_);
  collected_.reset();
  model::FRect designBox = bounds;
  const std::optional<FPoint> shift = WeedBoxShift(design, designBox, options, clip);
  if (!shift) {
    weedBoxTooLarge = true;
    return false;
  }
  moved = *shift;
  ShiftPaths(design, designBox, moved);
  const PathList paths = ApplyCutOptions(std::move(design), designBox, options, panel);
  for (const output::CutPath& path : paths) {
    if (path.points.size() < 2) continue;
    OutputPath(path.points, path.lineType, path.weed ? RunKind::WeedingAid : RunKind::Design);
    if (!Flush()) return false;
  }
  return true;
}

bool CPlotJob::OutputElement(const CElement& element) {
  element.CutPaths(*this);
  return Flush();
}

// A path of fewer than two points has no segment to cut.
void CPlotJob::CutPath(std::span<const FPoint> points, std::int32_t lineType) {
  if (points.size() < 2) return;
  if (collected_) {
    collected_->push_back(output::CutPath{{points.begin(), points.end()}, lineType});
    return;
  }
  OutputPath(points, lineType);
}

void CPlotJob::OutputPath(std::span<const FPoint> points, std::int32_t lineType, RunKind kind) {
  if (points.data() == nullptr) return;
  pathKind_ = kind;
  pathClipped_ = false;
  if (knifeOffset > MinKnifeOffset) {
    Compensate(points, knifeOffset, scratch_, distinctScratch_);
    points = scratch_;
  }
  if (lineType == LineSolid) {
    for (std::size_t i = 1; i < points.size(); ++i) OutputSegment(points[i - 1], points[i]);
  } else if (lineType == LineDash) {
    OutputDashes(points);
  }
  if (pathClipped_) ++cutShort;
  Flush();
}

void CPlotJob::OutputDashes(std::span<const FPoint> points) {
  CutDashes(
      points, dashPattern, [this](FPoint from, FPoint to) { OutputSegment(from, to); },
      [this](FPoint from, FPoint to, FPoint& entry) {
        if (model::ClipSegment(from.x, from.y, to.x, to.y, clip) == model::ClipResult::Outside) {
          return false;
        }
        entry = from;
        return true;
      });
}

void CPlotJob::OutputSegment(FPoint from, FPoint to) {
  const model::ClipResult clipped = model::ClipSegment(from.x, from.y, to.x, to.y, clip);
  if (clipped != model::ClipResult::Inside) pathClipped_ = true;
  if (clipped == model::ClipResult::Outside) return;
  if (model::Near(from, penPos, 0.005f)) {
    text_->AppendContinuation(Map(to));
    if (runKinds != nullptr && pathKind_ == RunKind::Design && !runKinds->empty()) {
      runKinds->back() = RunKind::Design;
    }
  } else {
    text_->AppendStrokeStart(Map(from), Map(to));
    if (runKinds != nullptr) runKinds->push_back(pathKind_);
  }
  penPos = to;
}

// False once any write has failed, also when nothing was pending: a path flushes as it
// ends, and the element or pass around it must still see that it failed.
bool CPlotJob::Flush() {
  std::string& pending = text_->Pending();
  const bool written = file_.Write(pending);
  pending.clear();
  return written;
}

}  // namespace kerf::output

// CPlotJob: one cutting job. It walks a design's elements, turns each into paths in
// centimetres, compensates them for the knife offset, dashes and clips them, maps
// them to plotter units and streams the HPGL text to the job file path by path, so
// memory stays bounded by the largest single path however large the design.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/element.h"
#include "model/element_list.h"
#include "model/geometry_types.h"
#include "model/notifier.h"
#include "model/path_sink.h"
#include "output/cut_options.h"
#include "output/dash_pattern.h"
#include "output/hpgl_text.h"
#include "output/job_file.h"
#include "output/plot_mapping.h"
#include "output/plotter.h"

namespace kerf::output {

inline constexpr char JobFileError[] = "Failed to create plt file!";
inline constexpr char WeedBoxTooLargeError[] =
    "The weed box around the design is larger than the page's margin rectangle, so it "
    "cannot be cut whole. Nothing was cut.";
inline constexpr char DefaultDefinitionName[] = "VELTA220";

// Compensation runs only for offsets above this (cm); smaller ones are noise.
inline constexpr float MinKnifeOffset = 0.009f;

// What one pen-down run of a job cuts: the design, or a weeding aid (weed box or line).
enum class RunKind : std::uint8_t { Design, WeedingAid };
// One entry per pen-down run, in the order the job writes them.
using RunKinds = std::vector<RunKind>;

using ElementList = model::ConstElements;

// The job is the sink its elements hand their cutting paths to.
class CPlotJob : private model::CPathSink {
 public:
  explicit CPlotJob(Notifier& notifier) : notifier_(notifier) {}

  void SetClip(const model::FRect& rect) { clip = rect; }

  // Writes the whole job to `path`: header, one pass over the elements per pass
  // rectangle (callers pass one: the design's bounds), tail. The definition is loaded
  // by name first; when it cannot be, the defaults stay in force. On any failure
  // nothing is left at `path` (a previous file there is kept) and false is returned;
  // a file that cannot be created or written reports "Failed to create plt file!".
  bool Generate(ElementList elements, const model::FRect& patternBounds,
                std::span<const model::FRect> passRects, std::string_view definitionName,
                const std::string& path);

  Mapping CurrentMapping() const;

  bool directMapping = false;    // the preview's; wins over `unrotated`
  bool unrotated = false;        // landscape pages; neither flag: the rotated mapping
  std::int16_t allElements = 1;  // 0: only the selected elements
  // Which elements are selected when only those are cut; unset: their own flags.
  std::function<bool(const model::CElement&)> isSelected;
  bool rawScale = false;  // the adjust test: no calibration, no user scales
  float paperScale = 1.0f;
  float knifeScale = 1.0f;
  float knifeOffset = 0.0f;  // cm
  model::FPoint origin{0.0f, 0.0f};
  model::FPoint penPos{-999999.0f, -999999.0f};
  float lengthScale = 0.0f;
  float widthScale = 0.0f;
  CPlotter definition;
  model::FRect bounds;
  model::FRect clip;
  DashPattern dashPattern;

  // Sign-making options; with all of them off the paths go straight through.
  CutOptions options;
  int panel = 0;  // which panel of a split design this job cuts
  // When set, receives the kind of every pen-down run the job writes, so that the preview,
  // reading the job back, knows its weeding aids without guessing them from geometry. A run
  // that goes on from a design path into an aid (the pen never lifts) counts as design.
  RunKinds* runKinds = nullptr;

  // What Generate found: how far the weed box's fit onto the page moved the design (cm),
  // how many paths the clip rectangle cut short or dropped, and whether the weed box was
  // too large for the page (then nothing is written).
  model::FPoint moved{0.0f, 0.0f};
  int cutShort = 0;
  bool weedBoxTooLarge = false;

  // Called after each top-level element with the number done and the total.
  std::function<void(int done, int total)> progress;

 private:
  bool ElementPass(ElementList elements);
  bool OutputElement(const model::CElement& element);
  bool OutputCollected();
  void CutPath(std::span<const model::FPoint> points, std::int32_t lineType) override;
  void OutputPath(std::span<const model::FPoint> points, std::int32_t lineType,
                  RunKind kind = RunKind::Design);
  void OutputDashes(std::span<const model::FPoint> points);
  void OutputSegment(model::FPoint from, model::FPoint to);
  bool Flush();
  void NewLine() { text_->NewLine(); }
  PlotterPoint Map(model::FPoint p) const { return MapPoint(mapping_, origin, scales_, p); }

  Notifier& notifier_;
  JobFile file_;
  std::optional<HpglText> text_;
  Mapping mapping_ = Mapping::Rotated;
  PlotScales scales_;
  model::CPointArray scratch_;          // reused for compensated paths
  model::CPointArray distinctScratch_;  // and for their points without repeats
  std::optional<PathList> collected_;   // the design's paths, while options need them whole
  RunKind pathKind_ = RunKind::Design;  // what the path being output cuts
  bool pathClipped_ = false;            // the path being cut has met the clip rectangle
};

}  // namespace kerf::output

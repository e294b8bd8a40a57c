// PlotPreview: what the plot preview shows in place of the document. The real job is read
// back through the HPGL import, so the preview shows what the cutter gets; which of its
// pen-down runs are weeding aids comes from the job writer that cut them, in job order, so
// no paper or knife scale, clipping or offset can hide an aid. Over it, on request, the
// path the drag knife's blade tip travels.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "document/pattern.h"
#include "model/notifier.h"
#include "output/plot_job.h"

namespace kerf::document {
class CCutDoc;
}
namespace kerf::output {
struct CutOptions;
struct PlotSettings;
}  // namespace kerf::output

namespace kerf::editor {

// Weeding aids show in blue (0x00BBGGRR), apart from the design's red cuts.
inline constexpr std::uint32_t WeedingAidColour = 0x00E08000;

class PlotPreview {
 public:
  // `paths` holds one element per pen-down run of the job; `kinds` says what each cuts.
  // When the two do not pair up (a plotter definition whose words the import reads
  // otherwise), every run shows as design.
  PlotPreview(document::CPattern paths, output::RunKinds kinds);

  const document::CPattern& Paths() const { return paths_; }
  bool IsWeedingAid(int index) const;
  // Where the blade tip travels over every run; empty unless asked for.
  const std::vector<model::CPointArray>& BladePath() const { return bladePath_; }
  // Simulates the tip at `knifeOffset` cm over every run.
  void SetBladePath(float knifeOffset);
  void ClearBladePath() { bladePath_.clear(); }

 private:
  document::CPattern paths_;
  output::RunKinds kinds_;
  std::vector<model::CPointArray> bladePath_;
};

// Writes the preview job of `doc` (the first panel when the options split it) to `jobPath`,
// reads it back and removes the file. Null, with the reason reported, when the job could
// not be written.
std::unique_ptr<PlotPreview> MakePlotPreview(const document::CCutDoc& doc,
                                             const output::PlotSettings& settings,
                                             const output::CutOptions& options,
                                             const std::string& jobPath, Notifier& notifier);

}  // namespace kerf::editor

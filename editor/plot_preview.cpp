// The plot preview's model; see plot_preview.h.
#include "editor/plot_preview.h"

#include <filesystem>

#include "document/cut_doc.h"
#include "import/plt_reader.h"
#include "model/block_ele.h"
#include "output/blade_path.h"
#include "output/plot_jobs.h"

namespace kerf::editor {

namespace {

// The job's one block, its members copied to the top level so that the view culls them one
// by one, as it does a document's elements; aids take their own colour.
document::CPattern RunsOf(const document::CPattern& imported, const output::RunKinds& kinds) {
  document::CPattern runs;
  // Counting comes first because kinds names its runs by position alone, and whether the two lists
  // pair up has to be known before the first copy is coloured.
  std::size_t count = 0;
  for (const auto& element : imported.Elements()) {
    if (const auto* block = dynamic_cast<const model::CBlockEle*>(element.get())) {
      count += block->Members().size();
    }
  }
  // When the totals differ, no copy is recoloured. The test also keeps kinds[index] inside its
  // bounds in the loop below.
  const bool paired = count == kinds.size();
  std::size_t index = 0;
  for (const auto& element : imported.Elements()) {
    const auto* block = dynamic_cast<const model::CBlockEle*>(element.get());
    // An element that is no block is passed over here as in the count above, so it uses up no
    // index.
    if (!block) continue;
    for (const auto& member : block->Members()) {
      std::unique_ptr<model::CElement> copy = model::FreshCopy(*member);
      if (paired && kinds[index] == output::RunKind::WeedingAid) copy->color = WeedingAidColour;
      // Moves on for design members too: with kinds Design, WeedingAid, Design, only the copy made
      // at index 1 turns blue.
      ++index;
      runs.AddElement(std::move(copy));
    }
  }
  runs.RecalcBounds();
  return runs;
}

}  // namespace

PlotPreview::PlotPreview(document::CPattern paths, output::RunKinds kinds)
    : paths_(std::move(paths)), kinds_(std::move(kinds)) {
  // Keeps one kind per path, the rule IsWeedingAid relies on: five paths with three kinds become
  // five Design entries, the three given being dropped.
  if (kinds_.size() != static_cast<std::size_t>(paths_.Count())) {
    kinds_.assign(static_cast<std::size_t>(paths_.Count()), output::RunKind::Design);
  }
}

bool PlotPreview::IsWeedingAid(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < kinds_.size() &&
         kinds_[static_cast<std::size_t>(index)] == output::RunKind::WeedingAid;
}

void PlotPreview::SetBladePath(float knifeOffset) {
  bladePath_ = output::BladeTipPaths(paths_.Elements(), knifeOffset);
}

std::unique_ptr<PlotPreview> MakePlotPreview(const document::CCutDoc& doc,
                                             const output::PlotSettings& settings,
                                             const output::CutOptions& options,
                                             const std::string& jobPath, Notifier& notifier) {
  output::RunKinds kinds;
  const bool written =
      output::WritePreviewJob(doc, settings, jobPath, notifier, {}, options, 0, &kinds);
  std::unique_ptr<PlotPreview> preview;
  if (written) {
    document::CPattern imported;
    import::CPltReader reader(notifier);
    reader.ImportFile(jobPath, imported);
    document::CPattern runs = RunsOf(imported, kinds);
    // Empty kinds make the constructor mark every run as Design, in line with RunsOf, which leaves
    // the colours alone on a mismatch.
    if (static_cast<std::size_t>(runs.Count()) != kinds.size()) kinds.clear();
    preview = std::make_unique<PlotPreview>(std::move(runs), std::move(kinds));
  }
  // Runs after a failed write as well, so a partly written job does not stay behind; the error
  // code keeps a failed removal from throwing.
  std::error_code ignored;
  std::filesystem::remove(jobPath, ignored);
  return preview;
}

}  // namespace kerf::editor

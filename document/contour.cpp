// Contour: the shapes' areas united and offset, open paths outlined, the whole united and
// split into pieces that become elements.
#include "document/contour.h"

#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/edit_batch.h"
#include "document/outline_elements.h"
#include "model/element_area.h"

namespace kerf::document {

using model::Rings;

// Collects areas and open paths from the wanted elements, offsets both, and unites the results
// into pieces that each become one element. Everything that can be refused on geometry is settled
// before the edit batch is opened, so those returns leave the document untouched. The batch then
// carries removals and additions together, which makes them a single undo step.
ContourReport Contour(CCutDoc& doc, std::span<const int> ids, const ContourOptions& options,
                      double tolerance) {
  ContourReport report;
  // The finite test is needed for NaN, which would pass both comparisons.
  if (!std::isfinite(options.distance) || options.distance <= 0 ||
      options.distance > MaxContourDistance) {
    report.problem = ShapeProblem::BadDistance;
    return report;
  }
  const std::unordered_set<int> wanted(ids.begin(), ids.end());
  const model::CElement* first = nullptr;
  std::vector<int> sources;
  std::vector<Rings> areas;
  std::vector<model::Polyline> open;
  for (const auto& element : doc.Pattern().Elements()) {
    // Walking the pattern instead of the ids gives document order and makes repeated or unknown
    // ids harmless.
    if (!wanted.contains(element->id)) continue;
    model::ElementArea area = model::AreaOf(*element, tolerance);
    if (area.problem != model::AreaProblem::None) {
      report.problem = FromAreaProblem(area.problem);
      report.problemId = element->id;
      return report;
    }
    const bool usesOpen = !options.inward && !area.open.empty();
    // Counts elements, not paths: one element with three open paths adds 1.
    if (options.inward && !area.open.empty()) ++report.openLeft;
    // An element that contributes nothing is not a source, so it stays in the document even when
    // the originals are removed.
    if (!area.HasArea() && !usesOpen) continue;
    if (!first) first = element.get();
    sources.push_back(element->id);
    if (area.HasArea()) areas.push_back(std::move(area.area));
    if (usesOpen) open.insert(open.end(), area.open.begin(), area.open.end());
  }
  if (!first) {
    report.problem = ShapeProblem::NoClosedShape;
    return report;
  }
  const double signedDistance = options.inward ? -options.distance : options.distance;
  auto grown = model::OffsetAreas(areas, signedDistance, options.corners, tolerance);
  // The distance stays positive here because open paths are gathered for outward contours only;
  // inward, the list is empty.
  auto lines = model::OffsetPaths(open, options.distance, options.corners, tolerance);
  if (!grown || !lines) {
    report.problem = ShapeProblem::OutOfRange;
    return report;
  }
  // The grown pieces are already apart; the open paths' outline (oriented as they are) is
  // one more area to unite with them.
  auto pieces = std::move(grown);
  if (!lines->empty()) {
    pieces->push_back(std::move(*lines));
    pieces = model::PiecesOfAreas(*pieces, tolerance);
  }
  if (!pieces) {
    report.problem = ShapeProblem::OutOfRange;
    return report;
  }
  if (pieces->empty()) {
    report.problem = ShapeProblem::NothingLeft;
    return report;
  }
  EditBatch batch = doc.Edit();
  if (!options.keepOriginal) {
    // Removal is only staged, so the pointer to the first source still serves as the model for the
    // new pieces below.
    for (int id : sources) batch.Remove(id);
  }
  for (const Rings& piece : *pieces) batch.Add(PieceElement(piece, *first, doc.Pattern()));
  if (!batch.Push("Contour")) {
    // Starts from a blank report so that counts gathered earlier do not accompany the failure.
    report = ContourReport();
    report.problem = ShapeProblem::NothingLeft;
    return report;
  }
  report.shapes = static_cast<int>(sources.size());
  report.outlines = static_cast<int>(pieces->size());
  // The ids are read from the end of the pattern, so this has to follow the push.
  report.added = TrailingIds(doc.Pattern(), report.outlines);
  return report;
}

}  // namespace kerf::document

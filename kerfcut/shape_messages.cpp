// The English texts of the shape verbs' problems.
#include "kerfcut/shape_messages.h"

namespace kerf::cli {

// Turns the result codes of shape operations into single lines of English, and supplies the count
// phrase and the id list used around them. The functions share no state; each builds a fresh value
// from its arguments.
std::string ShapeProblemText(document::ShapeProblem problem, int elementId) {
  using document::ShapeProblem;
  // With id 7 and NoArea the text becomes "element 7: the closed outline encloses no area"; a
  // negative id leaves the prefix empty.
  const std::string which = elementId >= 0 ? "element " + std::to_string(elementId) + ": " : "";
  switch (problem) {
    case ShapeProblem::None:
      return {};
    case ShapeProblem::NoClosedShape:
      return "the design has no closed shape";
    case ShapeProblem::CrossesItself:
      return which + "the outline crosses itself";
    case ShapeProblem::NoArea:
      return which + "the closed outline encloses no area";
    case ShapeProblem::OutOfRange:
      return which + "coordinates out of range";
    case ShapeProblem::NothingOverlaps:
      return "no shapes overlap: nothing to weld";
    case ShapeProblem::NothingLeft:
      return "the inward contour leaves nothing";
    case ShapeProblem::BadDistance:
      return "the offset must be above 0 and at most 1000 mm";
  }
  // A value without a case above ends here with the same empty text as None.
  return {};
}

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

std::vector<int> AllElementIds(const document::CCutDoc& doc) {
  std::vector<int> ids;
  ids.reserve(static_cast<std::size_t>(doc.Pattern().Count()));
  for (const auto& element : doc.Pattern().Elements()) ids.push_back(element->id);
  return ids;
}

}  // namespace kerf::cli

// Why a shape command (weld, contour) changed nothing; the editor and kerfcut each turn it
// into their own message.
#pragma once

#include "model/element_area.h"

namespace kerf::document {

enum class ShapeProblem {
  None,
  NoClosedShape,    // none of the elements encloses an area
  CrossesItself,    // an outline crosses itself
  NoArea,           // a closed outline encloses nothing
  OutOfRange,       // coordinates or distances beyond what the polygon layer takes
  NothingOverlaps,  // weld: every shape already stands alone
  NothingLeft,      // contour: an inward offset swallowed everything
  BadDistance,      // contour: a distance not above 0 or beyond the largest taken
};

inline ShapeProblem FromAreaProblem(model::AreaProblem problem) {
  switch (problem) {
    case model::AreaProblem::CrossesItself:
      return ShapeProblem::CrossesItself;
    case model::AreaProblem::NoArea:
      return ShapeProblem::NoArea;
    case model::AreaProblem::OutOfRange:
      return ShapeProblem::OutOfRange;
    case model::AreaProblem::None:
      break;
  }
  return ShapeProblem::None;
}

}  // namespace kerf::document

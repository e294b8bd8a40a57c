// What kerfcut says when a shape verb (weld, contour) changes nothing or how much it did,
// and the ids of a design's elements for the verbs that work on all of them.
#pragma once

#include <string>
#include <vector>

#include "document/cut_doc.h"
#include "document/shape_problem.h"

namespace kerf::cli {

// One line of English; `elementId` names the element at fault when there is one (>= 0).
std::string ShapeProblemText(document::ShapeProblem problem, int elementId);

// "1 shape", "2 shapes": a count and the word that goes with it.
std::string Counted(int count, const char* one, const char* many);

std::vector<int> AllElementIds(const document::CCutDoc& doc);

}  // namespace kerf::cli

// Arranging elements: align them on one edge or centre line, spread them with equal gaps,
// centre them on the page, move them by a step. Each is one undo step of plain moves.
#pragma once

#include <span>
#include <string>

#include "document/cut_doc.h"

namespace kerf::document {

// Edges and centre lines in the design's own sense: y grows upwards, so Top is the
// largest y.
enum class Alignment { Left, Centre, Right, Top, Middle, Bottom };
enum class Axis { Horizontal, Vertical };

// Each takes the elements with these ids (unknown ids and elements without a box are
// skipped) and returns false, changing nothing, when nothing would move.

// Aligns the boxes on the edge or centre line of their common box; a single element
// aligns to the page.
bool Align(CCutDoc& doc, std::span<const int> ids, Alignment how);
// Keeps the first and last box along the axis and spreads those between so that the
// gaps between neighbours are equal; needs three elements or more.
bool Distribute(CCutDoc& doc, std::span<const int> ids, Axis axis);
// Moves the elements together so that their common box is centred on the page.
bool CentreOnPage(CCutDoc& doc, std::span<const int> ids);
// Moves the elements by (dx, dy) cm as one step named `name` ("Nudge", "Move").
bool MoveBy(CCutDoc& doc, std::span<const int> ids, double dx, double dy, std::string name);

}  // namespace kerf::document

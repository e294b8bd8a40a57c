// The property rows of one element as the attribute bar lists them (points, corners,
// centre, radii, angles, in cm and degrees), and the rebuild of an element from edited rows.
#pragma once

#include <vector>

#include "model/element_property.h"

namespace kerf::model {
class CElement;
}

namespace kerf::editor {

struct PropertyRow {
  int labelKey = 0;  // "LineDlg" key of the label; 0: the label is the row number
  int number = 0;    // the row number shown when labelKey is 0
  int values = 2;    // 1 or 2 values
  double first = 0;
  double second = 0;
  model::PropertyKind kind = model::PropertyKind::Point;  // what the element calls it
};

// No rows for a picture (and for a text beyond its position).
std::vector<PropertyRow> PropertyRowsOf(const model::CElement& element);

// Gives `element` the values of the rows after row `edited` changed; the element's own
// kind of change (a node moved, a rectangle's corner, width and height, a circle's centre
// and radius). Rows must be as PropertyRowsOf gave them, with edited values.
void ApplyPropertyRows(model::CElement& element, const std::vector<PropertyRow>& rows, int edited);

}  // namespace kerf::editor

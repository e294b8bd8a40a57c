// Property rows of an element; see property_rows.h.
#include "editor/property_rows.h"

#include "model/element.h"

namespace kerf::editor {

namespace {

// The "LineDlg" key that labels each kind of entry; 0: the row's number is its label.
int LabelKey(model::PropertyKind kind) {
  using model::PropertyKind;
  // Without a default label, a compiler that warns about unhandled enumerators points here when a
  // kind is added; until it has a case, its rows are labelled by number.
  switch (kind) {
    case PropertyKind::Point:
      return 0;
    case PropertyKind::Node:
      return 1024;
    case PropertyKind::Corner:
      return 1028;
    case PropertyKind::Width:
      return 1029;
    case PropertyKind::Height:
      return 1030;
    case PropertyKind::CornerRadius:
      return 1032;
    case PropertyKind::Centre:
      return 1014;
    case PropertyKind::Radius:
      return 1015;
    case PropertyKind::StartAngle:
      return 1017;
    case PropertyKind::EndAngle:
      return 1018;
    case PropertyKind::RadiusX:
      return 1020;
    case PropertyKind::RadiusY:
      return 1021;
    case PropertyKind::Rotation:
      return 1022;
    case PropertyKind::Position:
      return 1026;
  }
  return 0;
}

}  // namespace

std::vector<PropertyRow> PropertyRowsOf(const model::CElement& e) {
  const model::ElementProperties entries = e.Properties();
  std::vector<PropertyRow> rows;
  rows.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const model::ElementProperty& entry = entries[i];
    // The number is the entry's place among all entries, counted from 0, so a Point that comes
    // fourth is labelled 3.
    rows.push_back({LabelKey(entry.kind), static_cast<int>(i), entry.values, entry.first,
                    entry.second, entry.kind});
  }
  return rows;
}

void ApplyPropertyRows(model::CElement& e, const std::vector<PropertyRow>& rows, int edited) {
  // An index outside the rows leaves the element untouched, bounds included.
  if (edited < 0 || edited >= static_cast<int>(rows.size())) return;
  model::ElementProperties entries;
  entries.reserve(rows.size());
  for (const PropertyRow& row : rows)
    entries.push_back({row.kind, row.values, row.first, row.second});
  // The entries go back in the order Properties gave them, unedited ones too, and the index tells
  // the element which one changed.
  e.SetProperties(entries, edited);
  // Has to follow SetProperties, since the bounds come from the new geometry.
  e.RecalcBounds();
}

}  // namespace kerf::editor

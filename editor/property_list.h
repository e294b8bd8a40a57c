// The property list of the attribute bar: one row per point or measure of the selected
// element, label and up to two values ("%.2f"). A value cell edits in place; an ended
// edit reports its row to the owner, which rebuilds the element.
#pragma once

#include <functional>
#include <vector>

#include <QTableWidget>

#include "editor/property_rows.h"

namespace kerf::document {
class CAttribute;
}

namespace kerf::editor {

class CPropertyList : public QTableWidget {
 public:
  CPropertyList(const document::CAttribute& attribute, QWidget* parent = nullptr);

  // Shows the rows of `element`; null empties the list.
  void Fill(const model::CElement* element);
  // The rows as shown, with the values as edited (text that is no number gives 0).
  std::vector<PropertyRow> Rows() const;

  std::function<void(int row)> rowEdited;

 private:
  const document::CAttribute& attribute_;
  std::vector<PropertyRow> rows_;
  bool filling_ = false;
};

}  // namespace kerf::editor

// The property list; see property_list.h.
#include "editor/property_list.h"

#include <QHeaderView>

#include "document/attribute.h"
#include "import/c_numbers.h"
#include "language/language.h"

namespace kerf::editor {

// Shows an element's property rows as a table of label and two values, and turns edits back into
// rows. Fill takes the rows from PropertyRowsOf and keeps them in rows_; when a cell changes,
// rowEdited gets its row number, and Rows joins the kept rows with the text now in the cells. The
// filling_ flag separates the list's own writes from the user's, so rowEdited stays quiet during
// Fill.
CPropertyList::CPropertyList(const document::CAttribute& attribute, QWidget* parent)
    : QTableWidget(0, 3, parent), attribute_(attribute) {
  auto text = [&](int key) {
    return QString::fromStdString(language::LookUpText(attribute_, "LineDlg", key));
  };
  setHorizontalHeaderLabels({text(1005), text(1006), text(1007)});
  setColumnWidth(0, 75);
  setColumnWidth(1, 50);
  setColumnWidth(2, 50);
  verticalHeader()->hide();
  setSelectionBehavior(SelectRows);
  setEditTriggers(SelectedClicked | DoubleClicked | EditKeyPressed);
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!filling_ && rowEdited) rowEdited(item->row());
  });
}

void CPropertyList::Fill(const model::CElement* element) {
  // Each setItem below emits itemChanged; without the flag the owner would be told of edits while
  // the table is still half built.
  filling_ = true;
  rows_ = element ? PropertyRowsOf(*element) : std::vector<PropertyRow>{};
  setRowCount(static_cast<int>(rows_.size()));
  for (int r = 0; r < rowCount(); ++r) {
    const PropertyRow& row = rows_[static_cast<std::size_t>(r)];
    const QString label =
        row.labelKey
            ? QString::fromStdString(language::LookUpText(attribute_, "LineDlg", row.labelKey))
            : QString::number(row.number);
    auto* labelItem = new QTableWidgetItem(label);
    labelItem->setFlags(labelItem->flags() & ~Qt::ItemIsEditable);
    setItem(r, 0, labelItem);
    setItem(r, 1, new QTableWidgetItem(QString::asprintf("%.2f", row.first)));
    auto* second =
        new QTableWidgetItem(row.values == 2 ? QString::asprintf("%.2f", row.second) : QString());
    // A row with one value, such as a radius, gets a blank second cell that cannot be edited, and
    // Rows does not read it.
    if (row.values < 2) second->setFlags(second->flags() & ~Qt::ItemIsEditable);
    setItem(r, 2, second);
  }
  filling_ = false;
}

std::vector<PropertyRow> CPropertyList::Rows() const {
  // Starting from the kept rows carries label key, number and kind through unchanged. The values
  // are read back from the two-decimal text, so 1.2345 returns as 1.23 even in a row nobody
  // edited.
  std::vector<PropertyRow> rows = rows_;
  for (int r = 0; r < static_cast<int>(rows.size()) && r < rowCount(); ++r) {
    PropertyRow& row = rows[static_cast<std::size_t>(r)];
    row.first = import::AtoF(item(r, 1)->text().toStdString());
    if (row.values == 2) row.second = import::AtoF(item(r, 2)->text().toStdString());
  }
  return rows;
}

}  // namespace kerf::editor

// The "Attribute" dialog for one element; see element_attr_dialog.h.
#include "editor/element_attr_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>

#include "document/attribute.h"
#include "editor/dialog_buttons.h"
#include "editor/property_list.h"
#include "editor/value_lists.h"
#include "language/language.h"
#include "model/element.h"

#include <cmath>

namespace kerf::editor {

// Shows one element's line settings and property rows, and writes them back only when the caller
// runs ApplyTo after OK. The constructor fills the lists and rows from the element without keeping
// a reference to it, so ApplyTo compares against the element it is handed. Rows the user touches
// are collected in editedRows_, and the others are left alone.
ElementAttrDialog::ElementAttrDialog(const document::CAttribute& attribute,
                                     const model::CElement& element, QWidget* parent)
    : QDialog(parent) {
  auto text = [&](int key) {
    return QString::fromStdString(language::LookUpText(attribute, "LineDlg", key));
  };
  setWindowTitle(text(1000));
  auto* form = new QFormLayout(this);
  AddRows(*form, attribute, this);
  properties = new CPropertyList(attribute, this);
  properties->Fill(&element);
  properties->rowEdited = [this](int row) { editedRows_.insert(row); };
  form->addRow(properties);
  form->addRow(MakeOkCancelButtons(*this, attribute, [this] { accept(); }));
  Show(element.lineType, element.width, element.color, element.layer);
}

bool ElementAttrDialog::ApplyTo(model::CElement& element) const {
  const auto layer = static_cast<std::int16_t>(layerList->Value());
  // A width no item holds shows as the first item; it changes only when the user picks.
  const float width = widthList->Value();
  // Compared before the assignments below, after which nothing would differ any more.
  const bool changed = element.lineType != typeList->Value() ||
                       element.color != colorList->Value() || element.layer != layer;
  // Both tests must hold: a gap under 0.001, such as 0.1 against 0.1004, counts as float noise,
  // and an item still standing where the element's own width puts it means nobody picked another.
  const bool widthChanged = std::abs(element.width - width) >= 0.001f &&
                            CWidthCombo::IndexOf(element.width) != widthList->currentIndex();
  element.lineType = typeList->Value();
  element.color = colorList->Value();
  element.layer = layer;
  if (widthChanged) element.width = width;
  const std::vector<PropertyRow> rows = properties->Rows();
  // The set runs in ascending row order and holds each row once, however often and in whatever
  // order the rows were edited.
  for (int row : editedRows_) ApplyPropertyRows(element, rows, row);
  return changed || widthChanged || !editedRows_.empty();
}

}  // namespace kerf::editor

// "Attribute" for one element that is neither a text nor a picture: its line type, width,
// colour and layer, and its property rows. OK reports whether anything differs from what the
// element holds.
#pragma once

#include <set>

#include <QDialog>

#include "editor/value_lists.h"

namespace kerf::document {
class CAttribute;
}
namespace kerf::model {
class CElement;
}

namespace kerf::editor {

class CPropertyList;

class ElementAttrDialog : public QDialog, public LineSettingLists {
 public:
  ElementAttrDialog(const document::CAttribute& attribute, const model::CElement& element,
                    QWidget* parent = nullptr);

  // Gives the element the values shown; true when one of them changed.
  bool ApplyTo(model::CElement& element) const;

  CPropertyList* properties = nullptr;

 private:
  std::set<int> editedRows_;  // rows the user changed, applied in order on OK
};

}  // namespace kerf::editor

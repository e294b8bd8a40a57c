// "Attribute" for one element that is neither a text nor a picture: its line type, width,
// colour and layer. OK reports whether anything differs from what the element holds.
#pragma once

#include <QDialog>

namespace kerf::document {
class CAttribute;
}
namespace kerf::model {
class CElement;
}

namespace kerf::editor {

class CColorCombo;
class CLayerCombo;
class CLineTypeCombo;
class CWidthCombo;

class ElementAttrDialog : public QDialog {
 public:
  ElementAttrDialog(const document::CAttribute& attribute, const model::CElement& element,
                    QWidget* parent = nullptr);

  // Gives the element the values shown; true when one of them changed.
  bool ApplyTo(model::CElement& element) const;

  CLineTypeCombo* typeList = nullptr;
  CWidthCombo* widthList = nullptr;
  CColorCombo* colorList = nullptr;
  CLayerCombo* layerList = nullptr;
};

}  // namespace kerf::editor

// "Current Line Setting": the line type, width, colour and layer that new elements take,
// stored with the attribute defaults on OK.
#pragma once

#include <QDialog>

namespace kerf {
class Notifier;
}
namespace kerf::document {
class CAttribute;
}

namespace kerf::editor {

class CColorCombo;
class CLayerCombo;
class CLineTypeCombo;
class CWidthCombo;

class LineSettingDialog : public QDialog {
 public:
  LineSettingDialog(document::CAttribute& attribute, Notifier& notifier, QWidget* parent = nullptr);

  CLineTypeCombo* typeList = nullptr;
  CWidthCombo* widthList = nullptr;
  CColorCombo* colorList = nullptr;
  CLayerCombo* layerList = nullptr;

  // Stores the four values and saves the defaults, then closes with OK.
  void accept() override;

 private:
  document::CAttribute& attribute_;
  Notifier& notifier_;
};

}  // namespace kerf::editor

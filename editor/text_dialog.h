// "Text": the text to letter with its font, style, colour, height, width, angle, ratio
// and layer. The font list holds the desktop's families and, first, the two stroke fonts.
// The last values are remembered in "text.esf" (SaveSettings, after OK).
#pragma once

#include <QDialog>

#include "lettering/text_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kerf {
class Notifier;
}
namespace kerf::document {
class CAttribute;
}

namespace kerf::settings {
class SettingsStore;
}

namespace kerf::editor {

class CColorCombo;
class CLayerCombo;

class TextDialog : public QDialog {
 public:
  // Starts from the stored text settings, else from the defaults (the current colour, the
  // font of the attribute defaults, 1 cm by 1 cm, layer 2).
  TextDialog(const document::CAttribute& attribute, const settings::SettingsStore& store,
             QWidget* parent = nullptr);

  // Shows these values (the Attribute command's selected text).
  void SetValues(const lettering::TextSettings& values);
  // After OK: the values chosen; text as GB2312 bytes.
  const lettering::TextSettings& Values() const { return values_; }

  void accept() override;

  QLineEdit* textEdit = nullptr;
  QComboBox* faceList = nullptr;
  QComboBox* styleList = nullptr;
  QCheckBox* ratioBox = nullptr;
  QLineEdit* heightEdit = nullptr;
  QLineEdit* widthEdit = nullptr;
  QLineEdit* angleEdit = nullptr;
  CLayerCombo* layerList = nullptr;
  CColorCombo* colorList = nullptr;
  QLabel* sample = nullptr;

 private:
  void UpdateSample();
  lettering::LogFont ChosenFont() const;

  lettering::TextSettings values_;
};

// The face names of the two stroke fonts as the font list shows them (UTF-8).
QStringList StrokeFaceNames();

}  // namespace kerf::editor

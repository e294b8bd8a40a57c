// "Image Attribute": a picture's lower-left corner and size in cm, with a "Ratio" link
// that keeps the proportions it opened with. The link's state is remembered.
#pragma once

#include <QDialog>

class QCheckBox;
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

class ImageAttrDialog : public QDialog {
 public:
  // The size link starts as stored and OK stores it in `store`.
  ImageAttrDialog(const document::CAttribute& attribute, settings::SettingsStore& store, float x,
                  float y, float width, float height, QWidget* parent = nullptr);

  // After OK: the values typed (text that is no number gives 0).
  float x = 0, y = 0, width = 21.0f, height = 29.7f;

  QLineEdit* xEdit = nullptr;
  QLineEdit* yEdit = nullptr;
  QLineEdit* widthEdit = nullptr;
  QLineEdit* heightEdit = nullptr;
  QCheckBox* ratioBox = nullptr;

  void accept() override;

 private:
  void WidthEdited();
  void HeightEdited();

  settings::SettingsStore& store_;
  float ratio_ = 1.0f;  // width / height as opened; kept while the user types
};

}  // namespace kerf::editor

// "Grid Setting": grid type, whether the grid is shown and snapped to, and its two
// intervals in whole millimetres, stored with the attribute defaults on OK.
#pragma once

#include <functional>

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kerf {
class Notifier;
}
namespace kerf::settings {
class SettingsStore;
}
namespace kerf::document {
class CAttribute;
}

namespace kerf::editor {

class GridSettingDialog : public QDialog {
 public:
  // Reloads the attribute defaults from their file first, as the stored values are what
  // the dialog edits.
  GridSettingDialog(document::CAttribute& attribute, settings::SettingsStore& store,
                    Notifier& notifier, QWidget* parent = nullptr);

  // Validates (1 to 1000 mm), stores and closes; false (dialog stays) otherwise.
  bool TryAccept();
  std::function<void(const QString&)> showMessage;

  QRadioButton* pointType = nullptr;
  QRadioButton* lineType = nullptr;
  QCheckBox* viewGrid = nullptr;
  QCheckBox* snapGrid = nullptr;
  QLineEdit* horzEdit = nullptr;
  QLineEdit* vertEdit = nullptr;

  void done(int result) override;

 private:
  document::CAttribute& attribute_;
  settings::SettingsStore& store_;
  Notifier& notifier_;
};

// The interval shown for a stored one: whole millimetres, 0 for unusable values.
int IntervalMillimetres(float centimetres);

}  // namespace kerf::editor

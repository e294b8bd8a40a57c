// The Scale command's dialog: one factor in [0.0001, 10000], remembered in "inscale.esf"
// so that the next opening starts from it.
#pragma once

#include <functional>

#include <QDialog>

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

class ScaleDialog : public QDialog {
 public:
  ScaleDialog(const document::CAttribute& attribute, settings::SettingsStore& store,
              QWidget* parent = nullptr);

  float factor = 1.0f;  // after OK: the accepted factor
  QLineEdit* factorEdit = nullptr;
  // Shows the refusal of a factor out of range; replaceable by tests.
  std::function<void(const QString&)> showMessage;

  // Stores and closes with OK; false (dialog stays open) for a factor out of range.
  bool TryAccept();
  void accept() override { TryAccept(); }

 private:
  settings::SettingsStore& store_;
};

}  // namespace kerf::editor

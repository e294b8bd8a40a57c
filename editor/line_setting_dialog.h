// "Current Line Setting": the line type, width, colour and layer that new elements take,
// stored with the attribute defaults on OK.
#pragma once

#include <QDialog>

#include "editor/value_lists.h"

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

class LineSettingDialog : public QDialog, public LineSettingLists {
 public:
  LineSettingDialog(document::CAttribute& attribute, settings::SettingsStore& store,
                    Notifier& notifier, QWidget* parent = nullptr);

  // Stores the four values and saves the defaults, then closes with OK.
  void accept() override;

 private:
  document::CAttribute& attribute_;
  settings::SettingsStore& store_;
  Notifier& notifier_;
};

}  // namespace kerf::editor

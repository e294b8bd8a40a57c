// The About box: the program's name and version, caption and button in the current
// language.
#pragma once

#include <QDialog>

namespace kerf::document {
class CAttribute;
}

namespace kerf::shell {

class AboutDialog : public QDialog {
 public:
  AboutDialog(const document::CAttribute& attribute, QWidget* parent = nullptr);
};

}  // namespace kerf::shell

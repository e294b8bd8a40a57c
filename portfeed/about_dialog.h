// The "About portfeed" box: the program's icon, name and version.
#pragma once

#include <QDialog>

namespace kerf::portfeed {

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace kerf::portfeed

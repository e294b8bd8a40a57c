// CScannerSelectDialog: Select Source's small dialog. It lists the scanners SANE finds
// and, for the one picked, its paper sources (flatbed, document feeder), with the last
// choice preselected. With no scanner at all it says so and offers only Cancel.
#pragma once

#include <vector>

#include <QDialog>

#include "platform/sane_scanner.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;

namespace kerf::shell {

class CScannerSelectDialog : public QDialog {
 public:
  CScannerSelectDialog(const platform::CScannerSource& scanner,
                       std::vector<platform::ScannerDevice> devices,
                       const platform::ScannerChoice& preset, QWidget* parent = nullptr);

  // What is picked now; an empty device when nothing is.
  platform::ScannerChoice Choice() const;

  QListWidget& DeviceList() const { return *list_; }
  QComboBox& SourceBox() const { return *sources_; }
  QDialogButtonBox& Buttons() const { return *buttons_; }

 private:
  void ShowSourcesOfCurrent(const std::string& preferred);

  const platform::CScannerSource& scanner_;
  std::vector<platform::ScannerDevice> devices_;
  QListWidget* list_ = nullptr;
  QLabel* sourceLabel_ = nullptr;
  QComboBox* sources_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace kerf::shell

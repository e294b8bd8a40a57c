// "Plotter Adjust": the size of a test rectangle to cut, and the size the user measured on
// the cut one; OK stores the two relative errors as the calibration of the "VELTA220"
// definition, which every later job divides its scales by.
#pragma once

#include <functional>

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kerf {
class Notifier;
}
namespace kerf::document {
class CAttribute;
}

namespace kerf::editor {

class CAdjustDlg : public QDialog {
 public:
  CAdjustDlg(const document::CAttribute& attribute, Notifier& notifier, QWidget* parent = nullptr);

  // Test: cuts the requested rectangle (length, width in cm); given by the caller, which
  // asks for the cutter and sends the job. Sizes that are not above zero are refused here.
  std::function<void(float length, float width)> runTest;
  // Stores the calibration and closes; false (dialog stays) when a size is missing or
  // unusable, or the definition could not be stored.
  bool TryAccept();
  void Test();
  std::function<void(const QString&)> showMessage;

  QLineEdit* lengthEdit = nullptr;
  QLineEdit* widthEdit = nullptr;
  QLineEdit* measuredLengthEdit = nullptr;
  QLineEdit* measuredWidthEdit = nullptr;
  QPushButton* testButton = nullptr;

  void done(int result) override;

 private:
  QString Text(int key) const;

  const document::CAttribute& attribute_;
  Notifier& notifier_;
};

}  // namespace kerf::editor

// The Contour command's dialog: the distance in mm, outward or inward, round or mitred
// corners with the miter limit, and whether the original stays.
#pragma once

#include <functional>

#include <QDialog>

#include "document/contour.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kerf::document {
class CAttribute;
}

namespace kerf::editor {

class ContourDialog : public QDialog {
 public:
  ContourDialog(const document::CAttribute& attribute, const document::ContourOptions& start,
                QWidget* parent = nullptr);

  document::ContourOptions options;  // after OK: what was accepted (distance in cm)

  QLineEdit* distanceEdit = nullptr;  // mm
  QRadioButton* outwardButton = nullptr;
  QRadioButton* inwardButton = nullptr;
  QRadioButton* roundButton = nullptr;
  QRadioButton* mitreButton = nullptr;
  QLineEdit* miterLimitEdit = nullptr;
  QCheckBox* keepOriginalBox = nullptr;
  // Shows the refusal of a value out of range; replaceable by tests.
  std::function<void(const QString&)> showMessage;

  // Closes with OK; false (the dialog stays open, the field at fault focused) for a
  // distance not above 0 or beyond the largest contour, or a miter limit below 2.
  bool TryAccept();
  void accept() override { TryAccept(); }

 private:
  const document::CAttribute& attribute_;
};

}  // namespace kerf::editor

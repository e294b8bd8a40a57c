// The "Grid Setting" dialog; see grid_setting_dialog.h.
#include "editor/grid_setting_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "document/attribute.h"
#include "editor/dialog_buttons.h"
#include "editor/doc_setting_dialog.h"
#include "language/language.h"
#include "settings/settings_store.h"

namespace kerf::editor {

// Converts between the stored grid intervals in centimetres and the whole millimetres the user
// edits, and puts accepted values straight into the shared attribute object. The constructor shows
// the current values, with IntervalMillimetres doing the conversion; TryAccept reads them back,
// saves the attributes and closes. done(Accepted) is routed through TryAccept, so the interval
// check covers each way of accepting.
int IntervalMillimetres(float centimetres) {
  // The product is taken in float, as the stored interval is: OK stores value x 0.1 rounded
  // to float, and only the float product turns every such value back into its whole
  // millimetres (in double, 0.7f x 10 is 6.99999...).
  const float mm = centimetres * 10.0f;
  // Casting a float outside int's range is undefined, so such values and NaN become 0, which
  // TryAccept refuses until the user types a usable interval.
  if (!std::isfinite(mm) || mm > 1e9f || mm < -1e9f) return 0;
  // The cast drops any fraction: a stored 0.25 cm shows as 2.
  return static_cast<int>(mm);
}

GridSettingDialog::GridSettingDialog(document::CAttribute& attribute,
                                     settings::SettingsStore& store, Notifier& notifier,
                                     QWidget* parent)
    : QDialog(parent), attribute_(attribute), store_(store), notifier_(notifier) {
  auto text = [&](int key) {
    return QString::fromStdString(language::LookUpText(attribute_, "GridDlg", key));
  };
  setWindowTitle(text(1000));
  auto* type = new QGroupBox(text(1001), this);
  pointType = new QRadioButton(text(1002), type);
  lineType = new QRadioButton(text(1003), type);
  auto* typeLayout = new QHBoxLayout(type);
  typeLayout->addWidget(pointType);
  typeLayout->addWidget(lineType);
  viewGrid = new QCheckBox(text(1004), this);
  snapGrid = new QCheckBox(text(1005), this);
  auto* interval = new QGroupBox(text(1006), this);
  horzEdit = new QLineEdit(interval);
  vertEdit = new QLineEdit(interval);
  auto* intervalForm = new QFormLayout(interval);
  intervalForm->addRow(text(1007), horzEdit);
  intervalForm->addRow(text(1008), vertEdit);

  auto* buttons = MakeOkCancelButtons(*this, attribute_, [this] { TryAccept(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(type);
  layout->addWidget(viewGrid);
  layout->addWidget(snapGrid);
  layout->addWidget(interval);
  layout->addWidget(buttons);

  pointType->setChecked(attribute_.gridType == 0);
  // Any type other than 0 shows as lines, and OK then stores it as 1.
  lineType->setChecked(attribute_.gridType != 0);
  viewGrid->setChecked(attribute_.viewGrid != 0);
  snapGrid->setChecked(attribute_.snapGrid != 0);
  horzEdit->setText(QString::number(IntervalMillimetres(attribute_.gridX)));
  vertEdit->setText(QString::number(IntervalMillimetres(attribute_.gridY)));
  // Kept as a replaceable function so that a refusal can be observed without a modal box waiting
  // for a click.
  showMessage = [this](const QString& message) {
    QMessageBox::warning(this, windowTitle(), message);
  };
}

bool GridSettingDialog::TryAccept() {
  attribute_.gridType = lineType->isChecked() ? 1 : 0;
  attribute_.viewGrid = viewGrid->isChecked() ? 1 : 0;
  attribute_.snapGrid = snapGrid->isChecked() ? 1 : 0;
  const int horz = EditInteger(horzEdit->text());
  const int vert = EditInteger(vertEdit->text());
  // Both intervals are checked before either is stored, so the grid never gets one new and one old
  // interval. Text without leading digits reads as 0 and is refused here too.
  for (int value : {horz, vert}) {
    if (value < 1 || value > 1000) {
      showMessage(QString::fromStdString(language::LookUpText(attribute_, "GridDlg", 1009)));
      return false;
    }
  }
  // Millimetres to centimetres: 25 becomes 2.5. A 7 becomes 0.7f, which IntervalMillimetres turns
  // back into 7 at the next opening.
  attribute_.gridX = static_cast<float>(horz * 0.1);
  attribute_.gridY = static_cast<float>(vert * 0.1);
  // Saved after all the fields are set, so the stored defaults include both the new intervals and
  // the three choices above.
  settings::StoreAttribute(store_, attribute_, notifier_);
  // Calls the base directly, as this class's done(Accepted) would come back into TryAccept.
  QDialog::done(Accepted);
  return true;
}

// Other results, such as Cancel's Rejected, close without reading the edits.
void GridSettingDialog::done(int result) {
  if (result == Accepted) {
    TryAccept();
    return;
  }
  QDialog::done(result);
}

}  // namespace kerf::editor

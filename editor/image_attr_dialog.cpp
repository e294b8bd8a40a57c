// The "Image Attribute" dialog; see image_attr_dialog.h.
#include "editor/image_attr_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "document/attribute.h"
#include "document/image_attr_settings.h"
#include "editor/dialog_buttons.h"
#include "import/c_numbers.h"
#include "language/language.h"
#include "settings/settings_store.h"

namespace kerf::editor {

namespace {

// Lets the user type a picture's position and size, and hands the numbers back in public members
// once accepted. Format and Number are the two directions between value and text; asprintf writes
// a decimal point whatever the locale. Typing in one size edit rewrites the other through ratio_
// while the box is ticked. Only accept() moves the edits into the members, so after Cancel they
// still hold the opening values.
QString Format(double value) {
  return QString::asprintf("%.2f", value);
}

float Number(const QLineEdit& edit) {
  return static_cast<float>(import::AtoF(edit.text().toStdString()));
}

}  // namespace

// The members x, y, width and height hide QWidget's functions of the same names, so inside this
// class those names mean the picture's values.
ImageAttrDialog::ImageAttrDialog(const document::CAttribute& attribute,
                                 settings::SettingsStore& store, float x0, float y0, float width0,
                                 float height0, QWidget* parent)
    : QDialog(parent), x(x0), y(y0), width(width0), height(height0), store_(store) {
  auto text = [&](int key) {
    return QString::fromStdString(language::LookUpText(attribute, "ImageDlg", key));
  };
  setWindowTitle(text(1000));
  auto* position = new QGroupBox(text(1001), this);
  xEdit = new QLineEdit(Format(x), position);
  yEdit = new QLineEdit(Format(y), position);
  auto* positionForm = new QFormLayout(position);
  positionForm->addRow(text(1002) + " (cm)", xEdit);
  positionForm->addRow(text(1003) + " (cm)", yEdit);
  auto* size = new QGroupBox(text(1004), this);
  ratioBox = new QCheckBox(text(1005), size);
  widthEdit = new QLineEdit(Format(width), size);
  heightEdit = new QLineEdit(Format(height), size);
  auto* sizeForm = new QFormLayout(size);
  sizeForm->addRow(ratioBox);
  sizeForm->addRow(text(1006) + " (cm)", widthEdit);
  sizeForm->addRow(text(1007) + " (cm)", heightEdit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(position);
  layout->addWidget(size);
  layout->addWidget(MakeOkCancelButtons(*this, attribute, [this] { accept(); }));

  ratioBox->setChecked(store_.ImageAttr().value.keepRatio != 0);
  // A picture of no height has no proportions to keep; the link then leaves the other edit.
  ratio_ = height != 0.0f ? width / height : 0.0f;
  // textEdited comes only from typing, never from setText: the two edits cannot chase each other.
  connect(widthEdit, &QLineEdit::textEdited, this, [this] { WidthEdited(); });
  connect(heightEdit, &QLineEdit::textEdited, this, [this] { HeightEdited(); });
}

// Divides by the opening ratio, not by one taken from the current edits, so rounding to two
// decimals does not build up. At 0.707, typing 10 sets the height to 14.14; even after a width of
// 0, typing 4 brings back 5.66.
void ImageAttrDialog::WidthEdited() {
  if (!ratioBox->isChecked() || ratio_ == 0.0f || !std::isfinite(ratio_)) return;
  heightEdit->setText(Format(Number(*widthEdit) / ratio_));
}

void ImageAttrDialog::HeightEdited() {
  // Without the ratio test, a picture opened with zero width or height would have its width set to
  // 0 as soon as a height was typed.
  if (!ratioBox->isChecked() || ratio_ == 0.0f || !std::isfinite(ratio_)) return;
  widthEdit->setText(Format(Number(*heightEdit) * ratio_));
}

void ImageAttrDialog::accept() {
  document::ImageAttrSettings settings;
  settings.keepRatio = ratioBox->isChecked() ? 1 : 0;
  store_.Store(settings);  // a folder that cannot be written only forgets the choice
  x = Number(*xEdit);
  y = Number(*yEdit);
  width = Number(*widthEdit);
  height = Number(*heightEdit);
  QDialog::accept();
}

}  // namespace kerf::editor

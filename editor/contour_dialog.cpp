// The contour dialog; see contour_dialog.h.
#include "editor/contour_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <cmath>

#include "document/attribute.h"
#include "editor/dialog_buttons.h"
#include "import/c_numbers.h"
#include "language/language.h"

namespace kerf::editor {

namespace {

// Clipper squares off mitres beyond this many times the distance at the least.
constexpr double LeastMiterLimit = 2.0;

// An empty lookup result falls back to the English text, so no label stays blank.
QString Text(const document::CAttribute& attribute, const char* section, int key,
             const char* english) {
  const std::string text = language::LookUpText(attribute, section, key);
  return QString::fromStdString(text.empty() ? english : text);
}

// Two choices side by side, the first checked unless `second` is.
QWidget* Choice(QWidget* parent, QRadioButton*& first, QRadioButton*& other, bool second) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // Each row has its own group, so choosing a corner style does not uncheck the direction.
  auto* group = new QButtonGroup(row);
  for (QRadioButton* button : {first, other}) {
    button->setParent(row);
    group->addButton(button);
    layout->addWidget(button);
  }
  (second ? other : first)->setChecked(true);
  return row;
}

}  // namespace

// `options` starts as a copy of `start` and is written again only once TryAccept has passed its
// checks, so after Cancel it still holds the starting values.
ContourDialog::ContourDialog(const document::CAttribute& attribute,
                             const document::ContourOptions& start, QWidget* parent)
    : QDialog(parent), options(start), attribute_(attribute) {
  setObjectName("ContourDialog");
  setWindowTitle(Text(attribute, "String", 1250, "Contour"));
  // Options hold centimetres and the field shows millimetres: 0.5 appears as 5.
  distanceEdit = new QLineEdit(QString::number(start.distance * 10, 'g', 6), this);
  distanceEdit->setObjectName("distance");
  // The four radio buttons are created without a parent; Choice gives them to its row, which then
  // owns them.
  outwardButton = new QRadioButton(Text(attribute, "String", 1252, "Outward"));
  inwardButton = new QRadioButton(Text(attribute, "String", 1253, "Inward"));
  outwardButton->setObjectName("outward");
  inwardButton->setObjectName("inward");
  roundButton = new QRadioButton(Text(attribute, "String", 1254, "Round corners"));
  mitreButton = new QRadioButton(Text(attribute, "String", 1255, "Mitred corners"));
  roundButton->setObjectName("round");
  mitreButton->setObjectName("mitre");
  miterLimitEdit = new QLineEdit(QString::number(start.corners.miterLimit, 'g', 6), this);
  miterLimitEdit->setObjectName("miterLimit");
  keepOriginalBox = new QCheckBox(Text(attribute, "String", 1257, "Keep the original"), this);
  keepOriginalBox->setObjectName("keepOriginal");
  keepOriginalBox->setChecked(start.keepOriginal);

  auto* form = new QFormLayout(this);
  form->addRow(Text(attribute, "String", 1251, "Distance (mm)"), distanceEdit);
  form->addRow(Choice(this, outwardButton, inwardButton, start.inward));
  form->addRow(
      Choice(this, roundButton, mitreButton, start.corners.style == model::CornerStyle::Miter));
  form->addRow(Text(attribute, "String", 1256, "Miter limit"), miterLimitEdit);
  form->addRow(keepOriginalBox);
  form->addRow(MakeOkCancelButtons(*this, attribute, [this] { TryAccept(); }));
  // The limit only means something for mitred corners.
  miterLimitEdit->setEnabled(mitreButton->isChecked());
  connect(mitreButton, &QRadioButton::toggled, miterLimitEdit, &QLineEdit::setEnabled);
  showMessage = [this](const QString& message) {
    QMessageBox::warning(this, windowTitle(), message);
  };
}

// Both fields are checked before anything is stored, so a refusal leaves `options` as it was.
bool ContourDialog::TryAccept() {
  const double mm = import::AtoF(distanceEdit->text().trimmed().toStdString());
  // Written as a negated range so that NaN, which fails every comparison, is refused too. The
  // limit is in centimetres, hence the factor 10.
  if (!(mm > 0 && mm <= document::MaxContourDistance * 10)) {
    showMessage(
        Text(attribute_, "Messagebox", 1068, "The distance must be above 0 and at most 1000 mm."));
    distanceEdit->setFocus();
    return false;
  }
  const bool mitre = mitreButton->isChecked();
  const double limit = import::AtoF(miterLimitEdit->text().trimmed().toStdString());
  // The limit is checked for mitred corners only: text left in the disabled field must not block
  // round ones. Infinity would pass the lower bound, so it is tested separately.
  if (mitre && !(limit >= LeastMiterLimit && std::isfinite(limit))) {
    showMessage(Text(attribute_, "Messagebox", 1069, "The miter limit must be 2 or more."));
    miterLimitEdit->setFocus();
    return false;
  }
  // Back to centimetres: 5 mm is stored as 0.5.
  options.distance = mm / 10;
  options.inward = inwardButton->isChecked();
  options.corners.style = mitre ? model::CornerStyle::Miter : model::CornerStyle::Round;
  // With round corners the earlier limit stays in `options`, and a dialog started from them shows
  // it again.
  if (mitre) options.corners.miterLimit = limit;
  options.keepOriginal = keepOriginalBox->isChecked();
  // The base class must be named here: accept() is overridden to call TryAccept, so a plain call
  // would recurse without end.
  QDialog::accept();
  return true;
}

}  // namespace kerf::editor

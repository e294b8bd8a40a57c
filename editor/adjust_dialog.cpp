// The "Plotter Adjust" dialog; see adjust_dialog.h.
#include "editor/adjust_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/attribute.h"
#include "editor/dialog_buttons.h"
#include "editor/plot_dialog.h"
#include "language/language.h"
#include "model/notifier.h"
#include "output/plotter_adjust.h"

namespace kerf::editor {

// Builds a form with two pairs of edit fields, the requested size and the measured size, and turns
// their numbers into a stored plotter definition. Test and OK each read the fields afresh, so no
// parsed value is kept between them. OK enters through done(Accepted), which closes the dialog
// only if TryAccept succeeds. showMessage is preset to a modal box and is called without a check,
// so a replacement must be callable; runTest may stay empty.
CAdjustDlg::CAdjustDlg(const document::CAttribute& attribute, Notifier& notifier, QWidget* parent)
    : QDialog(parent), attribute_(attribute), notifier_(notifier) {
  setWindowTitle(Text(1000));
  // The edit pointers are taken by reference, so one lambda fills different members for each
  // group.
  auto sizeGroup = [this](int titleKey, QLineEdit*& length, QLineEdit*& width) {
    auto* group = new QGroupBox(Text(titleKey), this);
    auto* grid = new QGridLayout(group);
    length = new QLineEdit(group);
    width = new QLineEdit(group);
    grid->addWidget(new QLabel(Text(1002), group), 0, 0);
    grid->addWidget(length, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("cm"), group), 0, 2);
    grid->addWidget(new QLabel(Text(1003), group), 1, 0);
    grid->addWidget(width, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("cm"), group), 1, 2);
    return group;
  };
  auto* input = sizeGroup(1001, lengthEdit, widthEdit);
  auto* output = sizeGroup(1004, measuredLengthEdit, measuredWidthEdit);
  auto* buttons = MakeOkCancelButtons(*this, attribute_, [this] { done(Accepted); });
  testButton = buttons->addButton(Text(1005), QDialogButtonBox::ActionRole);
  connect(testButton, &QPushButton::clicked, this, [this] { Test(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(input);
  layout->addWidget(output);
  layout->addWidget(buttons);
  lengthEdit->setText(QStringLiteral("10.00"));
  widthEdit->setText(QStringLiteral("15.00"));
  showMessage = [this](const QString& message) {
    QMessageBox::information(this, windowTitle(), message);
  };
}

QString CAdjustDlg::Text(int key) const {
  return QString::fromStdString(language::LookUpText(attribute_, "AdjustDlg", key));
}

// The test is a negated "all in range", so a NaN is refused too. The preset 10.00 by 15.00 passes,
// while 0 or 1000000 in either field does not.
void CAdjustDlg::Test() {
  const double length = EditNumber(lengthEdit->text());
  const double width = EditNumber(widthEdit->text());
  // A rectangle of no size measures nothing; refuse it before anything is cut.
  if (!(length > 0.0 && width > 0.0 && length < 1e6 && width < 1e6)) {
    showMessage(Text(1010));
    return;
  }
  if (runTest) runTest(static_cast<float>(length), static_cast<float>(width));
}

bool CAdjustDlg::TryAccept() {
  const double length = EditNumber(lengthEdit->text());
  const double width = EditNumber(widthEdit->text());
  // Blank fields are caught on the text, before parsing, so each gets its own message instead of
  // the general one for unusable numbers.
  if (measuredLengthEdit->text().trimmed().isEmpty()) {
    showMessage(Text(1007));
    return false;
  }
  if (measuredWidthEdit->text().trimmed().isEmpty()) {
    showMessage(Text(1008));
    return false;
  }
  const auto definition = output::CalibratedDefinition(
      length, width, EditNumber(measuredLengthEdit->text()), EditNumber(measuredWidthEdit->text()));
  if (!definition) {
    showMessage(Text(1010));
    return false;
  }
  // Save reports its own failure; the dialog then stays open to let the user try again.
  if (!definition->Save(notifier_)) return false;
  showMessage(Text(1009));
  return true;
}

// TryAccept only reports success; the closing happens here. Any result other than Accepted skips
// it, so Cancel works with blank or bad fields.
void CAdjustDlg::done(int result) {
  if (result == Accepted && !TryAccept()) return;
  QDialog::done(result);
}

}  // namespace kerf::editor

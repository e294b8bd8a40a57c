// The About box; see about_dialog.h.
#include "shell/app/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "language/language.h"

namespace kerf::shell {

// Builds the whole box in its constructor from texts looked up in the current language. An empty
// lookup falls back: the caption to fixed English, the button to Qt's own OK label.
AboutDialog::AboutDialog(const document::CAttribute& attribute, QWidget* parent) : QDialog(parent) {
  const QString caption = QString::fromStdString(language::LookUpText(attribute, "AboutDlg", 1000));
  setWindowTitle(caption.isEmpty() ? QStringLiteral("About Velta Master") : caption);
  auto* layout = new QVBoxLayout(this);
  // The dialog is parent of the label and buttons, so it deletes them.
  layout->addWidget(new QLabel(QStringLiteral("Velta Master Version 2.0"), this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  const QString ok = QString::fromStdString(language::LookUpText(attribute, "Messagebox", 1000));
  if (!ok.isEmpty()) buttons->button(QDialogButtonBox::Ok)->setText(ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

}  // namespace kerf::shell

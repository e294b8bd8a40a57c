// Settings dialogs' OK and Cancel buttons; see dialog_buttons.h.
#include "editor/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "document/attribute.h"
#include "language/language.h"

namespace kerf::editor {

// Builds a standard Qt button box owned by the dialog, recaptions its two buttons and wires them:
// OK only runs the given callback and closes nothing itself, so that callback must end the dialog.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog, const document::CAttribute& attribute,
                                      std::function<void()> accept) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)
      ->setText(QString::fromStdString(language::LookUpText(attribute, "Messagebox", 1000)));
  buttons->button(QDialogButtonBox::Cancel)
      ->setText(QString::fromStdString(language::LookUpText(attribute, "Messagebox", 1001)));
  // The dialog is the connection's context, so a callback that captures it cannot run after it is
  // destroyed.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, std::move(accept));
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

}  // namespace kerf::editor

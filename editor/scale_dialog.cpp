// The scale factor dialog; see scale_dialog.h.
#include "editor/scale_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>

#include "document/attribute.h"
#include "editor/dialog_buttons.h"
#include "import/c_numbers.h"
#include "import/import_scale.h"
#include "language/language.h"
#include "settings/settings_store.h"

namespace kerf::editor {

// Asks for the import scale factor, offering the stored one with two decimals. TryAccept reads the
// edit, and either reports a bad value through showMessage and stays open, or stores the factor,
// publishes it in the factor member and closes the dialog as accepted. Until then factor holds the
// stored value. showMessage can be replaced but must not be empty, because TryAccept calls it
// unchecked.
ScaleDialog::ScaleDialog(const document::CAttribute& attribute, settings::SettingsStore& store,
                         QWidget* parent)
    : QDialog(parent), store_(store) {
  const QString title = QString::fromStdString(language::LookUpText(attribute, "PlotDlg", 1003));
  setWindowTitle(title);
  factor = store_.ImportScale().value.factor;
  factorEdit = new QLineEdit(QString::asprintf("%.2f", static_cast<double>(factor)), this);
  auto* form = new QFormLayout(this);
  form->addRow(title, factorEdit);
  form->addRow(MakeOkCancelButtons(*this, attribute, [this] { TryAccept(); }));
  showMessage = [this](const QString& message) {
    QMessageBox::warning(this, windowTitle(), message);
  };
}

bool ScaleDialog::TryAccept() {
  const double typed = import::AtoF(factorEdit->text().toStdString());
  if (!import::IsValidScale(typed)) {
    showMessage(QString::fromLatin1(import::InvalidScaleMessage));
    return false;
  }
  import::ImportScale stored;
  stored.factor = static_cast<float>(typed);
  store_.Store(stored);  // an unwritable folder only forgets the factor
  // Takes the value as narrowed to float, so the caller works with the same factor that was handed
  // to the store.
  factor = stored.factor;
  QDialog::accept();
  return true;
}

}  // namespace kerf::editor

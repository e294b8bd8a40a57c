// The "Current Line Setting" dialog; see line_setting_dialog.h.
#include "editor/line_setting_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>

#include "document/attribute.h"
#include "editor/dialog_buttons.h"
#include "editor/value_lists.h"
#include "language/language.h"
#include "settings/settings_store.h"

namespace kerf::editor {

// Edits the four line values of the shared attribute through the lists of LineSettingLists. The
// constructor adds the rows and fills them from the attribute; nothing is written back until
// accept runs, so Cancel leaves the attribute as it was. The attribute, store and notifier are
// held by reference and must outlive the dialog.
LineSettingDialog::LineSettingDialog(document::CAttribute& attribute,
                                     settings::SettingsStore& store, Notifier& notifier,
                                     QWidget* parent)
    : QDialog(parent), attribute_(attribute), store_(store), notifier_(notifier) {
  auto text = [&](int key) {
    return QString::fromStdString(language::LookUpText(attribute_, "LineDlg", key));
  };
  setWindowTitle(text(1034));
  auto* form = new QFormLayout(this);
  AddRows(*form, attribute_, this);
  form->addRow(MakeOkCancelButtons(*this, attribute_, [this] { accept(); }));
  Show(attribute_.lineType, attribute_.width, attribute_.color, attribute_.layer);
}

void LineSettingDialog::accept() {
  attribute_.lineType = typeList->Value();
  attribute_.width = widthList->Value();
  attribute_.color = colorList->Value();
  attribute_.layer = layerList->Value();
  // Comes after the four assignments, because the values to save are read from attribute_.
  settings::StoreAttribute(store_, attribute_, notifier_);
  QDialog::accept();
}

}  // namespace kerf::editor

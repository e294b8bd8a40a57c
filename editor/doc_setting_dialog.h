// "Doc setting": chooses one of the four named papers or a roll of the user's own size,
// its orientation and margins, and keeps the choice in "docset.esf" (and the roll in
// "custpaper.esf"). On OK the caller copies the chosen paper into the active document (or
// into a new one).
#pragma once

#include <functional>

#include <QDialog>

#include "document/custom_paper.h"
#include "document/doc_settings.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kerf {
class Notifier;
}
namespace kerf::document {
class CAttribute;
class CCutDoc;
}  // namespace kerf::document

namespace kerf::settings {
class SettingsStore;
}

namespace kerf::editor {

class DocSettingDialog : public QDialog {
 public:
  // Starts from the stored papers and stores the accepted ones in `store`.
  DocSettingDialog(const document::CAttribute& attribute, settings::SettingsStore& store,
                   QWidget* parent = nullptr);

  // Validates, stores the record and closes; false (dialog stays) on a bad size.
  bool TryAccept();
  const document::PageBlock& SelectedPaper() const {
    return current_ == CustomIndex ? custom_.page : settings_.SelectedPaper();
  }
  // The custom roll's place in the name list, after the four named papers.
  static constexpr int CustomIndex = static_cast<int>(document::DocSettings::PaperCount);
  // The OK of the document's page settings: the chosen paper becomes the document's page
  // (its origin mark follows) and the document counts as changed.
  void ApplyTo(document::CCutDoc& doc) const;
  const document::DocSettings& Settings() const { return settings_; }

  // Shows a refusal; a message box unless replaced (tests).
  std::function<void(const QString&)> showMessage;

  QComboBox* nameBox = nullptr;
  QLineEdit* widthEdit = nullptr;
  QLineEdit* heightEdit = nullptr;
  QRadioButton* portrait = nullptr;
  QRadioButton* landscape = nullptr;
  QLineEdit* upEdit = nullptr;
  QLineEdit* downEdit = nullptr;
  QLineEdit* leftEdit = nullptr;
  QLineEdit* rightEdit = nullptr;

  void done(int result) override;

 private:
  void ShowRecord(int index);
  document::PageBlock& Record(int index);

  const document::CAttribute& attribute_;
  document::DocSettings settings_;
  settings::SettingsStore& store_;
  document::CustomPaper custom_;
  bool customStored_ = false;  // a custom record exists, so choosing a named paper rewrites it
  int current_ = 1;            // the item shown: a named paper's index or CustomIndex
};

// Integer of an edit the way the dialogs read numbers: leading digits, 0 when none.
int EditInteger(const QString& text);

}  // namespace kerf::editor

// The "Doc setting" dialog; see doc_setting_dialog.h.
#include "editor/doc_setting_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "editor/dialog_buttons.h"
#include "language/language.h"
#include "settings/settings_store.h"

namespace kerf::editor {

// Edits working copies of the stored papers and the custom roll, and writes them back only when OK
// passes the size check. The name list picks the record that current_ points at, ShowRecord fills
// the edits from it, and TryAccept reads them back into it through EditInteger. Both the OK button
// and done(Accepted) lead to TryAccept, so no route to acceptance skips the check. ApplyTo belongs
// after acceptance, since typed numbers reach the record only then.
int EditInteger(const QString& text) {
  const QString t = text.trimmed();
  qsizetype end = 0;
  if (end < t.size() && (t[end] == '-' || t[end] == '+')) ++end;
  while (end < t.size() && t[end].isDigit() && end < 10) ++end;
  // A text with no leading digits, or a lone sign, fails to convert and gives 0; "12.7" gives 12
  // because the scan stops at the point.
  bool ok = false;
  const long long value = t.left(end).toLongLong(&ok);
  return ok ? static_cast<int>(value) : 0;
}

DocSettingDialog::DocSettingDialog(const document::CAttribute& attribute,
                                   settings::SettingsStore& store, QWidget* parent)
    : QDialog(parent), attribute_(attribute), settings_(store.Papers().value), store_(store) {
  auto text = [&](int key) {
    return QString::fromStdString(language::LookUpText(attribute_, "DocDlg", key));
  };
  setWindowTitle(text(1000));
  // A damaged roll record was said at start and is not used.
  custom_ = store.CustomPaper().value;
  // Remembered apart from the value, because TryAccept must also rewrite an existing roll record
  // when a named paper is chosen.
  customStored_ = store.CustomPaper().stored;

  auto* paper = new QGroupBox(text(1001), this);
  nameBox = new QComboBox(paper);
  widthEdit = new QLineEdit(paper);
  heightEdit = new QLineEdit(paper);
  auto* size = new QHBoxLayout;
  size->addWidget(widthEdit);
  size->addWidget(new QLabel(QStringLiteral("x"), paper));
  size->addWidget(heightEdit);
  size->addWidget(new QLabel(QStringLiteral("mm"), paper));
  auto* paperForm = new QFormLayout(paper);
  paperForm->addRow(text(1002), nameBox);
  paperForm->addRow(text(1003), size);

  auto* orient = new QGroupBox(text(1004), this);
  portrait = new QRadioButton(text(1005), orient);
  landscape = new QRadioButton(text(1006), orient);
  auto* orientLayout = new QHBoxLayout(orient);
  orientLayout->addWidget(portrait);
  orientLayout->addWidget(landscape);

  auto* margin = new QGroupBox(text(1007), this);
  upEdit = new QLineEdit(margin);
  downEdit = new QLineEdit(margin);
  leftEdit = new QLineEdit(margin);
  rightEdit = new QLineEdit(margin);
  auto* marginForm = new QFormLayout(margin);
  marginForm->addRow(text(1008), upEdit);
  marginForm->addRow(text(1009), downEdit);
  marginForm->addRow(text(1010), leftEdit);
  marginForm->addRow(text(1011), rightEdit);

  auto* buttons = MakeOkCancelButtons(*this, attribute_, [this] { TryAccept(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(paper);
  layout->addWidget(orient);
  layout->addWidget(margin);
  layout->addWidget(buttons);

  for (const document::PageBlock& record : settings_.papers) {
    nameBox->addItem(QString::fromStdString(record.PaperName()));
  }
  // The custom item has to come right after the named papers, as its position in the list must
  // equal CustomIndex.
  nameBox->addItem(text(1100));
  current_ = custom_.chosen ? CustomIndex : settings_.selected;
  nameBox->setCurrentIndex(current_);
  ShowRecord(current_);
  // Connected only after the list is filled and its item set: adding the first item already
  // changes the index, which would overwrite the stored selection with 0.
  connect(nameBox, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    current_ = index;
    // CustomIndex lies past the end of the papers, so choosing the roll leaves the last named
    // paper selected in the settings.
    if (index != CustomIndex) settings_.selected = index;
    ShowRecord(index);
  });
  showMessage = [this](const QString& message) {
    QMessageBox::warning(this, windowTitle(), message);
  };
}

// Gives a reference into the working copies, so writing through it changes what SelectedPaper
// returns. The index must be that of a named paper or CustomIndex; -1, an empty combo box's index,
// must be kept out by the caller.
document::PageBlock& DocSettingDialog::Record(int index) {
  return index == CustomIndex ? custom_.page : settings_.papers[static_cast<std::size_t>(index)];
}

// Replaces whatever is in the edits with the record's values, so numbers typed for one paper and
// not accepted are lost on switching to another.
void DocSettingDialog::ShowRecord(int index) {
  const document::PageBlock& r = Record(index);
  widthEdit->setEnabled(r.sizeLock == 0);
  heightEdit->setEnabled(r.sizeLock == 0);
  portrait->setChecked(r.orientation == 1);
  // A checked radio button in an exclusive group cannot be unchecked directly; checking landscape
  // is what clears portrait.
  landscape->setChecked(r.orientation != 1);
  widthEdit->setText(QString::number(r.width));
  heightEdit->setText(QString::number(r.height));
  upEdit->setText(QString::number(r.top));
  downEdit->setText(QString::number(r.bottom));
  leftEdit->setText(QString::number(r.left));
  rightEdit->setText(QString::number(r.right));
}

bool DocSettingDialog::TryAccept() {
  document::PageBlock& r = Record(current_);
  if (r.sizeLock == 0) {
    const int width = EditInteger(widthEdit->text());
    if (width < 1) {
      showMessage(QString::fromStdString(language::LookUpText(attribute_, "DocDlg", 1012)));
      return false;
    }
    // Height is checked before either number is stored, so a refusal leaves the record's size as
    // it was.
    const int height = EditInteger(heightEdit->text());
    if (height < 1) {
      showMessage(QString::fromStdString(language::LookUpText(attribute_, "DocDlg", 1013)));
      return false;
    }
    r.width = width;
    r.height = height;
  }
  r.orientation = portrait->isChecked() ? 1 : 0;
  // Margins have no refusal: an empty edit simply counts as 0.
  r.top = EditInteger(upEdit->text());
  r.bottom = EditInteger(downEdit->text());
  r.left = EditInteger(leftEdit->text());
  r.right = EditInteger(rightEdit->text());
  // A file that cannot be written still leaves the change to the document.
  store_.Store(settings_);
  // The custom record is written only once a roll has been chosen, so those who never
  // use one get no file of it.
  custom_.chosen = current_ == CustomIndex;
  // With a named paper chosen, an existing roll record is rewritten as not chosen, or the next
  // opening would start on the roll again. The flag stays true if such a rewrite fails, since the
  // earlier record still counts as existing.
  if (custom_.chosen || customStored_) customStored_ = store_.Store(custom_) || customStored_;
  // The base class is named because this class's own done(Accepted) calls TryAccept and would
  // recurse.
  QDialog::done(Accepted);
  return true;
}

void DocSettingDialog::ApplyTo(document::CCutDoc& doc) const {
  doc.SetPage(SelectedPaper());
  // The page is stored with the design, so closing must not lose it silently.
  doc.SetModifiedFlag(true);
}

// QDialog::accept() arrives here with Accepted; when TryAccept refuses, returning without the base
// call keeps the dialog open.
void DocSettingDialog::done(int result) {
  if (result == Accepted) {
    TryAccept();
    return;
  }
  QDialog::done(result);
}

}  // namespace kerf::editor

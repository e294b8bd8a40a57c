// The "Text" dialog; see text_dialog.h.
#include "editor/text_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "document/attribute.h"
#include "editor/dialog_buttons.h"
#include "editor/value_lists.h"
#include "import/c_numbers.h"
#include "language/language.h"
#include "lettering/gb2312.h"
#include "lettering/text_ele.h"
#include "settings/settings_store.h"

namespace kerf::editor {

namespace {

// Edits one TextSettings record, values_, through widgets. The constructor builds the widgets,
// connects them and hands the stored or default values to SetValues, which copies them into
// values_ and shows them. Changing the face or style runs ChosenFont again to restyle the sample,
// and accept reads the widgets back into values_ before the dialog closes. The record keeps text
// and face name as GB2312 bytes while the widgets hold Unicode, so both pass through FromGb on the
// way in and ToGb on the way out.
constexpr const char* RegularStyle = "Regular";
constexpr const char* BoldStyle = "Bold";
constexpr const char* ItalicStyle = "Italic";
constexpr const char* BoldItalicStyle = "Bold Italic";

QString FromGb(const std::string& bytes) {
  return QString::fromStdString(lettering::Gb2312ToUtf8(bytes));
}

std::string ToGb(const QString& text) {
  return lettering::Utf8ToGb2312(text.toStdString());
}

}  // namespace

QStringList StrokeFaceNames() {
  return {FromGb(std::string(lettering::FangSongFace)), FromGb(std::string(lettering::KaiFace))};
}

namespace {

// The stored text settings, else the defaults with the attribute defaults' colour and font.
lettering::TextSettings StartingLettering(const settings::SettingsStore& store,
                                          const document::CAttribute& attribute) {
  // A stored record is taken whole. Without one, only colour and font come from the attribute, and
  // the other fields keep the initial values of TextSettings.
  if (store.Text().stored) return store.Text().value;
  lettering::TextSettings start;
  start.color = attribute.color;
  start.font = attribute.font;
  return start;
}

}  // namespace

TextDialog::TextDialog(const document::CAttribute& attribute, const settings::SettingsStore& store,
                       QWidget* parent)
    : QDialog(parent) {
  // Holds the constructor's arguments by reference, so it may only be called while the constructor
  // runs.
  auto text = [&](int key) {
    return QString::fromStdString(language::LookUpText(attribute, "TextDlg", key));
  };
  setWindowTitle(text(1000));
  textEdit = new QLineEdit(this);
  faceList = new QComboBox(this);
  // The stroke faces go in first, so entry 0, the fallback in SetValues, is a stroke face.
  faceList->addItems(StrokeFaceNames());
  faceList->addItems(QFontDatabase::families());
  styleList = new QComboBox(this);
  // The record holds only weight and slant, so these four are the styles it can keep.
  styleList->addItems({RegularStyle, BoldStyle, ItalicStyle, BoldItalicStyle});

  auto* size = new QGroupBox(text(1002), this);
  ratioBox = new QCheckBox(text(1003), size);
  heightEdit = new QLineEdit(size);
  widthEdit = new QLineEdit(size);
  angleEdit = new QLineEdit(size);
  layerList = new CLayerCombo(attribute, size);
  auto* sizeGrid = new QGridLayout(size);
  sizeGrid->addWidget(ratioBox, 0, 0, 1, 3);
  sizeGrid->addWidget(new QLabel(text(1004), size), 1, 0);
  sizeGrid->addWidget(heightEdit, 1, 1);
  sizeGrid->addWidget(new QLabel(QStringLiteral("cm"), size), 1, 2);
  sizeGrid->addWidget(new QLabel(text(1005), size), 2, 0);
  sizeGrid->addWidget(widthEdit, 2, 1);
  sizeGrid->addWidget(new QLabel(QStringLiteral("cm"), size), 2, 2);
  sizeGrid->addWidget(new QLabel(text(1006), size), 3, 0);
  sizeGrid->addWidget(angleEdit, 3, 1);
  sizeGrid->addWidget(new QLabel(text(1007), size), 3, 2);
  sizeGrid->addWidget(new QLabel(text(1008), size), 4, 0);
  sizeGrid->addWidget(layerList, 4, 1);

  auto* result = new QGroupBox(text(1011), this);
  colorList = new CColorCombo(result);
  auto* resultForm = new QFormLayout(result);
  resultForm->addRow(text(1013), colorList);
  auto* show = new QGroupBox(text(1014), this);
  sample = new QLabel(QStringLiteral("AaBbYyZz"), show);
  sample->setMinimumHeight(48);
  (new QVBoxLayout(show))->addWidget(sample);

  auto* fontForm = new QFormLayout;
  fontForm->addRow(text(1001), textEdit);
  fontForm->addRow(text(1009), faceList);
  fontForm->addRow(text(1010), styleList);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fontForm);
  auto* groups = new QHBoxLayout;
  groups->addWidget(size);
  auto* right = new QVBoxLayout;
  right->addWidget(result);
  right->addWidget(show);
  groups->addLayout(right);
  layout->addLayout(groups);
  layout->addWidget(MakeOkCancelButtons(*this, attribute, [this] { accept(); }));

  connect(ratioBox, &QCheckBox::toggled, widthEdit,
          [this](bool on) { widthEdit->setEnabled(!on); });
  // Connected only after the lists are filled and sample exists, because UpdateSample uses both
  // lists and the label, and adding the first item to a list already changes its current text.
  connect(faceList, &QComboBox::currentTextChanged, this, [this] { UpdateSample(); });
  connect(styleList, &QComboBox::currentTextChanged, this, [this] { UpdateSample(); });

  SetValues(StartingLettering(store, attribute));
}

void TextDialog::SetValues(const lettering::TextSettings& values) {
  // Copied before any widget changes: setting a list below can run UpdateSample at once, and
  // ChosenFont starts from values_.font.
  values_ = values;
  textEdit->setText(FromGb(values.text));
  // The last text comes back selected, so typing replaces it and the arrow keys keep it.
  textEdit->selectAll();
  ratioBox->setChecked(values.ratio != 0);
  // Set directly as well, since toggled is not sent when the box already has the wanted state.
  widthEdit->setEnabled(values.ratio == 0);
  // Two decimals are all that survive OK, because accept parses this text again: a height of 1.256
  // is shown, and then stored, as 1.26.
  heightEdit->setText(QString::asprintf("%.2f", static_cast<double>(values.height)));
  widthEdit->setText(QString::asprintf("%.2f", static_cast<double>(values.width)));
  angleEdit->setText(QString::number(values.angle));
  layerList->SetValue(values.layer);
  colorList->SetValue(values.color);
  const QString face = FromGb(values.font.FaceName());
  // MatchFixedString ignores case, so a record with "arial" selects "Arial", and OK stores the
  // list's spelling.
  int index = faceList->findText(face, Qt::MatchFixedString);
  if (index < 0 && !face.isEmpty()) {
    // A face this desktop lacks stays selectable, so that OK keeps the record's face.
    faceList->addItem(face);
    index = faceList->count() - 1;
  }
  // The index is still negative only for an empty face name, which then selects the first entry.
  faceList->setCurrentIndex(index < 0 ? 0 : index);
  // Weights are reduced to two classes. ChosenFont writes 700 or 400, so after OK a weight of 600
  // becomes 700 and one of 500 becomes 400.
  const bool bold = values.font.lfWeight >= 600;
  const bool italic = values.font.lfItalic != 0;
  styleList->setCurrentText(bold ? (italic ? BoldItalicStyle : BoldStyle)
                                 : (italic ? ItalicStyle : RegularStyle));
  UpdateSample();
}

lettering::LogFont TextDialog::ChosenFont() const {
  // Starts from the record's font, so font fields without a widget pass through unchanged.
  lettering::LogFont font = values_.font;
  font.SetFaceName(ToGb(faceList->currentText()));
  const QString style = styleList->currentText();
  // The style names overlap on purpose: "Bold Italic" starts with "Bold" and contains "Italic", so
  // it gives weight 700 and slant 1. Renaming a style constant changes these tests too.
  font.lfWeight = style.startsWith(BoldStyle) ? 700 : 400;
  font.lfItalic = style.contains(ItalicStyle) ? 1 : 0;
  return font;
}

void TextDialog::UpdateSample() {
  const lettering::LogFont font = ChosenFont();
  // Takes the face straight from the list, without the trip through GB2312. Qt substitutes another
  // family when the desktop lacks this one.
  QFont shown(faceList->currentText(), 16);
  shown.setBold(font.lfWeight >= 600);
  shown.setItalic(font.lfItalic != 0);
  sample->setFont(shown);
}

// Fills values_ before QDialog::accept, so a caller that reads Values() when the dialog reports
// acceptance gets the new choice.
void TextDialog::accept() {
  values_.text = ToGb(textEdit->text());
  values_.font = ChosenFont();
  values_.ratio = ratioBox->isChecked() ? 1 : 0;
  values_.height = static_cast<float>(import::AtoF(heightEdit->text().toStdString()));
  // Read even while the ratio box has the field disabled, so the width shown is kept in the
  // record.
  values_.width = static_cast<float>(import::AtoF(widthEdit->text().toStdString()));
  values_.angle = import::AtoI(angleEdit->text().toStdString());
  values_.layer = layerList->Value();
  values_.color = colorList->Value();
  QDialog::accept();
}

}  // namespace kerf::editor

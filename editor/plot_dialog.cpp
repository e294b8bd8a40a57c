// The "Cutting" dialog; see plot_dialog.h.
#include "editor/plot_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "document/attribute.h"
#include "editor/dialog_buttons.h"
#include "language/language.h"
#include "model/notifier.h"
#include "output/cut_options_record.h"
#include "output/setting_ranges.h"
#include "platform/spooler.h"
#include "settings/settings_store.h"

namespace kerf::editor {

namespace {

// A stored value as shown: never fewer decimals than the dialog always had, and as many
// more as it takes for an untouched OK to store the very same float.
QString FactorShown(float value, int fewestDecimals = 2) {
  return QString::fromStdString(output::FactorText(value, fewestDecimals));
}
QString MillimetresShown(float cm) {
  // The settings hold centimetres and the fields show millimetres; a stored 0.5 appears as 5 mm.
  return QString::fromStdString(output::MillimetreText(cm, 1));
}

// The option fields are ours, so they take only a whole number: "abc" is refused rather
// than stored as 0.
std::optional<double> StrictNumber(const QLineEdit* edit) {
  bool ok = false;
  const double value = edit->text().trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

// Reads the number at the start of the text and ignores what follows: "12.5mm" gives 12.5, "1,5"
// gives 1 and "abc" gives 0. The main fields use this lenient reading, the option fields
// StrictNumber.
double EditNumber(const QString& text) {
  static const QRegularExpression number(
      QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
  const QRegularExpressionMatch match = number.match(text);
  if (!match.hasMatch()) return 0.0;
  bool ok = false;
  const double value = match.captured(0).trimmed().toDouble(&ok);
  return ok ? value : 0.0;
}

// Works on its own copies of the stored settings and options, and the store is const here, so
// nothing the user types reaches it from this dialog. The notifier serves only the listing of the
// cutters.
CPlotDlg::CPlotDlg(const document::CAttribute& attribute, const settings::SettingsStore& store,
                   Notifier& notifier, QWidget* parent)
    : QDialog(parent),
      attribute_(attribute),
      settings_(store.Plot().value),
      cutOptions_(store.CutOptions().value) {
  setWindowTitle(Text(1000));

  auto* plotter = new QGroupBox(Text(1001), this);
  printerBox = new QComboBox(plotter);
  printerBox->setEditable(true);
  portLine = new QLabel(Text(1002), plotter);
  auto* plotterLayout = new QVBoxLayout(plotter);
  plotterLayout->addWidget(printerBox);
  plotterLayout->addWidget(portLine);
  // A file in place of the cutter; not remembered, as each job names its own file.
  toFileBox = new QCheckBox(Text(1103), plotter);
  jobFileEdit = new QLineEdit(plotter);
  jobFileEdit->setEnabled(false);
  plotterLayout->addWidget(toFileBox);
  plotterLayout->addWidget(jobFileEdit);
  // Only one target can be edited at a time: the file name while the box is ticked, the printer
  // while it is not.
  connect(toFileBox, &QCheckBox::toggled, this, [this](bool on) {
    jobFileEdit->setEnabled(on);
    printerBox->setEnabled(!on);
  });

  // The edit comes in as a reference to a pointer, so each call sets the member that TryAccept
  // reads later.
  auto mmRow = [](QGridLayout* grid, int row, const QString& label, QLineEdit*& edit,
                  QWidget* parentBox, bool mm) {
    edit = new QLineEdit(parentBox);
    grid->addWidget(new QLabel(label, parentBox), row, 0);
    grid->addWidget(edit, row, 1);
    if (mm) grid->addWidget(new QLabel(QStringLiteral("mm"), parentBox), row, 2);
  };
  auto* scale = new QGroupBox(Text(1003), this);
  auto* scaleGrid = new QGridLayout(scale);
  mmRow(scaleGrid, 0, Text(1004), paperScaleEdit, scale, false);
  mmRow(scaleGrid, 1, Text(1005), knifeScaleEdit, scale, false);

  auto* origin = new QGroupBox(Text(1006), this);
  auto* originGrid = new QGridLayout(origin);
  mmRow(originGrid, 0, Text(1004), offsetPaperEdit, origin, true);
  mmRow(originGrid, 1, Text(1005), offsetKnifeEdit, origin, true);

  auto* scope = new QGroupBox(Text(1007), this);
  allButton = new QRadioButton(Text(1008), scope);
  selectedButton = new QRadioButton(Text(1009), scope);
  auto* scopeLayout = new QHBoxLayout(scope);
  scopeLayout->addWidget(allButton);
  scopeLayout->addWidget(selectedButton);

  auto* other = new QGroupBox(Text(1010), this);
  auto* otherGrid = new QGridLayout(other);
  mmRow(otherGrid, 0, Text(1011), knifeOffsetEdit, other, true);
  savedPaperBox = new QCheckBox(QStringLiteral("Saved Paper"), other);
  // Hidden, but still in use: it is loaded from savedPaper below and read back by TryAccept, so
  // the stored flag survives an OK.
  savedPaperBox->hide();

  // Must run before the layout is filled, as it also creates optionsToggle, which is placed just
  // above the group.
  QWidget* options = MakeOptionsGroup();

  // OK goes through done, where the values are checked before the dialog may close.
  auto* buttons = MakeOkCancelButtons(*this, attribute_, [this] { done(Accepted); });
  auto* layout = new QVBoxLayout(this);
  for (QWidget* w :
       {static_cast<QWidget*>(plotter), static_cast<QWidget*>(scale), static_cast<QWidget*>(origin),
        static_cast<QWidget*>(scope), static_cast<QWidget*>(other),
        static_cast<QWidget*>(optionsToggle), options, static_cast<QWidget*>(buttons)}) {
    layout->addWidget(w);
  }

  paperScaleEdit->setText(FactorShown(settings_.paperScale));
  knifeScaleEdit->setText(FactorShown(settings_.knifeScale));
  knifeOffsetEdit->setText(MillimetresShown(settings_.knifeOffset));
  offsetPaperEdit->setText(MillimetresShown(settings_.offsetPaper));
  offsetKnifeEdit->setText(MillimetresShown(settings_.offsetKnife));
  savedPaperBox->setChecked(settings_.savedPaper != 0);
  allButton->setChecked(settings_.allElements == 1);
  // Only the value 1 means all elements; any other stored value selects this button.
  selectedButton->setChecked(settings_.allElements != 1);

  // The three lists run in parallel: ShowPort uses a row of the printer box as an index into
  // ports_, so the names must be added in this order, without sorting or skipping.
  platform::ListCutters(names_, drivers_, ports_, notifier);
  const QString saved = QString::fromStdString(settings_.PrinterName());
  int match = -1;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const QString name = QString::fromStdString(names_[i]);
    printerBox->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), name);
    // Case is ignored in the comparison, and an empty saved name matches nothing.
    if (!saved.isEmpty() && name.compare(saved, Qt::CaseInsensitive) == 0) {
      match = static_cast<int>(i);
    }
  }
  // A saved printer that is no longer listed gives way to the first one. With no printers at all
  // match stays -1, and the box can still be typed into.
  if (match < 0 && !names_.empty()) match = 0;
  if (match >= 0) printerBox->setCurrentIndex(match);
  // Called directly, because the signal that updates the port line is connected only afterwards.
  ShowPort(match);
  // The port line follows the choice, so the user sees which device a queue drives.
  connect(printerBox, &QComboBox::currentIndexChanged, this,
          [this](int index) { ShowPort(index); });

  // The checks in TryAccept and AcceptOptions report each refusal through this function and then
  // return false.
  showMessage = [this](const QString& message) {
    QMessageBox::warning(this, windowTitle(), message);
  };
}

// Closed at first unless an option is on, so the dialog looks as it always did for those
// who never use them.
QWidget* CPlotDlg::MakeOptionsGroup() {
  optionsToggle = new QToolButton(this);
  optionsToggle->setText(QStringLiteral("Options"));
  optionsToggle->setCheckable(true);
  optionsToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  optionsToggle->setAutoRaise(true);
  auto* group = new QGroupBox(QStringLiteral("Options"), this);
  optionsGroup = group;
  auto* grid = new QGridLayout(group);
  // Fills only the field and its unit. The caller fills column 0, since some rows have a check box
  // there in place of a label.
  auto addEdit = [group, grid](int row, QLineEdit*& edit) {
    edit = new QLineEdit(group);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("mm"), group), row, 2);
  };
  weedBoxBox = new QCheckBox(QStringLiteral("Weed box, margin"), group);
  grid->addWidget(weedBoxBox, 0, 0);
  addEdit(0, weedMarginEdit);
  weedLinesBox = new QCheckBox(QStringLiteral("Weed lines"), group);
  grid->addWidget(weedLinesBox, 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("Overcut"), group), 2, 0);
  addEdit(2, overcutEdit);
  mirrorBox = new QCheckBox(QStringLiteral("Mirror"), group);
  grid->addWidget(mirrorBox, 3, 0);
  grid->addWidget(new QLabel(QStringLiteral("Panel width (0: none)"), group), 4, 0);
  addEdit(4, panelWidthEdit);
  grid->addWidget(new QLabel(QStringLiteral("Panel overlap"), group), 5, 0);
  addEdit(5, panelOverlapEdit);
  insideOutBox = new QCheckBox(QStringLiteral("Cut inside-out"), group);
  grid->addWidget(insideOutBox, 6, 0);
  auto addAmount = [group, grid](int row, const QString& label, const QString& unit,
                                 QLineEdit*& edit) {
    edit = new QLineEdit(group);
    grid->addWidget(new QLabel(label, group), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(unit, group), row, 2);
  };
  addAmount(7, Text(1101), QStringLiteral("cm/s"), speedEdit);
  addAmount(8, Text(1102), QStringLiteral("g"), forceEdit);

  weedBoxBox->setChecked(cutOptions_.weedBox);
  weedMarginEdit->setText(MillimetresShown(cutOptions_.weedMargin));
  weedLinesBox->setChecked(cutOptions_.weedLines);
  overcutEdit->setText(MillimetresShown(cutOptions_.overcut));
  mirrorBox->setChecked(cutOptions_.mirror);
  panelWidthEdit->setText(MillimetresShown(cutOptions_.panels.width));
  panelOverlapEdit->setText(MillimetresShown(cutOptions_.panels.overlap));
  // The tick stands for InsideOut alone; an unticked box is read back as AsDrawn.
  insideOutBox->setChecked(cutOptions_.order == output::CutOrder::InsideOut);
  speedEdit->setText(FactorShown(cutOptions_.speed, 0));
  forceEdit->setText(FactorShown(cutOptions_.force, 0));

  auto show = [this](bool open) {
    optionsGroup->setVisible(open);
    optionsToggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
  };
  connect(optionsToggle, &QToolButton::toggled, this, show);
  optionsToggle->setChecked(cutOptions_.AnyOn());
  // The direct call is needed because setChecked(false) on a button that is already unchecked
  // sends no signal; without it the group would start open and the arrow unset.
  show(cutOptions_.AnyOn());
  return group;
}

// Reads all six numbers, builds a new set of options and has it checked as a whole; cutOptions_ is
// replaced only when both steps pass. A number is required even where its option is off, so an
// empty weed margin is refused with the weed box unticked.
bool CPlotDlg::AcceptOptions() {
  const std::optional<double> margin = StrictNumber(weedMarginEdit);
  const std::optional<double> overcut = StrictNumber(overcutEdit);
  const std::optional<double> width = StrictNumber(panelWidthEdit);
  const std::optional<double> overlap = StrictNumber(panelOverlapEdit);
  const std::optional<double> speed = StrictNumber(speedEdit);
  const std::optional<double> force = StrictNumber(forceEdit);
  if (!margin || !overcut || !width || !overlap || !speed || !force) {
    // Opens the group, so that the user can see the fields the message is about.
    optionsToggle->setChecked(true);
    showMessage(Text(1100));
    return false;
  }
  output::CutOptions accepted;
  accepted.weedBox = weedBoxBox->isChecked();
  accepted.weedMargin = output::CmFromMm(*margin);
  accepted.weedLines = weedLinesBox->isChecked();
  accepted.overcut = output::CmFromMm(*overcut);
  accepted.mirror = mirrorBox->isChecked();
  accepted.panels = {output::CmFromMm(*width), output::CmFromMm(*overlap)};
  accepted.order =
      insideOutBox->isChecked() ? output::CutOrder::InsideOut : output::CutOrder::AsDrawn;
  accepted.speed = static_cast<float>(*speed);
  accepted.force = static_cast<float>(*force);
  const std::string message = output::CheckCutOptions(accepted);
  // An empty message means the options are accepted; otherwise it is the text to show.
  if (!message.empty()) {
    optionsToggle->setChecked(true);
    showMessage(QString::fromStdString(message));
    return false;
  }
  cutOptions_ = accepted;
  return true;
}

QString CPlotDlg::Text(int key) const {
  return QString::fromStdString(language::LookUpText(attribute_, "PlotDlg", key));
}

void CPlotDlg::ShowPort(int index) {
  // The index is -1 when nothing is chosen. It can also lie past the end of ports_, since an
  // editable box can add a typed name as a new row that has no port.
  if (index < 0 || static_cast<std::size_t>(index) >= ports_.size()) {
    portLine->setText(Text(1002));
    return;
  }
  portLine->setText(
      QStringLiteral("%1: %2").arg(Text(1002), QString::fromStdString(ports_[index])));
}

// Checks the main values, then the options, then the file name, and stops at the first refusal
// with one message. The main values collect in a local copy, and settings_ and jobFile_ are set
// only after the last check.
bool CPlotDlg::TryAccept() {
  output::PlotSettings accepted = settings_;
  // Taken from the text and not from the chosen row, so a typed name that is not in the list
  // counts too.
  accepted.SetPrinterName(printerBox->currentText().toStdString());
  // The values are matched by position: paper scale, knife scale, knife offset, paper origin,
  // knife origin. A swap would still compile, as all five are doubles.
  const output::TypedPlotValues typed{
      EditNumber(paperScaleEdit->text()), EditNumber(knifeScaleEdit->text()),
      EditNumber(knifeOffsetEdit->text()), EditNumber(offsetPaperEdit->text()),
      EditNumber(offsetKnifeEdit->text())};
  const output::PlotValueFault fault = output::CheckPlotValues(typed);
  if (fault != output::PlotValueFault::None) {
    // The offsets' messages are the language file's; the scales' are fixed texts.
    if (fault == output::PlotValueFault::KnifeOffset) {
      showMessage(Text(1012));
    } else if (fault == output::PlotValueFault::OriginOffset) {
      showMessage(Text(1013));
    } else {
      showMessage(QString::fromStdString(output::PlotValueMessage(fault)));
    }
    return false;
  }
  // Comes after the fault check, so only values that passed it are copied into the settings.
  output::ApplyPlotValues(typed, accepted);
  accepted.savedPaper = savedPaperBox->isChecked() ? 1 : 0;
  accepted.allElements = allButton->isChecked() ? 1 : 0;
  if (!AcceptOptions()) return false;
  const QString file = jobFileEdit->text().trimmed();
  // The name is trimmed first, so one made only of spaces counts as missing.
  if (toFileBox->isChecked() && file.isEmpty()) {
    showMessage(Text(1104));
    return false;
  }
  // Empty when the box is off, so a name left in the disabled field is not taken as the target.
  jobFile_ = toFileBox->isChecked() ? file.toStdString() : std::string();
  settings_ = accepted;
  return true;
}

// QDialog sends both OK and Cancel through done, so this one place guards the closing. A refused
// OK returns early and leaves the dialog open with what was typed; Cancel and Escape bring another
// result and skip the checks.
void CPlotDlg::done(int result) {
  if (result == Accepted && !TryAccept()) return;
  QDialog::done(result);
}

}  // namespace kerf::editor

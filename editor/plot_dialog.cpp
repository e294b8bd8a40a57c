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

#include "document/attribute.h"
#include "editor/dialog_buttons.h"
#include "language/language.h"
#include "model/notifier.h"
#include "output/cut_options_record.h"
#include "platform/spooler.h"

namespace kerf::editor {

namespace {

constexpr char PaperScaleMessage[] = "Invalidate scale on paper aspect";
constexpr char KnifeScaleMessage[] = "Invalidate scale on pen aspect";

QString Format(float value, double factor, int decimals) {
  return QString::number(value * factor, 'f', decimals);
}

// The field as the dialog's member takes it: a 32-bit float.
float EditFloat(const QLineEdit* edit) {
  return static_cast<float>(EditNumber(edit->text()));
}

bool InRange(float value, float low, float high) {
  return value >= low && value <= high;
}

}  // namespace

double EditNumber(const QString& text) {
  static const QRegularExpression number(
      QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
  const QRegularExpressionMatch match = number.match(text);
  if (!match.hasMatch()) return 0.0;
  bool ok = false;
  const double value = match.captured(0).trimmed().toDouble(&ok);
  return ok ? value : 0.0;
}

CPlotDlg::CPlotDlg(const document::CAttribute& attribute, Notifier& notifier, QWidget* parent)
    : QDialog(parent), attribute_(attribute) {
  settings_.Load(notifier);
  cutOptions_ = output::LoadCutOptions(notifier);
  setWindowTitle(Text(1000));

  auto* plotter = new QGroupBox(Text(1001), this);
  printerBox = new QComboBox(plotter);
  printerBox->setEditable(true);
  portLine = new QLabel(Text(1002), plotter);
  auto* plotterLayout = new QVBoxLayout(plotter);
  plotterLayout->addWidget(printerBox);
  plotterLayout->addWidget(portLine);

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
  savedPaperBox->hide();

  QWidget* options = MakeOptionsGroup();

  auto* buttons = MakeOkCancelButtons(*this, attribute_, [this] { done(Accepted); });
  auto* layout = new QVBoxLayout(this);
  for (QWidget* w :
       {static_cast<QWidget*>(plotter), static_cast<QWidget*>(scale), static_cast<QWidget*>(origin),
        static_cast<QWidget*>(scope), static_cast<QWidget*>(other),
        static_cast<QWidget*>(optionsToggle), options, static_cast<QWidget*>(buttons)}) {
    layout->addWidget(w);
  }

  paperScaleEdit->setText(Format(settings_.paperScale, 1.0, 2));
  knifeScaleEdit->setText(Format(settings_.knifeScale, 1.0, 2));
  knifeOffsetEdit->setText(Format(settings_.knifeOffset, 10.0, 1));
  offsetPaperEdit->setText(Format(settings_.offsetPaper, 10.0, 1));
  offsetKnifeEdit->setText(Format(settings_.offsetKnife, 10.0, 1));
  savedPaperBox->setChecked(settings_.savedPaper != 0);
  allButton->setChecked(settings_.allElements == 1);
  selectedButton->setChecked(settings_.allElements != 1);

  platform::ListCutters(names_, drivers_, ports_, notifier);
  const QString saved = QString::fromStdString(settings_.PrinterName());
  int match = -1;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const QString name = QString::fromStdString(names_[i]);
    printerBox->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), name);
    if (!saved.isEmpty() && name.compare(saved, Qt::CaseInsensitive) == 0) {
      match = static_cast<int>(i);
    }
  }
  if (match < 0 && !names_.empty()) match = 0;
  if (match >= 0) printerBox->setCurrentIndex(match);
  ShowPort(match);
  // The port line follows the choice, so the user sees which device a queue drives.
  connect(printerBox, &QComboBox::currentIndexChanged, this,
          [this](int index) { ShowPort(index); });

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

  weedBoxBox->setChecked(cutOptions_.weedBox);
  weedMarginEdit->setText(Format(cutOptions_.weedMargin, 10.0, 1));
  weedLinesBox->setChecked(cutOptions_.weedLines);
  overcutEdit->setText(Format(cutOptions_.overcut, 10.0, 1));
  mirrorBox->setChecked(cutOptions_.mirror);
  panelWidthEdit->setText(Format(cutOptions_.panels.width, 10.0, 1));
  panelOverlapEdit->setText(Format(cutOptions_.panels.overlap, 10.0, 1));
  insideOutBox->setChecked(cutOptions_.order == output::CutOrder::InsideOut);

  auto show = [this](bool open) {
    optionsGroup->setVisible(open);
    optionsToggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
  };
  connect(optionsToggle, &QToolButton::toggled, this, show);
  optionsToggle->setChecked(cutOptions_.AnyOn());
  show(cutOptions_.AnyOn());
  return group;
}

bool CPlotDlg::AcceptOptions() {
  output::CutOptions accepted;
  accepted.weedBox = weedBoxBox->isChecked();
  accepted.weedMargin = EditFloat(weedMarginEdit) * 0.1f;
  accepted.weedLines = weedLinesBox->isChecked();
  accepted.overcut = EditFloat(overcutEdit) * 0.1f;
  accepted.mirror = mirrorBox->isChecked();
  accepted.panels = {EditFloat(panelWidthEdit) * 0.1f, EditFloat(panelOverlapEdit) * 0.1f};
  accepted.order =
      insideOutBox->isChecked() ? output::CutOrder::InsideOut : output::CutOrder::AsDrawn;
  const std::string message = output::CheckCutOptions(accepted);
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
  if (index < 0 || static_cast<std::size_t>(index) >= ports_.size()) {
    portLine->setText(Text(1002));
    return;
  }
  portLine->setText(
      QStringLiteral("%1: %2").arg(Text(1002), QString::fromStdString(ports_[index])));
}

bool CPlotDlg::TryAccept() {
  output::PlotSettings accepted = settings_;
  accepted.SetPrinterName(printerBox->currentText().toStdString());
  accepted.paperScale = EditFloat(paperScaleEdit);
  if (!InRange(accepted.paperScale, 0.0001f, 10000.0f)) {
    showMessage(QString::fromLatin1(PaperScaleMessage));
    return false;
  }
  accepted.knifeScale = EditFloat(knifeScaleEdit);
  if (!InRange(accepted.knifeScale, 0.0001f, 10000.0f)) {
    showMessage(QString::fromLatin1(KnifeScaleMessage));
    return false;
  }
  accepted.savedPaper = savedPaperBox->isChecked() ? 1 : 0;
  accepted.allElements = allButton->isChecked() ? 1 : 0;
  // Millimetres on screen, centimetres stored; the product is taken in float, as kerfcut's
  // options are, so that the same typed value cuts the same job.
  const float knifeMm = EditFloat(knifeOffsetEdit);
  if (!InRange(knifeMm, 0.0f, 1.0f)) {
    showMessage(Text(1012));
    return false;
  }
  accepted.knifeOffset = knifeMm * 0.1f;
  const float paperMm = EditFloat(offsetPaperEdit);
  const float knifeOrientMm = EditFloat(offsetKnifeEdit);
  for (float mm : {paperMm, knifeOrientMm}) {
    if (!InRange(mm, -5.0f, 5.0f)) {
      showMessage(Text(1013));
      return false;
    }
  }
  accepted.offsetPaper = paperMm * 0.1f;
  accepted.offsetKnife = knifeOrientMm * 0.1f;
  if (!AcceptOptions()) return false;
  settings_ = accepted;
  return true;
}

void CPlotDlg::done(int result) {
  if (result == Accepted && !TryAccept()) return;
  QDialog::done(result);
}

}  // namespace kerf::editor

// The weeding check's commands; see weeding_commands.h.
#include "shell/app/weeding_commands.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <string>

#include "document/cut_doc.h"
#include "document/weeding_settings.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/dialog_buttons.h"
#include "import/c_numbers.h"
#include "language/language.h"
#include "model/notifier.h"
#include "settings/settings_store.h"

namespace kerf::shell {

namespace {

// Looks for parts of the cut design narrower than a stored minimum width and reports them in the
// status line or as a question before plotting. Widths stay in the stored unit, a tenth of the
// dialog's millimetre figure, and are multiplied by 10 only for display. OnWeedingCheck switches
// the active view's overlay, OnWeedingSetting stores a new width and hands it to the views already
// showing the check, and WeedingAllowsPlot runs an overlay of its own. Captions come from Text,
// which uses the English wording when the language lookup gives an empty string.
QString Text(const CommandContext& c, const char* section, int key, const char* english) {
  const std::string text = language::LookUpText(c.app.Attribute(), section, key);
  return QString::fromStdString(text.empty() ? english : text);
}

const document::CWeedingSettings& StoredSettings(CommandContext& c) {
  return c.app.Settings().Weeding().value;
}

// "N parts narrower than X mm", or why the check could not be made.
QString Finding(const CommandContext& c, const editor::ThinPartsOverlay& overlay,
                const std::optional<std::vector<output::ThinPart>>& parts) {
  // No value means the check could not be made; an empty list is a real result and reads as 0
  // parts.
  if (!parts)
    return Text(c, "Messagebox", 1075,
                "The design's coordinates are out of range: no weeding check");
  // Four significant digits keep float noise out of the message: a width of 0.05 is shown as 0.5
  // mm.
  return Text(c, "Messagebox", 1072, "%1 parts narrower than %2 mm")
      .arg(parts->size())
      .arg(overlay.MinWidth() * 10, 0, 'g', 4);
}

// The setting's dialog: the minimum width in mm and the question before plotting.
class WeedingDialog : public QDialog {
 public:
  // Edits a copy of the settings, so Cancel leaves the stored ones as they were; the caller reads
  // `settings` after exec() returns Accepted.
  WeedingDialog(CommandContext& c, const document::CWeedingSettings& start)
      : QDialog(&c.ui.Window()), settings(start), context_(c) {
    setObjectName("WeedingDialog");
    setWindowTitle(Text(c, "String", 1264, "Weeding Check"));
    width_ = new QLineEdit(QString::number(start.minWidth * 10.0, 'g', 6), this);
    width_->setObjectName("minWidth");
    ask_ = new QCheckBox(
        Text(c, "String", 1263, "Ask before plotting a design with narrower parts"), this);
    ask_->setObjectName("askBeforePlot");
    ask_->setChecked(start.askBeforePlot != 0);
    auto* form = new QFormLayout(this);
    form->addRow(Text(c, "String", 1262, "Minimum width (mm)"), width_);
    form->addRow(ask_);
    form->addRow(editor::MakeOkCancelButtons(*this, c.app.Attribute(), [this] { accept(); }));
  }

  void accept() override {
    const double mm = import::AtoF(width_->text().trimmed().toStdString());
    // ValidWidth takes the stored unit, so 1000 mm is tested as 100. A refused width returns
    // before QDialog::accept(), which keeps the dialog open with the typed text.
    if (!document::CWeedingSettings::ValidWidth(mm / 10)) {
      QMessageBox::warning(this, windowTitle(),
                           Text(context_, "Messagebox", 1074,
                                "The minimum width must be above 0 and at most 1000 mm."));
      width_->setFocus();
      return;
    }
    settings.minWidth = static_cast<float>(mm / 10);
    settings.askBeforePlot = ask_->isChecked() ? 1 : 0;
    QDialog::accept();
  }

  document::CWeedingSettings settings;

 private:
  CommandContext& context_;
  QLineEdit* width_ = nullptr;
  QCheckBox* ask_ = nullptr;
};

}  // namespace

bool WeedingCheckShown(const CommandContext& c) {
  // `active` is tested first, so View() is not asked for when no design is active.
  return c.active && c.View().ThinParts().Shown();
}

void OnWeedingCheck(CommandContext& c) {
  editor::CCutView& view = c.View();
  if (view.ThinParts().Shown()) {
    // A width of 0 switches the overlay off.
    view.ShowThinParts(0);
    return;
  }
  view.ShowThinParts(StoredSettings(c).minWidth);
  c.ui.StatusLine().showMessage(
      Finding(c, view.ThinParts(), view.ThinParts().Parts(c.Doc().Pattern())));
}

void OnWeedingSetting(CommandContext& c) {
  WeedingDialog dialog(c, StoredSettings(c));
  if (dialog.exec() != QDialog::Accepted) return;
  // An unwritable folder only forgets the setting: the windows still take the new width.
  c.app.Settings().Store(dialog.settings);
  // Every window showing the check shows it at the new width.
  for (editor::CActionFrame* frame : c.ui.Frames()) {
    if (frame->View().ThinParts().Shown()) frame->View().ShowThinParts(dialog.settings.minWidth);
  }
}

bool WeedingAllowsPlot(CommandContext& c) {
  // A copy, as the question and the check must use one and the same width.
  const document::CWeedingSettings settings = StoredSettings(c);
  if (!settings.askBeforePlot) return true;
  editor::ThinPartsOverlay check;
  check.Show(settings.minWidth);
  const auto& parts = check.Parts(c.Doc().Pattern());
  // Only a check that was made and found nothing passes silently; one that could not be made also
  // leads to the question.
  if (parts && parts->empty()) return true;
  const QString question =
      Finding(c, check, parts) + QStringLiteral("\n") + Text(c, "Messagebox", 1073, "Plot anyway?");
  // No is the default button, so pressing Enter at once does not start the plot.
  return QMessageBox::question(&c.ui.Window(), Text(c, "PlotDlg", 1000, "Cutting"), question,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace kerf::shell

// "Cutting": the cutter chosen from the spooler's cutter queues, the two scales, the scope,
// the knife offset and the origin offsets. Shared by Plot, Plot Setup, the preview's first
// run and the adjust test. It stores nothing itself: its caller writes the accepted
// settings once the step they serve has succeeded, so a failure leaves the file as it was.
// The sign-making options sit in a collapsible "Options" group, stored in a record of
// their own ("cutopts.esf") because the layout of "pltset.esf" is fixed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "output/cut_options.h"
#include "output/plot_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace kerf {
class Notifier;
}
namespace kerf::document {
class CAttribute;
}

namespace kerf::settings {
class SettingsStore;
}

namespace kerf::editor {

class CPlotDlg : public QDialog {
 public:
  // Starts from the stored settings (the defaults without a file) and lists the cutters the
  // spooler knows now, so a queue added or removed meanwhile shows at the next opening.
  CPlotDlg(const document::CAttribute& attribute, const settings::SettingsStore& store,
           Notifier& notifier, QWidget* parent = nullptr);

  // Checks every field in the dialog's order; the first one out of range shows its message
  // and keeps the dialog open (false). Otherwise Settings() holds the accepted values.
  bool TryAccept();
  const output::PlotSettings& Settings() const { return settings_; }
  const output::CutOptions& CutOptions() const { return cutOptions_; }
  std::function<void(const QString&)> showMessage;

  QComboBox* printerBox = nullptr;
  QLabel* portLine = nullptr;
  QLineEdit* paperScaleEdit = nullptr;
  QLineEdit* knifeScaleEdit = nullptr;
  QCheckBox* savedPaperBox = nullptr;  // kept hidden: only the preview reads the flag
  QRadioButton* allButton = nullptr;
  QRadioButton* selectedButton = nullptr;
  QLineEdit* knifeOffsetEdit = nullptr;
  QLineEdit* offsetPaperEdit = nullptr;
  QLineEdit* offsetKnifeEdit = nullptr;

  QToolButton* optionsToggle = nullptr;  // shows and hides the group below
  QWidget* optionsGroup = nullptr;
  QCheckBox* weedBoxBox = nullptr;
  QLineEdit* weedMarginEdit = nullptr;  // mm
  QCheckBox* weedLinesBox = nullptr;
  QLineEdit* overcutEdit = nullptr;  // mm, 0 is off
  QCheckBox* mirrorBox = nullptr;
  QLineEdit* panelWidthEdit = nullptr;  // mm, 0 is no panels
  QLineEdit* panelOverlapEdit = nullptr;
  QCheckBox* insideOutBox = nullptr;
  QLineEdit* speedEdit = nullptr;  // cm/s, 0 is the cutter's own
  QLineEdit* forceEdit = nullptr;  // g, 0 is the cutter's own

  // A job file in place of a cutter: the same bytes `kerfcut plot` writes.
  QCheckBox* toFileBox = nullptr;
  QLineEdit* jobFileEdit = nullptr;
  // The job file chosen, empty when the job goes to the cutter.
  std::string JobFile() const { return jobFile_; }

  void done(int result) override;

 private:
  void ShowPort(int index);
  QWidget* MakeOptionsGroup();
  bool AcceptOptions();
  QString Text(int key) const;

  const document::CAttribute& attribute_;
  output::PlotSettings settings_;
  output::CutOptions cutOptions_;
  std::string jobFile_;
  std::vector<std::string> names_, drivers_, ports_;
};

// The number a dialog edit starts with, as the C library's atof reads it whatever the
// locale ("1.5mm" is 1.5); 0 when it starts with none.
double EditNumber(const QString& text);

}  // namespace kerf::editor

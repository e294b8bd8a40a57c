// Select Source's dialog; see scanner_dialog.h.
#include "shell/app/scanner_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerf::shell {

// Builds a dialog that pairs a device list with a box of the current device's paper sources. Each
// change of row runs ShowSourcesOfCurrent, which asks that device through scanner_, refills the
// box and decides whether OK can be pressed; Choice then reads both widgets. List rows and
// devices_ share one order, so a row number indexes the vector directly. scanner_ is a reference,
// so the scanner source must outlive the dialog.
CScannerSelectDialog::CScannerSelectDialog(const platform::CScannerSource& scanner,
                                           std::vector<platform::ScannerDevice> devices,
                                           const platform::ScannerChoice& preset, QWidget* parent)
    : QDialog(parent), scanner_(scanner), devices_(std::move(devices)) {
  setWindowTitle(QStringLiteral("Select Source"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      devices_.empty() ? QStringLiteral("No scanner was found.") : QStringLiteral("Sources:"),
      this));
  list_ = new QListWidget(this);
  for (const platform::ScannerDevice& device : devices_) {
    list_->addItem(QString::fromStdString(device.Label()));
  }
  layout->addWidget(list_);
  auto* form = new QFormLayout;
  sources_ = new QComboBox(this);
  sourceLabel_ = new QLabel(QStringLiteral("Paper source:"), this);
  form->addRow(sourceLabel_, sources_);
  layout->addLayout(form);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons_);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowSourcesOfCurrent({}); });
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  const auto presetAt = std::find_if(devices_.begin(), devices_.end(),
                                     [&](const auto& d) { return d.name == preset.device; });
  const int row = presetAt == devices_.end() ? 0 : static_cast<int>(presetAt - devices_.begin());
  if (!devices_.empty()) {
    // Signals are blocked so that the handler above does not run without a preference; the call
    // below then asks the device once, with the remembered source.
    list_->blockSignals(true);
    list_->setCurrentRow(row);
    list_->blockSignals(false);
  }
  // The remembered source counts only together with its own device; after a fallback to row 0 the
  // device's current source is used.
  ShowSourcesOfCurrent(presetAt == devices_.end() ? std::string() : preset.source);
}

// Asking a device for its sources opens it, so this happens for the picked device only.
void CScannerSelectDialog::ShowSourcesOfCurrent(const std::string& preferred) {
  sources_->clear();
  const int row = list_->currentRow();
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(row >= 0);
  std::string current;
  const std::vector<std::string> sources =
      row >= 0 ? scanner_.SourcesOf(devices_[static_cast<std::size_t>(row)].name, &current)
               : std::vector<std::string>{};
  for (const std::string& source : sources) sources_->addItem(QString::fromStdString(source));
  const QString wanted = QString::fromStdString(preferred.empty() ? current : preferred);
  // When the wanted source is not offered, findText gives -1 and the box stays on its first entry.
  if (const int at = sources_->findText(wanted); at >= 0) sources_->setCurrentIndex(at);
  sources_->setVisible(!sources.empty());
  sourceLabel_->setVisible(!sources.empty());
}

// A device without sources leaves the box empty, so the choice then carries the device name and an
// empty source.
platform::ScannerChoice CScannerSelectDialog::Choice() const {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(devices_.size())) return {};
  return {devices_[static_cast<std::size_t>(row)].name, sources_->currentText().toStdString()};
}

}  // namespace kerf::shell

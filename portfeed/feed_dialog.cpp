// The dialog's layout and its three actions. The device list comes from the spooler once, when
// the dialog opens; the default printer is preselected when it is in the list.
#include "portfeed/feed_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "portfeed/about_dialog.h"
#include "portfeed/app_icon.h"
#include "portfeed/spooler_client.h"

namespace kerf::portfeed {

FeedDialog::FeedDialog(QWidget* parent)
    : QDialog(parent),
      devices_(new QComboBox(this)),
      path_(new QLineEdit(this)),
      browse_(new QPushButton(QStringLiteral("Browse"), this)),
      print_(new QPushButton(QStringLiteral("Print"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)),
      about_(new QAction(QStringLiteral("&About portfeed..."), this)),
      chooseFile_([](QWidget* owner) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(),
                                            QStringLiteral("All Files (*)"));
      }) {
  setWindowTitle(QStringLiteral("portfeed"));
  setWindowIcon(MakeAppIcon());

  devices_->setEditable(true);
  // Typed text is never added: the list holds only what the spooler offered.
  devices_->setInsertPolicy(QComboBox::NoInsert);
  path_->setReadOnly(true);
  print_->setDefault(true);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Device List"), this), 0, 0);
  grid->addWidget(devices_, 0, 1);
  grid->addWidget(browse_, 1, 0);
  grid->addWidget(path_, 1, 1);
  grid->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(print_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  resize(420, sizeHint().height());

  // The window menu of a desktop dialog is not ours to extend, so the about item lives in the
  // dialog's context menu.
  addAction(about_);
  setContextMenuPolicy(Qt::ActionsContextMenu);

  connect(browse_, &QPushButton::clicked, this, &FeedDialog::browse);
  connect(print_, &QPushButton::clicked, this, &FeedDialog::print);
  connect(cancel_, &QPushButton::clicked, this, &FeedDialog::reject);
  connect(about_, &QAction::triggered, this, &FeedDialog::showAbout);

  fillDevices();
}

void FeedDialog::fillDevices() {
  std::vector<std::string> names = BuildDeviceList(FetchQueues());
  SortForDisplay(names);
  for (const std::string& name : names) devices_->addItem(QString::fromStdString(name));
  if (devices_->count() == 0) {
    devices_->setCurrentIndex(-1);
    return;
  }
  devices_->setCurrentIndex(0);
  const QString defaultName = QString::fromStdString(DefaultPrinter());
  if (defaultName.isEmpty()) return;
  const int found = devices_->findText(defaultName, Qt::MatchStartsWith);
  if (found >= 0) devices_->setCurrentIndex(found);
}

// Text typed into the combo's field is not a device; only an item of the list is.
QString FeedDialog::selectedDevice() const {
  const int index = devices_->currentIndex();
  if (index < 0 || devices_->currentText() != devices_->itemText(index)) return QString();
  return devices_->itemText(index);
}

void FeedDialog::browse() {
  const QString chosen = chooseFile_(this);
  if (!chosen.isEmpty()) path_->setText(chosen);
}

void FeedDialog::print() {
  const QString device = selectedDevice();
  const QString path = path_->text();
  if (device.isEmpty() || path.isEmpty()) return;
  // The outcome is deliberately not shown: portfeed reports nothing but a start-up failure.
  SendFile(device.toStdString(), QFile::encodeName(path).toStdString());
}

void FeedDialog::showAbout() {
  AboutDialog about(this);
  about.exec();
}

}  // namespace kerf::portfeed

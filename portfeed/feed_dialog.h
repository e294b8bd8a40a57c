// portfeed's one window: pick a locally attached printer and a file, and send the file to it
// raw as often as "Print" is pressed. Failures are silent; the dialog stays usable.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kerf::portfeed {

class FeedDialog : public QDialog {
  Q_OBJECT

 public:
  // Asks the user for a file; an empty result means the choice was cancelled.
  using FileChooser = std::function<QString(QWidget* parent)>;

  explicit FeedDialog(QWidget* parent = nullptr);

  void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

  QComboBox* deviceBox() const { return devices_; }
  QLineEdit* pathEdit() const { return path_; }
  QPushButton* browseButton() const { return browse_; }
  QPushButton* printButton() const { return print_; }
  QPushButton* cancelButton() const { return cancel_; }
  QAction* aboutAction() const { return about_; }

 private:
  void fillDevices();
  QString selectedDevice() const;
  void browse();
  void print();
  void showAbout();

  QComboBox* devices_;
  QLineEdit* path_;
  QPushButton* browse_;
  QPushButton* print_;
  QPushButton* cancel_;
  QAction* about_;
  FileChooser chooseFile_;
};

}  // namespace kerf::portfeed

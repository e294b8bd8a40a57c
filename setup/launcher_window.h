// CLauncherWindow: setup's one window, a fixed picture with three clickable labels: the
// first starts the installation of the main program's package, the second copies the
// sample documents into the installed program's data folder, the third closes. The label
// under the pointer turns red. A right click offers the About box.
#pragma once

#include <array>
#include <functional>

#include <QDialog>
#include <QPixmap>
#include <QRect>

class QUrl;

namespace kerf::setup {

enum class HotSpot { None = -1, Install = 0, Samples = 1, Exit = 2 };

class CLauncherWindow : public QDialog {
 public:
  explicit CLauncherWindow(QWidget* parent = nullptr);

  QRect HotRect(HotSpot spot) const { return hot_[static_cast<std::size_t>(spot)]; }
  HotSpot SpotAt(QPoint point) const;
  HotSpot Hovered() const { return hovered_; }
  // The colour a label is painted in now.
  QColor LabelColour(HotSpot spot) const;
  // A left click at `point` in client pixels, as the mouse gives it.
  void ClickAt(QPoint point);
  void ShowAbout();

  // Where the launcher looks for the package and the samples: its own folder.
  QString launcherFolder;
  // What leaves the program, replaced by tests: a message box, the desktop's opening of
  // a file (the package installer for a ".deb").
  std::function<void(const QString&)> showMessage;
  std::function<void(const QUrl&)> openUrl;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void SetHovered(HotSpot spot);
  void InstallProgram();
  void InstallSamples();

  QPixmap background_;
  std::array<QRect, 3> hot_;
  HotSpot hovered_ = HotSpot::None;
};

}  // namespace kerf::setup

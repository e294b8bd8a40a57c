// setup's window; see launcher_window.h.
#include "setup/launcher_window.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include "setup/launcher_actions.h"
#include "setup/launcher_art.h"

namespace kerf::setup {

namespace {

const QColor LinkColour(63, 79, 127);
const QColor HoverColour(255, 0, 0);

// One line of text on the background: x and y in window pixels, height as the font's pixel size.
struct PaintedText {
  const char* text;
  int x;
  int y;
  int height;
  bool heavy;
  bool underlined;
};

// In painting order: the white title lines, the three labels, the description lines.
constexpr PaintedText Titles[] = {
    {"Halden(R)", 21, 14, 16, true, false},
    {"VELTA Master 2.0 SetUp", 21, 31, 28, true, false},
};
// The order is shared with HotSpot and hot_: paintEvent turns the index into a HotSpot to pick the
// colour, and SpotAt does the same with hot_. Reordering one means reordering all three.
constexpr PaintedText Labels[] = {
    {"VELTA Master 2.0", 99, 107, 12, true, true},
    {"VELTA Samples", 99, 177, 12, true, true},
    {"Exit", 440, 260, 12, true, true},
};
constexpr PaintedText Descriptions[] = {
    {"Install VELTA Master 2.0. Import DXF, PLT, BMP file or draw and output", 99, 119, 12, false,
     false},
    {"graphics with it", 99, 131, 12, false, false},
    {"Install VELTA Master 2.0 Sample Documents", 99, 189, 12, false, false},
};

void DrawText(QPainter& painter, const PaintedText& text, const QColor& colour) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(text.height);
  font.setWeight(text.heavy ? QFont::Black : QFont::Normal);
  font.setUnderline(text.underlined);
  painter.setFont(font);
  painter.setPen(colour);
  // The position is the text cell's top-left corner. The face that stands in for
  // "MS Sans Serif" may run wider; a line that would leave the fixed window is narrowed.
  const QString line = QString::fromUtf8(text.text);
  const double room = BackgroundWidth - 6 - text.x;
  const double width = QFontMetrics(font).horizontalAdvance(line);
  // The shift and the narrowing belong to this line alone; without save and restore they would add
  // up over the following ones.
  painter.save();
  painter.translate(text.x, text.y);
  if (width > room) painter.scale(room / width, 1.0);
  // The rectangle is measured before scaling, so it takes the full text width even when that
  // exceeds the room.
  painter.drawText(QRect(0, 0, static_cast<int>(std::max(width, room)) + 4, text.height * 2),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line);
  painter.restore();
}

}  // namespace

CLauncherWindow::CLauncherWindow(QWidget* parent) : QDialog(parent), background_(MakeBackground()) {
  setWindowTitle(QStringLiteral("Setup"));
  setWindowIcon(MakeLauncherIcon());
  setFixedSize(BackgroundWidth, BackgroundHeight);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Without tracking, Qt sends move events only while a button is held, and the labels would not
  // light up under a resting hand.
  setMouseTracking(true);
  launcherFolder = QCoreApplication::applicationDirPath();
  // Read after setFixedSize, so the client area is already 492 wide and the first two spots run
  // from x = 24 up to 491 + 1 - 24 = 468.
  const QRect client = rect();
  hot_[0] = QRect(QPoint(client.left() + 24, 107), QPoint(client.right() + 1 - 24, 155));
  hot_[1] = QRect(QPoint(client.left() + 24, 177), QPoint(client.right() + 1 - 24, 225));
  // The Exit label's cell at (440, 260), widened by 6 pixels at the sides and 4 above and below.
  hot_[2] = QRect(QPoint(440 - 6, 260 - 4), QPoint(464 + 6, 272 + 4));
}

// Rectangles include their top and left edges, not their bottom and right ones.
HotSpot CLauncherWindow::SpotAt(QPoint point) const {
  for (int i = 0; i < 3; ++i) {
    const QRect& r = hot_[static_cast<std::size_t>(i)];
    // Tested by hand because QRect::contains would also accept the right and bottom edges: with
    // the first spot, y = 154 is inside and y = 155 is not.
    if (point.x() >= r.left() && point.x() < r.right() && point.y() >= r.top() &&
        point.y() < r.bottom()) {
      return static_cast<HotSpot>(i);
    }
  }
  return HotSpot::None;
}

QColor CLauncherWindow::LabelColour(HotSpot spot) const {
  return spot == hovered_ && spot != HotSpot::None ? HoverColour : LinkColour;
}

void CLauncherWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, background_);
  for (const PaintedText& text : Titles) DrawText(painter, text, Qt::white);
  for (int i = 0; i < 3; ++i) DrawText(painter, Labels[i], LabelColour(static_cast<HotSpot>(i)));
  for (const PaintedText& text : Descriptions) DrawText(painter, text, LinkColour);
}

void CLauncherWindow::SetHovered(HotSpot spot) {
  // Mouse moves arrive in a stream; only a change of spot is worth a new cursor and a repaint.
  if (spot == hovered_) return;
  hovered_ = spot;
  if (spot == HotSpot::None)
    unsetCursor();
  else
    setCursor(Qt::PointingHandCursor);
  update();
}

void CLauncherWindow::mouseMoveEvent(QMouseEvent* event) {
  SetHovered(SpotAt(event->position().toPoint()));
  QDialog::mouseMoveEvent(event);
}

void CLauncherWindow::leaveEvent(QEvent* event) {
  // No move event follows once the pointer is outside, so the highlight has to be cleared here.
  SetHovered(HotSpot::None);
  QDialog::leaveEvent(event);
}

void CLauncherWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ClickAt(event->position().toPoint());
  QDialog::mousePressEvent(event);
}

void CLauncherWindow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(QStringLiteral("&About Setup..."), this, &CLauncherWindow::ShowAbout);
  menu.exec(event->globalPos());
}

void CLauncherWindow::ClickAt(QPoint point) {
  // The folder is where both the package and the samples are looked for; while it is empty a click
  // does nothing, whichever spot it hits.
  if (launcherFolder.isEmpty()) return;
  switch (SpotAt(point)) {
    case HotSpot::Install:
      InstallProgram();
      break;
    case HotSpot::Samples:
      InstallSamples();
      break;
    case HotSpot::Exit:
      // Ends the dialog with the Rejected result.
      reject();
      break;
    case HotSpot::None:
      break;
  }
}

// The desktop opens the package with its installer; a missing package or an installer
// that does not start says nothing, as the desktop decides what to show.
void CLauncherWindow::InstallProgram() {
  const QString package = FindInstallerPackage(launcherFolder);
  if (package.isEmpty()) return;
  const QUrl url = QUrl::fromLocalFile(package);
  // A callback set in openUrl takes the place of the desktop call, so the action can run without
  // opening anything.
  if (openUrl)
    openUrl(url);
  else
    QDesktopServices::openUrl(url);
}

void CLauncherWindow::InstallSamples() {
  // Tells the outcome through showMessage when that is set, else in a modal box that waits for OK.
  const auto tell = [this](const QString& text) {
    if (showMessage)
      showMessage(text);
    else
      QMessageBox::information(this, windowTitle(), text, QMessageBox::Ok);
  };
  // Finding the data folder only proves that the program is installed; the samples themselves come
  // from the launcher's own "Sample" folder.
  const QString installed = FindInstalledDataFolder(launcherFolder);
  if (installed.isEmpty()) {
    tell(QStringLiteral("Install VELTA Master 2.0 firstly, Please"));
    return;
  }
  // The installed data folder is root's and already holds the package's samples; the
  // copy goes where the user may write, and the program's Sample dialog looks there first.
  const QString user = UserFolder();
  const QString target = user + QStringLiteral("/Sample");
  // The order matters: with no user folder the target would be "/Sample" at the root, so that is
  // ruled out before mkpath creates anything. mkpath also makes missing parents and succeeds on an
  // existing folder, so a repeated install goes through and replaces the files.
  const bool copied = !user.isEmpty() && QDir().mkpath(target) &&
                      CopySampleFolder(launcherFolder + QStringLiteral("/Sample"), target);
  tell(copied ? QStringLiteral("Successed to install sample file")
              : QStringLiteral("Failed to install sample file"));
}

void CLauncherWindow::ShowAbout() {
  // Lives on the stack, since exec returns only when it is closed; the widgets and layouts made
  // with new belong to it and go with it.
  QDialog about(this);
  about.setWindowTitle(QStringLiteral("About Setup"));
  auto* layout = new QVBoxLayout(&about);
  auto* row = new QHBoxLayout;
  auto* icon = new QLabel(&about);
  icon->setPixmap(windowIcon().pixmap(32, 32));
  row->addWidget(icon);
  row->addWidget(new QLabel(QStringLiteral("Setup Version 1.0"), &about));
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
  layout->addWidget(buttons);
  about.exec();
}

}  // namespace kerf::setup

// The launcher's pictures; see launcher_art.h.
#include "setup/launcher_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kerf::setup {

namespace {

// A letter weeded out of a sheet of vinyl, as the cutter leaves it.
void DrawCutLetter(QPainter& painter, const QRectF& sheet, const QColor& vinyl) {
  painter.setPen(QPen(QColor(32, 64, 112), sheet.width() / 24));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(sheet, sheet.width() / 16, sheet.width() / 16);
  QPainterPath letter;
  const auto at = [&](double x, double y) {
    return QPointF(sheet.left() + x * sheet.width(), sheet.top() + y * sheet.height());
  };
  letter.moveTo(at(0.25, 0.8));
  letter.lineTo(at(0.5, 0.18));
  letter.lineTo(at(0.75, 0.8));
  letter.moveTo(at(0.35, 0.6));
  letter.lineTo(at(0.65, 0.6));
  painter.setPen(QPen(vinyl, sheet.width() / 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(letter);
}

}  // namespace

QPixmap MakeBackground() {
  QPixmap picture(BackgroundWidth, BackgroundHeight);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // A dark title band for the white title lines, a light body for the links.
  QLinearGradient band(0, 0, BackgroundWidth, 0);
  band.setColorAt(0, QColor(24, 48, 96));
  band.setColorAt(1, QColor(70, 110, 170));
  painter.fillRect(0, 0, BackgroundWidth, 78, band);
  QLinearGradient body(0, 78, 0, BackgroundHeight);
  body.setColorAt(0, QColor(236, 240, 248));
  body.setColorAt(1, QColor(206, 216, 234));
  painter.fillRect(0, 78, BackgroundWidth, BackgroundHeight - 78, body);
  painter.fillRect(0, 76, BackgroundWidth, 3, QColor(192, 48, 32));
  // Two cut sheets beside the install and sample entries.
  DrawCutLetter(painter, QRectF(36, 104, 44, 52), QColor(192, 48, 32));
  DrawCutLetter(painter, QRectF(36, 174, 44, 52), QColor(32, 120, 64));
  // The knife's path across the title band.
  QPainterPath cut;
  cut.moveTo(300, 70);
  cut.cubicTo(350, 10, 420, 60, 480, 12);
  painter.setPen(QPen(QColor(255, 255, 255, 90), 2, Qt::DashLine));
  painter.drawPath(cut);
  return picture;
}

QIcon MakeLauncherIcon() {
  QIcon icon;
  for (int size : {16, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawCutLetter(painter, QRectF(size * 0.14, size * 0.06, size * 0.72, size * 0.86),
                  QColor(192, 48, 32));
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace kerf::setup

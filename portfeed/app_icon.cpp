// A small sheet with a knife line and an arrow into it, at the two sizes a window uses.
#include "portfeed/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kerf::portfeed {
namespace {

QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 32.0, size / 32.0);
  painter.setPen(QPen(QColor(40, 40, 40), 1.5));
  painter.setBrush(QColor(250, 250, 245));
  painter.drawRect(QRectF(6, 4, 20, 24));
  painter.setPen(QPen(QColor(200, 30, 30), 2, Qt::DashLine));
  painter.drawLine(QPointF(10, 16), QPointF(22, 16));
  QPainterPath arrow;
  arrow.moveTo(16, 6);
  arrow.lineTo(16, 12);
  painter.setPen(QPen(QColor(30, 90, 200), 2.5));
  painter.drawPath(arrow);
  painter.setBrush(QColor(30, 90, 200));
  painter.drawPolygon(QPolygonF({QPointF(12, 11), QPointF(20, 11), QPointF(16, 15)}));
  return pixmap;
}

}  // namespace

QIcon MakeAppIcon() {
  QIcon icon;
  icon.addPixmap(DrawIcon(16));
  icon.addPixmap(DrawIcon(32));
  return icon;
}

}  // namespace kerf::portfeed

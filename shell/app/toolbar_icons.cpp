// Drawn toolbar icons; see toolbar_icons.h.
#include "shell/app/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kerf::shell {

namespace {

// Paints toolbar pictures as vector strokes on a 24 by 24 grid. ToolbarIcon prepares a transparent
// pixmap and a painter for each pixel ratio and hands the painter to Draw, which picks the strokes
// for one picture and uses small helpers for shapes that several pictures share. All coordinates
// are logical units, so the same numbers serve both resolutions. Draw's result tells ToolbarIcon
// whether there is a picture at all.
void Magnifier(QPainter& p, const char* sign) {
  p.drawEllipse(QPointF(10, 10), 6, 6);
  p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
  p.drawLine(QPointF(7, 10), QPointF(13, 10));
  if (sign[0] == '+') p.drawLine(QPointF(10, 7), QPointF(10, 13));
}

// The sheet's upper right corner is cut from (15, 3) to (19, 7). The brush is cleared again at the
// end so that shapes drawn over the page, such as Preview's circle, stay outlines.
void Page(QPainter& p) {
  QPolygonF sheet;
  sheet << QPointF(5, 3) << QPointF(15, 3) << QPointF(19, 7) << QPointF(19, 21) << QPointF(5, 21);
  p.setBrush(Qt::white);
  p.drawPolygon(sheet);
  p.setBrush(Qt::NoBrush);
}

// The two branches mirror each other about x = 12: each x becomes 24 - x, so 19 turns into 5 and 6
// into 18. A change to one needs the mirrored change in the other.
void Arrow(QPainter& p, bool back) {
  QPainterPath path;
  if (back) {
    path.moveTo(19, 17);
    path.cubicTo(19, 8, 10, 6, 6, 11);
    p.drawPath(path);
    p.drawLine(QPointF(6, 11), QPointF(5, 6));
    p.drawLine(QPointF(6, 11), QPointF(11, 11));
  } else {
    path.moveTo(5, 17);
    path.cubicTo(5, 8, 14, 6, 18, 11);
    p.drawPath(path);
    p.drawLine(QPointF(18, 11), QPointF(19, 6));
    p.drawLine(QPointF(18, 11), QPointF(13, 11));
  }
}

// Returns false when there is nothing to draw. Cases may change the pen, brush or font without
// restoring them, because the caller makes a new painter for each pixmap.
bool Draw(QPainter& p, ToolbarPicture picture) {
  switch (picture) {
    case ToolbarPicture::NewPage:
      Page(p);
      return true;
    case ToolbarPicture::Open:
      p.drawRect(QRectF(3, 7, 16, 12));
      p.drawLine(QPointF(3, 7), QPointF(8, 4));
      p.drawLine(QPointF(8, 4), QPointF(12, 7));
      return true;
    case ToolbarPicture::Save:
      p.drawRect(QRectF(4, 4, 16, 16));
      p.drawRect(QRectF(8, 4, 8, 6));
      p.drawRect(QRectF(7, 13, 10, 7));
      return true;
    case ToolbarPicture::Undo:
      Arrow(p, true);
      return true;
    case ToolbarPicture::Redo:
      Arrow(p, false);
      return true;
    case ToolbarPicture::Cut:
      p.drawEllipse(QPointF(8, 18), 3, 3);
      p.drawEllipse(QPointF(16, 18), 3, 3);
      p.drawLine(QPointF(9.5, 15.5), QPointF(16, 4));
      p.drawLine(QPointF(14.5, 15.5), QPointF(8, 4));
      return true;
    case ToolbarPicture::Copy:
      p.drawRect(QRectF(4, 4, 11, 13));
      // The white fill lets the front sheet hide the part of the back sheet it overlaps, x 9 to 15
      // and y 8 to 17.
      p.setBrush(Qt::white);
      p.drawRect(QRectF(9, 8, 11, 13));
      return true;
    case ToolbarPicture::Paste:
      p.drawRect(QRectF(5, 5, 14, 16));
      p.drawRect(QRectF(9, 3, 6, 4));
      return true;
    case ToolbarPicture::Fit:
      p.drawRect(QRectF(4, 4, 16, 16));
      p.drawRect(QRectF(8, 8, 8, 8));
      return true;
    case ToolbarPicture::ZoomIn:
      Magnifier(p, "+");
      return true;
    case ToolbarPicture::ZoomOut:
      Magnifier(p, "-");
      return true;
    case ToolbarPicture::ZoomWindow:
      p.setPen(QPen(p.pen().color(), 1.5, Qt::DashLine));
      p.drawRect(QRectF(4, 4, 16, 16));
      return true;
    case ToolbarPicture::Preview:
      Page(p);
      p.drawEllipse(QPointF(12, 13), 4, 4);
      return true;
    case ToolbarPicture::Plot:
      p.drawLine(QPointF(12, 3), QPointF(12, 15));
      p.drawLine(QPointF(8, 11), QPointF(12, 17));
      p.drawLine(QPointF(16, 11), QPointF(12, 17));
      p.drawLine(QPointF(4, 21), QPointF(20, 21));
      return true;
    case ToolbarPicture::Help: {
      QFont f = p.font();
      // The size is in logical units like the coordinates, so 18 becomes 36 device pixels at ratio
      // 2.
      f.setPixelSize(18);
      f.setBold(true);
      p.setFont(f);
      p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
      return true;
    }
    case ToolbarPicture::Select: {
      const QPointF arrow[] = {{6, 3},     {6, 19},    {10, 15.5}, {13, 21},
                               {15.5, 20}, {12.5, 14}, {18, 14}};
      p.drawPolygon(arrow, 7);
      return true;
    }
    case ToolbarPicture::Line:
      p.drawLine(QPointF(4, 20), QPointF(20, 4));
      return true;
    case ToolbarPicture::Polyline: {
      const QPointF pts[] = {{3, 19}, {8, 6}, {14, 16}, {21, 5}};
      p.drawPolyline(pts, 4);
      return true;
    }
    case ToolbarPicture::Spline: {
      QPainterPath path;
      path.moveTo(3, 18);
      // The first control point pulls the curve up and the second pulls it down, which gives the S
      // shape between the end points.
      path.cubicTo(8, 0, 16, 24, 21, 6);
      p.drawPath(path);
      return true;
    }
    case ToolbarPicture::Rectangle:
      p.drawRect(QRectF(4, 6, 16, 12));
      return true;
    case ToolbarPicture::Arc:
      // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock: 180 *
      // 16 draws the upper half, from (20, 14) over (12, 6) to (4, 14).
      p.drawArc(QRectF(4, 6, 16, 16), 0, 180 * 16);
      return true;
    case ToolbarPicture::Circle:
      p.drawEllipse(QPointF(12, 12), 8, 8);
      p.drawLine(QPointF(12, 12), QPointF(20, 12));
      return true;
    case ToolbarPicture::Ellipse:
      p.drawEllipse(QPointF(12, 12), 9, 5.5);
      return true;
    case ToolbarPicture::Text: {
      QFont f = p.font();
      f.setPixelSize(19);
      f.setBold(true);
      p.setFont(f);
      p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
      return true;
    }
    case ToolbarPicture::Weld: {
      // Two overlapping circles cut as one outline: no line inside the overlap.
      QPainterPath left, right;
      // With radius 6 and centres 6 apart, the circles span x 3 to 15 and 9 to 21 and overlap
      // between 9 and 15.
      left.addEllipse(QPointF(9, 12), 6, 6);
      right.addEllipse(QPointF(15, 12), 6, 6);
      p.drawPath(left.united(right));
      return true;
    }
    case ToolbarPicture::None:
      return false;
  }
  return false;
}

}  // namespace

QIcon ToolbarIcon(ToolbarPicture picture) {
  QIcon icon;
  for (qreal ratio : {1.0, 2.0}) {
    QPixmap pixmap(static_cast<int>(24 * ratio), static_cast<int>(24 * ratio));
    // Set before the painter is opened, so that it maps the 24-unit grid onto the whole pixmap: 48
    // pixels at ratio 2.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x40, 0x70), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without a picture the result is a null icon, not one holding a blank pixmap.
    if (!Draw(p, picture)) return {};
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace kerf::shell

// The QPainter drawing context: thin pens and node marks keep their size in
// device-independent pixels at any device pixel ratio, wide pens follow the zoom, and
// inverted drawing undoes itself.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "editor/qt_draw_context.h"
#include "editor/tests/qt_app.h"
#include "model/poly_ele.h"

namespace kerf::editor {
namespace {

// 20 x 20 cm onto 200 x 200 device-independent pixels: 10 pixels per cm.
struct Canvas {
  explicit Canvas(qreal ratio)
      : image(static_cast<int>(200 * ratio), static_cast<int>(200 * ratio), QImage::Format_RGB32) {
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    mapping.FitAll(DeviceRect{0, 0, 200, 200}, FRect{0, 0, 20, 20});
  }
  // Dark pixels in one physical column.
  int DarkInColumn(int x) const {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
  }
  int BlueInRow(int y) const {
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
    return n;
  }
  QImage image;
  ViewMapping mapping;
};

void DrawLine(Canvas& canvas, float widthPoints, bool selected) {
  model::CPolyEle poly;
  poly.points = {{2, 10}, {18, 10}};
  poly.width = widthPoints;
  poly.selected = selected;
  QPainter painter(&canvas.image);
  QtDrawContext context(canvas.mapping);
  context.SetPainter(&painter);
  poly.Draw(context);
}

TEST(QtDrawContext, ThinPensAndNodeMarksKeepTheirSizeInDeviceIndependentPixels) {
  testing::App();
  for (qreal ratio : {1.0, 2.0}) {
    Canvas canvas(ratio);
    DrawLine(canvas, 0.1f, false);
    EXPECT_EQ(canvas.DarkInColumn(static_cast<int>(100 * ratio)), static_cast<int>(ratio))
        << "ratio " << ratio;

    Canvas marked(ratio);
    DrawLine(marked, 0.1f, true);
    // A node mark is 4 pixels each side of the node, filled blue inside its outline.
    const int blue = marked.BlueInRow(static_cast<int>(100 * ratio));
    EXPECT_GE(blue, static_cast<int>(6 * ratio)) << "ratio " << ratio;
    EXPECT_LE(blue, static_cast<int>(2 * 9 * ratio)) << "ratio " << ratio;
  }
}

TEST(QtDrawContext, WidePensFollowTheZoom) {
  testing::App();
  Canvas canvas(1.0);
  // 28.35 pt is 1 cm: ten pixels at this zoom.
  DrawLine(canvas, 28.35f, false);
  EXPECT_NEAR(canvas.DarkInColumn(100), 10, 1);
}

TEST(QtDrawContext, InvertedDrawingTwiceRestoresThePicture) {
  testing::App();
  Canvas canvas(1.0);
  DrawLine(canvas, 5.0f, false);
  const QImage before = canvas.image.copy();
  QPainter painter(&canvas.image);
  QtDrawContext context(canvas.mapping);
  context.SetPainter(&painter);
  context.SetInverted(true);
  context.SetPen(model::Pen{model::PenSolid, 1, 0});
  const model::LPoint band[] = {{10000, 10000}, {150000, 150000}, {150000, 10000}};
  context.Polyline(band);
  EXPECT_NE(canvas.image, before);
  context.Polyline(band);
  painter.end();
  EXPECT_EQ(canvas.image, before);
}

}  // namespace
}  // namespace kerf::editor

// Mapping, grid and snapping arithmetic of the view, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editor/grid.h"
#include "editor/view_mapping.h"

namespace kerf::editor {
namespace {

TEST(ViewMapping, FitStretchesTheShortSideAndMapsBothWays) {
  ViewMapping m;
  // A 24 x 32.7 cm area into a 1000 x 500 client: the width grows to keep the aspect.
  m.FitAll(DeviceRect{0, 0, 1000, 500}, FRect{-1.5f, -1.5f, 22.5f, 31.2f});
  EXPECT_NEAR(Height(m.Visible()), 32.7, 1e-4);
  EXPECT_NEAR(Width(m.Visible()), 65.4, 1e-3);
  EXPECT_NEAR((m.Visible().minX + m.Visible().maxX) / 2, 10.5, 1e-4);
  EXPECT_EQ(m.Full(), m.Visible());
  EXPECT_EQ(m.Canvas(), (DeviceRect{0, 0, 1000, 500}));

  const FPoint world = m.DeviceToWorld(QPointF(250, 100));
  const QPoint back = m.WorldToDevice(world);
  EXPECT_NEAR(back.x(), 250, 1);
  EXPECT_NEAR(back.y(), 100, 1);
  // y grows upwards in the world, downwards on the device.
  EXPECT_GT(m.DeviceToWorld(QPointF(0, 0)).y, m.DeviceToWorld(QPointF(0, 499)).y);
  EXPECT_NEAR(m.PixelsToWorld(1000), Width(m.Visible()), 1e-4);
  EXPECT_EQ(m.WorldToPixels(Width(m.Visible()) / 2), 500);
}

TEST(ViewMapping, ShowRectGrowsTheCanvasAndPlacesTheScrollBars) {
  ViewMapping m;
  m.FitAll(DeviceRect{0, 0, 400, 400}, FRect{0, 0, 40, 40});
  m.ShowRect(DeviceRect{0, 0, 400, 400}, FRect{10, 20, 20, 30});  // a quarter of each side
  EXPECT_EQ(m.Canvas(), (DeviceRect{0, 0, 1600, 1600}));
  EXPECT_EQ(m.HorizontalPosition(), 400);  // 10 cm of 40 along 1600 pixels
  EXPECT_EQ(m.VerticalPosition(), 400);    // 40 - 30 from the top
  EXPECT_EQ(m.Full(), (FRect{0, 0, 40, 40}));
}

TEST(Grid, PositionsStartAtTheWholeCentimetreBelowAndRefuseBadIntervals) {
  const std::vector<double> xs = GridPositions(2.3, 4.1, 0.5);
  ASSERT_FALSE(xs.empty());
  EXPECT_DOUBLE_EQ(xs.front(), 1.0);
  EXPECT_DOUBLE_EQ(xs.back(), 5.0);
  // An interval that does not divide a centimetre moves with the visible area.
  EXPECT_DOUBLE_EQ(GridPositions(2.9, 4, 0.3)[1], 1.3);
  EXPECT_DOUBLE_EQ(GridPositions(3.1, 4, 0.3)[1], 2.3);

  const double bad[] = {0.0, -0.5, std::nan(""), std::numeric_limits<double>::infinity(), 1e-9};
  for (double interval : bad) {
    EXPECT_TRUE(GridPositions(0, 30, interval).empty()) << interval;
    EXPECT_FALSE(SnapToGrid(FPoint{1, 1}, FRect{0, 0, 30, 30}, interval, 0.5).has_value());
  }
}

TEST(Grid, SnapTakesTheNearerLineAndTheHigherOneAtTheMiddle) {
  const FRect visible{0, 0, 10, 10};
  struct Case {
    FPoint in;
    FPoint out;
  } cases[] = {
      {{1.1f, 2.4f}, {1.0f, 2.5f}},
      {{1.25f, 2.75f}, {1.5f, 3.0f}},  // exactly midway on both axes: the higher line
      {{0.0f, 9.9f}, {0.0f, 10.0f}},
  };
  for (const Case& c : cases) {
    const auto snapped = SnapToGrid(c.in, visible, 0.5, 0.5);
    ASSERT_TRUE(snapped);
    EXPECT_FLOAT_EQ(snapped->x, c.out.x);
    EXPECT_FLOAT_EQ(snapped->y, c.out.y);
  }
}

}  // namespace
}  // namespace kerf::editor

// Flattening of native outlines and the descent shift, on hand-made outlines whose
// expected points can be worked out on paper.
#include "lettering/outline_extractor.h"

#include <gtest/gtest.h>

namespace kerf::lettering {
namespace {

FixedPoint Fx(int x, int y) {
  return {x * 65536, y * 65536};
}

NativeGlyph OneContour(FixedPoint start, std::vector<NativeCurve> curves) {
  NativeGlyph glyph;
  glyph.polygons.push_back({start, std::move(curves)});
  return glyph;
}

std::vector<OutlineCommand> Flatten(const NativeGlyph& glyph, int steps = 3) {
  std::vector<OutlineCommand> out;
  FlattenNativeGlyph(glyph, steps, out);
  return out;
}

TEST(FlattenNativeGlyph, QuadraticRecordOfTwoPointsGivesStepsPointsEndingAtTheEnd) {
  // From (0,0) with control (30,30) to (60,0). Each step starts from the point the
  // previous step stored: t = 1/3 from (0,0) gives (20, 13); t = 2/3 from (20, 13)
  // gives (42.2, 14.8).
  const auto out = Flatten(OneContour(Fx(0, 0), {{CurveQSpline, {Fx(30, 30), Fx(60, 0)}}}));
  const std::vector<OutlineCommand> expected = {
      {OutlineStart, 0, 0},  {OutlineCurve, 20, -13}, {OutlineCurve, 42, -14},
      {OutlineCurve, 60, 0}, {OutlineClose, 0, 0},
  };
  EXPECT_EQ(out, expected);
}

TEST(FlattenNativeGlyph, QuadraticRecordOfThreePointsPassesTheImpliedMidpoint) {
  const auto out =
      Flatten(OneContour(Fx(0, 0), {{CurveQSpline, {Fx(0, 60), Fx(60, 60), Fx(60, 0)}}}));
  ASSERT_EQ(out.size(), 8u);                                   // start, 3 + 3 curve points, close
  EXPECT_EQ(out[3], (OutlineCommand{OutlineCurve, 30, -60}));  // midpoint of the two controls
  EXPECT_EQ(out[6], (OutlineCommand{OutlineCurve, 60, 0}));
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(out[i].kind, OutlineCurve);
}

TEST(FlattenNativeGlyph, CubicSegmentsTakeTheSameStepCount) {
  const auto out =
      Flatten(OneContour(Fx(0, 0), {{CurveCSpline, {Fx(0, 30), Fx(30, 30), Fx(30, 0)}}}), 4);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[2], (OutlineCommand{OutlineCurve, 15, -24}));  // t = 1/2 from (4, 16)
  EXPECT_EQ(out[4], (OutlineCommand{OutlineCurve, 30, 0}));
}

TEST(FlattenNativeGlyph, KeepsIntegerPartsDropsRepeatsAndSkipsUnknownRecords) {
  // -0.5 has the integer part -1 (the 16.16 high word); the repeated line point and a
  // record of an unknown type add nothing.
  const FixedPoint half{-32768, 10 * 65536 + 40000};
  const auto out = Flatten(OneContour(
      Fx(5, 5), {{CurveLine, {half, half, Fx(5, 5)}}, {99, {Fx(7, 7)}}, {CurveLine, {Fx(5, 5)}}}));
  const std::vector<OutlineCommand> expected = {
      {OutlineStart, 5, -5},
      {OutlineLine, -1, -10},
      {OutlineLine, 5, -5},
      {OutlineClose, 5, -5},
  };
  EXPECT_EQ(out, expected);
}

TEST(ShiftToDescent, MovesByTheDescentTurnedByWholeDegrees) {
  struct Case {
    int escapement;
    int dx, dy;
  };
  // D = 200: 0 degrees moves straight up by D; 45.5 degrees counts as 45.
  for (const Case c : {Case{0, 0, 200}, Case{455, 141, 141}, Case{900, 199, 0}}) {
    std::vector<OutlineCommand> commands = {{OutlineStart, 100, 0}};
    ShiftToDescent(commands, c.escapement, 200);
    EXPECT_EQ(commands[0], (OutlineCommand{OutlineStart, 100 - c.dx, -c.dy}))
        << "escapement " << c.escapement;
  }
}

}  // namespace
}  // namespace kerf::lettering

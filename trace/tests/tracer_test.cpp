// Tracing drawn pictures: shapes come back at their true size and place (outline length
// within 1 %, box within 0.3 mm), with the threshold, invert and despeckle options, and
// the work can be cancelled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/element.h"
#include "trace/otsu.h"
#include "trace/tests/trace_pictures.h"
#include "trace/traced_elements.h"
#include "trace/tracer.h"

namespace kerf::trace {
namespace {

using model::CPointArray;
using model::FPoint;
using model::FRect;
using testing::DrawnPicture;

// Draws shapes from functions of a position in centimetres, traces them and compares the length
// and box of the outlines with plain geometry. Most tests go through Traced, which also checks
// that outlines are closed and puts the longest first, so an outer edge comes before its hole.
// Drawing functions count y downwards from the picture's top while the design counts it upwards,
// so a shape's centre is found by subtracting from TopLeft.y.
constexpr double Pi = std::numbers::pi;
// At 300 dpi a pixel is 2.54 / 300, about 0.0085 cm, so this allows some three and a half pixels;
// at 150 dpi it is less than two.
constexpr float BoxTolerance = 0.03f;  // cm
constexpr std::uint8_t Black = 0, White = 255;
constexpr FPoint TopLeft{5.0f, 25.0f};  // where the pictures lie in the design

// The outlines repeat their first point at the end, so the sum includes the closing side and is
// the full perimeter.
double Length(const CPointArray& outline) {
  double length = 0;
  for (std::size_t i = 1; i < outline.size(); ++i)
    length += std::hypot(outline[i].x - outline[i - 1].x, outline[i].y - outline[i - 1].y);
  return length;
}

// Works only if a default FRect starts with its minimums above and its maximums below the points:
// starting from zeros, an outline between 5 and 11 cm would keep 0 as its minimum.
FRect Box(const CPointArray& outline) {
  FRect box;
  for (FPoint p : outline) {
    box.minX = std::min(box.minX, p.x);
    box.minY = std::min(box.minY, p.y);
    box.maxX = std::max(box.maxX, p.x);
    box.maxY = std::max(box.maxY, p.y);
  }
  return box;
}

void ExpectBox(const FRect& actual, const FRect& expected) {
  EXPECT_NEAR(actual.minX, expected.minX, BoxTolerance);
  EXPECT_NEAR(actual.minY, expected.minY, BoxTolerance);
  EXPECT_NEAR(actual.maxX, expected.maxX, BoxTolerance);
  EXPECT_NEAR(actual.maxY, expected.maxY, BoxTolerance);
}

// Sorted longest first, so that tests can name the outlines.
std::vector<CPointArray> Traced(const model::GreyPicture& picture, const TraceOptions& options) {
  // The picture's own resolution sets the box, so a centimetre in the drawing function stays a
  // centimetre in the design and lengths compare directly.
  const FRect box = NaturalBox(picture, picture.dpiX, picture.dpiY, TopLeft);
  TraceResult result = Trace(picture, options, box);
  EXPECT_EQ(result.status, TraceStatus::Done);
  for (const CPointArray& outline : result.outlines) {
    // The smallest closed outline is a triangle: three corners and the first one again.
    EXPECT_GE(outline.size(), 4u);
    EXPECT_EQ(outline.front(), outline.back()) << "every outline is closed";
  }
  std::sort(result.outlines.begin(), result.outlines.end(),
            [](const auto& a, const auto& b) { return Length(a) > Length(b); });
  // The outlines are a member of a local, not a local themselves, so without the move they would
  // be copied.
  return std::move(result.outlines);
}

// A disc of radius 2 cm centred at (3, 3), black on white, in the upper part of a picture
// 6 cm wide and 8 cm high: upside down it would lie 2 cm lower.
std::uint8_t Disc(double x, double y) {
  return std::hypot(x - 3, y - 3) <= 2 ? Black : White;
}
// A 4 cm square centred in the picture with a 2 cm square hole.
std::uint8_t SquareRing(double x, double y) {
  // The larger of the two offsets is constant along a square's edge: (4.5, 3) gives 1.5 and is
  // black, (3.5, 3.5) gives 0.5 and falls in the hole.
  const double d = std::max(std::fabs(x - 3), std::fabs(y - 3));
  return d <= 2 && d > 1 ? Black : White;
}

// The two axes are kept apart so that pixels that are not square are tested too; mixing up the
// axes would go unnoticed at 300 by 300.
struct Resolution {
  double dpiX, dpiY;
};

class TraceAtResolution : public ::testing::TestWithParam<Resolution> {};

TEST_P(TraceAtResolution, DiscComesBackRoundAtItsSizeAndPlace) {
  const auto picture = DrawnPicture(6, 8, GetParam().dpiX, GetParam().dpiY, Disc);
  const auto outlines = Traced(picture, {});
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_NEAR(Length(outlines[0]), 2 * Pi * 2, 0.01 * 2 * Pi * 2);
  // The centre lies 3 cm right of and 3 cm below the picture's top-left corner.
  const FPoint centre{TopLeft.x + 3, TopLeft.y - 3};
  ExpectBox(Box(outlines[0]), {centre.x - 2, centre.y - 2, centre.x + 2, centre.y + 2});
  // Length and box alone would let a dented outline pass, so each point's distance from the centre
  // is checked as well.
  for (FPoint p : outlines[0]) EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), 2, 0.03);
}

TEST_P(TraceAtResolution, SquareRingKeepsItsCornersAndItsHole) {
  const auto picture = DrawnPicture(6, 6, GetParam().dpiX, GetParam().dpiY, SquareRing);
  const auto outlines = Traced(picture, {});
  ASSERT_EQ(outlines.size(), 2u);
  const FPoint centre{TopLeft.x + 3, TopLeft.y - 3};
  // The outer square has four sides of 4 cm, the hole four of 2 cm; sorting by length puts the
  // outer one at index 0.
  EXPECT_NEAR(Length(outlines[0]), 16, 0.16);
  ExpectBox(Box(outlines[0]), {centre.x - 2, centre.y - 2, centre.x + 2, centre.y + 2});
  EXPECT_NEAR(Length(outlines[1]), 8, 0.08);
  ExpectBox(Box(outlines[1]), {centre.x - 1, centre.y - 1, centre.x + 1, centre.y + 1});
}

INSTANTIATE_TEST_SUITE_P(Resolutions, TraceAtResolution,
                         ::testing::Values(Resolution{300, 300}, Resolution{300, 150}),
                         [](const auto& resolution) {
                           // Test name suffixes may hold only letters, digits and underscores,
                           // hence whole numbers and no separator: "x300y150".
                           return "x" + std::to_string(static_cast<int>(resolution.param.dpiX)) +
                                  "y" + std::to_string(static_cast<int>(resolution.param.dpiY));
                         });

TEST(Trace, CornerThresholdDecidesWhetherTheRingsCornersStaySharp) {
  const auto picture = DrawnPicture(6, 6, 300, 300, SquareRing);
  TraceOptions smooth;
  smooth.alphaMax = MaxAlpha;
  const auto rounded = Traced(picture, smooth);
  ASSERT_EQ(rounded.size(), 2u);
  // A rounded corner is a short cut, so the perimeter must fall below 15.84 cm, outside the 1 %
  // that the sharp square is allowed.
  EXPECT_LT(Length(rounded[0]), 16 * 0.99) << "no corners: the square's corners are cut round";
  TraceOptions polygon;
  polygon.alphaMax = 0;
  polygon.optimiseCurves = false;
  const auto sharp = Traced(picture, polygon);
  ASSERT_EQ(sharp.size(), 2u);
  EXPECT_NEAR(Length(sharp[0]), 16, 0.16);
  // FlattenCurve puts down one starting point, then a corner and a segment end for each of four
  // corners: 1 + 4 * 2 = 9, the last equal to the first.
  EXPECT_LE(sharp[0].size(), 9u) << "all corners: the square is its four corners";
}

TEST(Trace, PictureStretchedOverItsBoxTracesStretched) {
  const auto picture = DrawnPicture(6, 8, 300, 300, Disc);
  const FRect box{-10, 0, 2, 4};  // 12 cm wide, 4 cm high: the disc becomes an ellipse
  const TraceResult result = Trace(picture, {}, box);
  ASSERT_EQ(result.outlines.size(), 1u);
  // Across, 6 cm become 12, so the disc's 1 to 5 cm turn into 2 to 10 from the left edge. Down, 8
  // cm become 4, so 1 to 5 cm turn into 0.5 to 2.5 below the top at 4, which is 3.5 down to 1.5.
  ExpectBox(Box(result.outlines[0]), {-10 + 2, 1.5f, -10 + 10, 3.5f});
}

// Levels: white paper, a light grey 4 cm square, a dark 1 cm disc in its middle.
std::uint8_t Layers(double x, double y) {
  // The disc lies inside the square, so it must be tested first or the square's grey would cover
  // it.
  if (std::hypot(x - 3, y - 3) <= 1) return 60;
  if (std::max(std::fabs(x - 3), std::fabs(y - 3)) <= 2) return 180;
  return White;
}

TEST(Trace, ThresholdAndInvertChooseTheInk) {
  const auto picture = DrawnPicture(6, 6, 300, 300, Layers);
  struct Case {
    const char* what;
    std::optional<int> threshold;
    bool invert;
    std::vector<double> lengths;  // longest first
  };
  // Perimeters in cm: the disc has radius 1, the square sides of 4, and the frame is the edge of
  // the 6 cm picture, which becomes an outline when the paper is ink.
  const double disc = 2 * Pi, square = 16, frame = 4 * 6;
  // Ink is what lies below the threshold: 128 takes only the 60 of the disc, 200 takes 60 and 180
  // so that disc and square merge into one outline, and 40 takes nothing. Inverting swaps ink and
  // paper at the same threshold.
  const Case cases[] = {
      {"the dark disc alone", 128, false, {disc}},
      {"the square, the disc inside it", 200, false, {square}},
      {"nothing is that dark", 40, false, {}},
      {"paper and square around the disc's hole", 128, true, {frame, disc}},
      {"the paper, with the square as its hole", 200, true, {frame, square}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TraceOptions options;
    options.threshold = c.threshold;
    options.invert = c.invert;
    const auto outlines = Traced(picture, options);
    // Stops the test on a wrong count, as the loop below indexes the expected lengths by outline.
    ASSERT_EQ(outlines.size(), c.lengths.size());
    for (std::size_t i = 0; i < outlines.size(); ++i)
      EXPECT_NEAR(Length(outlines[i]), c.lengths[i], 0.01 * c.lengths[i]);
  }
}

TEST(Trace, AutomaticThresholdSplitsAGreyScan) {
  // A scan's greys: dark ink around 50, paper around 210, with a little noise.
  const auto picture = DrawnPicture(6, 6, 300, 300, [](double x, double y) {
    // The remainder is cut to 0 to 20, so the noise runs from -10 to 10: ink stays within 40 to 60
    // and paper within 200 to 220.
    const int noise = static_cast<int>(std::fmod(x * 7919 + y * 104729, 21.0)) - 10;
    return static_cast<std::uint8_t>((Disc(x, y) == Black ? 50 : 210) + noise);
  });
  // Calls Trace directly because Traced hands back only the outlines, and the chosen threshold is
  // wanted here.
  const TraceResult result =
      Trace(picture, {}, NaturalBox(picture, picture.dpiX, picture.dpiY, TopLeft));
  EXPECT_GT(result.threshold, 60);
  EXPECT_LT(result.threshold, 200);
  ASSERT_EQ(result.outlines.size(), 1u);
  EXPECT_NEAR(Length(result.outlines[0]), 4 * Pi, 0.01 * 4 * Pi);
}

TEST(Trace, DespeckleDropsSpotsUpToItsSize) {
  // White paper with ten one-pixel spots and ten 2 x 2 spots, far apart.
  model::GreyPicture picture;
  picture.width = picture.height = 200;
  picture.dpiX = picture.dpiY = 300;
  picture.levels.assign(200 * 200, White);
  // Spots start 18 rows apart, the last at row 10 + 18 * 9 = 172, and the two kinds keep to
  // columns 20 and 100, so no two touch and merge into a larger one.
  for (int i = 0; i < 10; ++i) {
    picture.levels[static_cast<std::size_t>(10 + 18 * i) * 200 + 20] = Black;
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx)
        picture.levels[static_cast<std::size_t>(10 + 18 * i + dy) * 200 + 100 + dx] = Black;
  }
  // A spot goes when its area is at most the turd size: 1 drops the single pixels, 3 still keeps
  // the four-pixel spots, and 4 drops those too.
  const std::pair<int, std::size_t> cases[] = {{0, 20}, {1, 10}, {3, 10}, {4, 0}};
  for (const auto& [turdSize, spots] : cases) {
    TraceOptions options;
    options.turdSize = turdSize;
    EXPECT_EQ(Traced(picture, options).size(), spots) << "turd size " << turdSize;
  }
}

// Keeps the reported fractions and asks for cancelling after a set number of questions:
// Recorder(2) answers no twice and yes from the third on, while a negative number never cancels.
// The counter is mutable because Cancelled() is const.
class Recorder : public TraceProgress {
 public:
  explicit Recorder(int cancelAfterAsks) : cancelAfter_(cancelAfterAsks) {}
  void Report(double fraction) override { reports.push_back(fraction); }
  bool Cancelled() const override { return cancelAfter_ >= 0 && ++asks_ > cancelAfter_; }
  std::vector<double> reports;

 private:
  int cancelAfter_;
  mutable int asks_ = 0;
};

TEST(Trace, ReportsRisingProgressAndStopsWhenCancelled) {
  const auto picture = DrawnPicture(6, 6, 300, 300, SquareRing);
  const FRect box = NaturalBox(picture, 300, 300, TopLeft);
  Recorder going(-1);
  EXPECT_EQ(Trace(picture, {}, box, DefaultFlatness, &going).outlines.size(), 2u);
  ASSERT_FALSE(going.reports.empty());
  // Equal neighbours pass, so a fraction may be reported twice but must never fall.
  EXPECT_TRUE(std::is_sorted(going.reports.begin(), going.reports.end()));
  EXPECT_EQ(going.reports.back(), 1.0);

  // Cancels at the first, second and third question in turn, so Trace has to ask at least three
  // times for this picture and drop what it has at each of them.
  for (int asks : {0, 1, 2}) {
    Recorder stopping(asks);
    const TraceResult result = Trace(picture, {}, box, DefaultFlatness, &stopping);
    EXPECT_EQ(result.status, TraceStatus::Cancelled) << asks;
    EXPECT_TRUE(result.outlines.empty());
  }
}

TEST(Trace, RefusesPicturesItCannotHold) {
  model::GreyPicture empty;
  model::GreyPicture short_;
  short_.width = short_.height = 10;
  // One level short of the 100 that width and height promise; reading by those sizes would run
  // past the end.
  short_.levels.assign(99, Black);
  for (const auto* picture : {&empty, &short_})
    EXPECT_EQ(Trace(*picture, {}, FRect{0, 0, 1, 1}).status, TraceStatus::TooLarge);
}

TEST(TracedElements, ClosedPolylinesOnTheVectorLayerWithTheLineSetting) {
  const auto picture = DrawnPicture(6, 6, 300, 300, SquareRing);
  const LineSetting line{3, 0.5f, 0x0000FFu};
  const auto elements = TracedElements(Traced(picture, {}), line);
  ASSERT_EQ(elements.size(), 2u);
  for (const auto& element : elements) {
    EXPECT_EQ(element->type, model::TypePoly);
    EXPECT_EQ(element->layer, model::VectorLayer);
    EXPECT_EQ(element->lineType, 3);
    EXPECT_EQ(element->width, 0.5f);
    EXPECT_EQ(element->color, 0x0000FFu);
    EXPECT_EQ(element->points.front(), element->points.back());
    // Compared exactly, without tolerance: the stored bounds must be those of the points
    // themselves.
    EXPECT_EQ(element->bounds, Box(element->points));
  }
}

}  // namespace
}  // namespace kerf::trace

// The sign-making options over real paths: weed lines never cross a letter, overcut on
// a square, the mirrored job equals the job of the mirrored design, panels reassemble
// to the whole, inside-out order on nested rectangles with its pen-up travel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <numbers>
#include <vector>

#include "model/element.h"
#include "model/hit_test.h"
#include "model/notifier.h"
#include "model/rect_ops.h"
#include "output/cut_options.h"
#include "output/cut_options_record.h"
#include "output/overcut.h"
#include "output/panels.h"
#include "output/plot_job.h"
#include "output/travel_order.h"
#include "output/weeding.h"
#include "testing/test_files.h"

namespace kerf::output {
namespace {

namespace fs = std::filesystem;
using model::CElement;
using model::CPointArray;
using model::FPoint;
using model::FRect;

CutPath Rect(float x1, float y1, float x2, float y2) {
  return CutPath{{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}, 0};
}

// A three-letter word as a cutter gets it: "L", "O" with its counter, "T".
PathList Word() {
  PathList word;
  word.push_back(CutPath{{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 5}, {0, 5}, {0, 0}}, 0});
  word.push_back(Rect(4, 0, 7, 5));
  word.push_back(Rect(5, 1, 6, 4));
  word.push_back(CutPath{
      {{9.5f, 0}, {10.5f, 0}, {10.5f, 4}, {12, 4}, {12, 5}, {8, 5}, {8, 4}, {9.5f, 4}, {9.5f, 0}},
      0});
  return word;
}

double Cross(FPoint o, FPoint a, FPoint b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Proper or touching intersection of two segments.
bool SegmentsMeet(FPoint a, FPoint b, FPoint c, FPoint d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b);
  const double d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    return true;
  }
  auto on = [](FPoint p, FPoint q, FPoint r, double cr) {
    return cr == 0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
           std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
  };
  return on(c, d, a, d1) || on(c, d, b, d2) || on(a, b, c, d3) || on(a, b, d, d4);
}

bool Crosses(const CutPath& line, const PathList& design) {
  for (std::size_t i = 1; i < line.points.size(); ++i) {
    for (const CutPath& path : design) {
      for (std::size_t j = 1; j < path.points.size(); ++j) {
        if (SegmentsMeet(line.points[i - 1], line.points[i], path.points[j - 1], path.points[j])) {
          return true;
        }
      }
    }
  }
  return false;
}

TEST(WeedingTest, WeedLinesRunBetweenTheLettersAndCrossNone) {
  const PathList word = Word();
  const CutPath box = WeedBox(PathsBounds(word), 0.5f);
  EXPECT_EQ(PathBounds(box.points), (FRect{-0.5f, -0.5f, 12.5f, 5.5f}));
  EXPECT_FALSE(Crosses(box, word));

  const PathList lines = WeedLines(word, PathBounds(box.points));
  ASSERT_EQ(lines.size(), 2u);  // between L and O, between O and T
  EXPECT_FLOAT_EQ(lines[0].points[0].x, 3.5f);
  EXPECT_FLOAT_EQ(lines[1].points[0].x, 7.5f);
  for (const CutPath& line : lines) {
    EXPECT_FALSE(Crosses(line, word)) << "weed line at x " << line.points[0].x;
    EXPECT_FLOAT_EQ(line.points.front().y, -0.5f);  // from the box's edge to its other edge
    EXPECT_FLOAT_EQ(line.points.back().y, 5.5f);
  }
}

// A shop sign of two rows: the word above a wide bar. Before, a sign of two rows got no
// weed line at all, as the rows hide each other's gaps along x.
TEST(WeedingTest, TwoRowsAreSplitBetweenAndWithinTheRows) {
  PathList sign = Word();
  for (CutPath& path : sign) {
    for (FPoint& p : path.points) p.y += 7.0f;  // the word now stands at y 7 to 12
  }
  sign.push_back(Rect(0, 0, 5, 5));
  sign.push_back(Rect(6, 0, 12, 5));
  const FRect box = model::Grown(PathsBounds(sign), 0.5f);
  const PathList lines = WeedLines(sign, box);
  ASSERT_EQ(lines.size(), 4u);
  // Across the whole box between the rows,
  EXPECT_EQ(lines[0].points, (CPointArray{{box.minX, 6.0f}, {box.maxX, 6.0f}}));
  // between the bars from the box up to that cut, between the letters from it up.
  EXPECT_EQ(lines[1].points, (CPointArray{{5.5f, box.minY}, {5.5f, 6.0f}}));
  EXPECT_EQ(lines[2].points, (CPointArray{{3.5f, 6.0f}, {3.5f, box.maxY}}));
  EXPECT_EQ(lines[3].points, (CPointArray{{7.5f, 6.0f}, {7.5f, box.maxY}}));
  for (const CutPath& line : lines) {
    EXPECT_TRUE(line.weed);
    EXPECT_FALSE(Crosses(line, sign)) << line.points[0].x << "," << line.points[0].y;
  }
}

TEST(WeedingTest, TouchingPartsGetNoLineBetweenThem) {
  PathList parts{Rect(0, 0, 1, 1), Rect(1, 0, 2, 1), Rect(1.5f, 0.5f, 3, 3)};
  EXPECT_TRUE(WeedLines(parts, PathsBounds(parts)).empty());
}

TEST(OvercutTest, ClosedSquareIsCutOnPastItsStart) {
  PathList paths{Rect(0, 0, 1, 1), CutPath{{{0, 0}, {1, 0}, {1, 1}}, 0}};
  AddOvercut(paths, 0.15f);
  ASSERT_EQ(paths[0].points.size(), 6u);
  EXPECT_NEAR(paths[0].points.back().x, 0.15f, 1e-6);
  EXPECT_EQ(paths[0].points.back().y, 0.0f);
  EXPECT_EQ(paths[1].points.size(), 3u);  // open paths have no start to meet

  // Longer than the first side: the overcut follows the path round the corner.
  PathList longer{Rect(0, 0, 1, 1)};
  AddOvercut(longer, 1.5f);
  ASSERT_EQ(longer[0].points.size(), 7u);
  EXPECT_EQ(longer[0].points[5], (FPoint{1, 0}));
  EXPECT_NEAR(longer[0].points[6].y, 0.5f, 1e-6);
}

std::unique_ptr<CElement> Poly(CPointArray points) {
  auto element = std::make_unique<CElement>();
  element->type = model::TypePoly;
  element->layer = model::VectorLayer;
  element->points = std::move(points);
  return element;
}

class JobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = kerf::testing::ScratchFolder(
        std::string("cut_options_test/") +
        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ::setenv("KERFSTUDIO_HOME", home_.c_str(), 1);
  }

  std::string Run(const PathList& design, const CutOptions& options, const FRect& bounds,
                  int panel = 0) {
    std::vector<std::unique_ptr<CElement>> elements;
    for (const CutPath& path : design) elements.push_back(Poly(path.points));
    CPlotJob job(notifier_);
    job.knifeOffset = 0.05f;  // compensation must see the mirrored paths too
    job.options = options;
    job.panel = panel;
    const std::string path = (home_ / "job.plt").string();
    EXPECT_TRUE(job.Generate(elements, bounds, {&bounds, 1}, DefaultDefinitionName, path));
    return kerf::testing::ReadAll(path);
  }

  fs::path home_;
  RecordingNotifier notifier_;
};

// The pen-down runs of a job, each from the point the pen went down at.
std::vector<std::vector<FPoint>> PenDownRuns(const std::string& job) {
  std::vector<std::vector<FPoint>> runs;
  FPoint at{};
  std::size_t start = 0;
  while (start < job.size()) {
    std::size_t end = job.find(';', start);
    if (end == std::string::npos) end = job.size();
    std::string word = job.substr(start, end - start);
    start = end + 1;
    word.erase(0, word.find_first_not_of("\r\n"));
    if (word.size() < 2 || (word.compare(0, 2, "PU") != 0 && word.compare(0, 2, "PD") != 0)) {
      continue;
    }
    std::vector<float> numbers;
    for (std::size_t i = 2; i < word.size();) {
      std::size_t used = 0;
      numbers.push_back(std::stof(word.substr(i), &used));
      i += used + 1;
    }
    std::vector<FPoint> points;
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
      points.push_back({numbers[i], numbers[i + 1]});
    if (word[1] == 'D' && !points.empty()) {
      points.insert(points.begin(), at);
      runs.push_back(points);
    }
    if (!points.empty()) at = points.back();
  }
  return runs;
}

double DistanceToOutline(FPoint q, const std::vector<FPoint>& outline) {
  double best = 1e30;
  for (std::size_t j = 1; j < outline.size(); ++j) {
    const FPoint a = outline[j - 1], b = outline[j];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t =
        std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(a.x + t * dx - q.x, a.y + t * dy - q.y));
  }
  return best;
}

// An oval border round the word: the weed lines that split the waste inside the border end
// on its inner outline. They ended on the outline's box, whose corners lie in the frame.
TEST_F(JobTest, WeedLinesInAnOvalBorderStayInsideIt) {
  auto oval = [](float rx, float ry) {
    CPointArray points;
    for (int k = 0; k <= 72; ++k) {
      const double a = 2 * std::numbers::pi * (k % 72) / 72;
      points.push_back(
          {static_cast<float>(6 + rx * std::cos(a)), static_cast<float>(2.5 + ry * std::sin(a))});
    }
    return points;
  };
  std::vector<std::unique_ptr<CElement>> elements;
  elements.push_back(Poly(oval(10.0f, 5.5f)));
  elements.push_back(Poly(oval(9.0f, 4.5f)));
  for (const CutPath& path : Word()) elements.push_back(Poly(path.points));
  CPlotJob plot(notifier_);
  plot.options.weedLines = true;
  const FRect bounds{-4, -3, 16, 8};
  const std::string path = (home_ / "job.plt").string();
  ASSERT_TRUE(plot.Generate(elements, bounds, {&bounds, 1}, DefaultDefinitionName, path));

  const std::vector<std::vector<FPoint>> runs = PenDownRuns(kerf::testing::ReadAll(path));
  // The inner outline is the narrower of the two runs of 73 points.
  auto width = [](const std::vector<FPoint>& run) {
    const auto [low, high] =
        std::minmax_element(run.begin(), run.end(), [](FPoint a, FPoint b) { return a.x < b.x; });
    return high->x - low->x;
  };
  std::vector<FPoint> inner;
  for (const auto& run : runs) {
    if (run.size() == 73 && (inner.empty() || width(run) < width(inner))) inner = run;
  }
  ASSERT_FALSE(inner.empty());
  int lines = 0;
  for (const auto& run : runs) {
    if (run.size() != 2) continue;
    ++lines;
    for (const FPoint& p : run) {
      const bool within = model::PointInPolygon(inner.data(), static_cast<int>(inner.size()), p);
      EXPECT_TRUE(within || DistanceToOutline(p, inner) < 1.5)
          << "weed line point (" << p.x << ", " << p.y << ") in the border's frame";
    }
  }
  EXPECT_EQ(lines, 2);  // between L and O, between O and T
}

TEST_F(JobTest, MirroredJobIsTheJobOfTheMirroredDesign) {
  const PathList word = Word();
  const FRect box = PathsBounds(word);
  PathList mirrored = word;
  for (CutPath& path : mirrored) {
    for (FPoint& p : path.points) p.x = box.minX + box.maxX - p.x;
  }
  CutOptions mirror;
  mirror.mirror = true;
  const std::string job = Run(word, mirror, box);
  EXPECT_EQ(job, Run(mirrored, {}, box));
  EXPECT_NE(job, Run(word, {}, box));
}

TEST_F(JobTest, EveryOptionOffLeavesTheJobAlone) {
  const PathList word = Word();
  CutOptions off;
  off.weedMargin = 2.0f;  // a margin alone switches nothing on
  EXPECT_FALSE(off.AnyOn());
  EXPECT_EQ(Run(word, off, PathsBounds(word)), Run(word, {}, PathsBounds(word)));
}

TEST(PanelsTest, PanelsOfALongSignReassembleToTheWhole) {
  // A 100 cm sign: a long frame, a diagonal across every seam and small letters.
  PathList sign{Rect(0, 0, 100, 10), CutPath{{{0, 0}, {100, 10}}, 0}};
  for (float x = 2; x < 98; x += 7) sign.push_back(Rect(x, 3, x + 4, 7));
  const FRect box = PathsBounds(sign);
  const PanelLayout layout{30.0f, 2.0f};
  const int count = PanelCount(box, layout);
  ASSERT_EQ(count, 4);  // 30 + 28 + 28 + 28 >= 100

  std::vector<PathList> panels;
  for (int i = 0; i < count; ++i) {
    PathList panel = PanelPaths(sign, box, layout, i);
    const float shift = PanelStart(box, layout, i) - box.minX;
    for (CutPath& path : panel) {
      for (FPoint& p : path.points) {
        EXPECT_LE(p.x, box.minX + layout.width + 1e-4f) << "panel " << i << " wider than the roll";
        p.x += shift;
      }
    }
    panels.push_back(std::move(panel));
  }
  // Every point along every design path lies on a piece of some panel.
  auto covered = [&](FPoint q) {
    for (const PathList& panel : panels) {
      for (const CutPath& path : panel) {
        for (std::size_t j = 1; j < path.points.size(); ++j) {
          const FPoint a = path.points[j - 1], b = path.points[j];
          const double len = std::hypot(b.x - a.x, b.y - a.y);
          const double dist = std::fabs(Cross(a, b, q)) / std::max(len, 1e-9);
          const double t =
              ((q.x - a.x) * (b.x - a.x) + (q.y - a.y) * (b.y - a.y)) / std::max(len * len, 1e-12);
          if (dist < 1e-3 && t >= -1e-4 && t <= 1 + 1e-4) return true;
        }
      }
    }
    return false;
  };
  for (const CutPath& path : sign) {
    for (std::size_t j = 1; j < path.points.size(); ++j) {
      const FPoint a = path.points[j - 1], b = path.points[j];
      for (int k = 0; k <= 200; ++k) {
        const float t = static_cast<float>(k) / 200.0f;
        const FPoint q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        ASSERT_TRUE(covered(q)) << "lost (" << q.x << ", " << q.y << ")";
      }
    }
  }
  // Registration ticks: two at each side of each seam, outside the design.
  std::size_t ticks = 0;
  for (const PathList& panel : panels) {
    for (const CutPath& path : panel) {
      if (path.points.front().y > box.maxY || path.points.front().y < box.minY) ++ticks;
    }
  }
  EXPECT_EQ(ticks, 2u * 2u * static_cast<std::size_t>(count - 1));
}

TEST(PanelsTest, FittingDesignOrUnusableLayoutIsOnePanel) {
  const FRect box{0, 0, 20, 5};
  EXPECT_EQ(PanelCount(box, {30, 2}), 1);
  EXPECT_EQ(PanelCount(box, {10, 10}), 1);
  EXPECT_EQ(PanelCount(box, {0, 0}), 1);
  EXPECT_EQ(PanelCount(box, {10, 0}), 2);
  EXPECT_EQ(PanelCount({0, 0, 1e30f, 1}, {1, 0}), 10000);  // a damaged box: bounded
}

TEST(TravelOrderTest, DamagedCoordinatesKeepTheirPlaceInTheOrder) {
  PathList paths{Rect(0, 0, 1, 1), CutPath{{{std::nanf(""), 0}, {1e30f, 1}}, 0},
                 Rect(0.2f, 0.2f, 0.8f, 0.8f)};
  OrderInsideOut(paths);
  EXPECT_EQ(paths.size(), 3u);
}

TEST(TravelOrderTest, InnerRectanglesComeBeforeTheirContainers) {
  // Two nests of three rectangles, drawn in a scattered order and outer before inner.
  PathList paths{
      Rect(0, 0, 10, 10), Rect(34, 4, 36, 6), Rect(2, 2, 8, 8),    Rect(30, 0, 40, 10),
      Rect(4, 4, 6, 6),   Rect(32, 2, 38, 8), Rect(-1, -1, 41, 11)};  // the last: the weed box
                                                                      // around both
  const double before = PenUpTravel(paths);
  OrderInsideOut(paths);
  const double after = PenUpTravel(paths);
  std::cout << "pen-up travel: " << before << " cm as drawn, " << after << " cm inside-out\n";

  auto position = [&](const CutPath& wanted) {
    return std::find_if(paths.begin(), paths.end(),
                        [&](const CutPath& p) { return p.points == wanted.points; }) -
           paths.begin();
  };
  ASSERT_EQ(paths.size(), 7u);
  for (float x : {0.0f, 30.0f}) {
    EXPECT_LT(position(Rect(x + 4, 4, x + 6, 6)), position(Rect(x + 2, 2, x + 8, 8)));
    EXPECT_LT(position(Rect(x + 2, 2, x + 8, 8)), position(Rect(x, 0, x + 10, 10)));
  }
  EXPECT_EQ(position(Rect(-1, -1, 41, 11)), 6);
  EXPECT_LE(after, before);
}

TEST_F(JobTest, AllOptionsTogetherWriteAJobPerPanel) {
  const PathList word = Word();
  CutOptions all;
  all.weedBox = true;
  all.weedLines = true;
  all.overcut = 0.1f;
  all.mirror = true;
  all.panels = {8.0f, 1.0f};
  all.order = CutOrder::InsideOut;
  EXPECT_TRUE(CheckCutOptions(all).empty());
  const FRect box = PathsBounds(word);
  ASSERT_EQ(JobCount(box, all), 2);  // 13 cm with the weed box
  EXPECT_NE(Run(word, all, box, 0), Run(word, all, box, 1));
  EXPECT_TRUE(notifier_.entries.empty());
}

// Only the selected part is cut, so the weed box goes round it alone: the job is the job
// of a design holding that part only.
TEST_F(JobTest, WeedBoxGoesRoundWhatIsCut) {
  auto job = [this](bool withUnselected) {
    std::vector<std::unique_ptr<CElement>> elements;
    if (withUnselected) elements.push_back(Poly(Rect(0, 0, 2, 2).points));
    elements.push_back(Poly(Rect(10, 10, 12, 12).points));
    elements.back()->selected = true;
    CPlotJob plot(notifier_);
    plot.SetClip({-5, -5, 30, 30});
    plot.allElements = 0;
    plot.options.weedBox = true;
    const FRect bounds = withUnselected ? FRect{0, 0, 12, 12} : FRect{10, 10, 12, 12};
    const std::string path = (home_ / "job.plt").string();
    EXPECT_TRUE(plot.Generate(elements, bounds, {&bounds, 1}, DefaultDefinitionName, path));
    EXPECT_EQ(plot.moved, (FPoint{0, 0}));
    return kerf::testing::ReadAll(path);
  };
  EXPECT_EQ(job(true), job(false));
}

// A design at the page's corner: its weed box would run off the page and be cut open on
// two sides. The job moves inward just enough and says so; too large a box cuts nothing.
TEST_F(JobTest, WeedBoxOffThePageMovesTheJobOrCutsNothing) {
  const PathList word = Word();  // 0 to 12 by 0 to 5
  CutOptions weedBox;
  weedBox.weedBox = true;
  std::vector<std::unique_ptr<CElement>> elements;
  for (const CutPath& path : word) elements.push_back(Poly(path.points));
  const FRect bounds = PathsBounds(word);
  const std::string path = (home_ / "job.plt").string();
  struct Case {
    FRect page;
    bool fits;
    FPoint moved;
  } const cases[] = {
      {{0, 0, 30, 20}, true, {0.5005f, 0.5005f}},
      {{-3, -3, 12.2f, 20}, true, {-0.3005f, 0.0f}},
      {{-1, -1, 30, 20}, true, {0.0f, 0.0f}},
      {{0, 0, 12.5f, 20}, false, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path);
    notifier_.entries.clear();
    CPlotJob job(notifier_);
    job.options = weedBox;
    job.SetClip(c.page);
    EXPECT_EQ(job.Generate(elements, bounds, {&bounds, 1}, DefaultDefinitionName, path), c.fits);
    if (!c.fits) {
      EXPECT_FALSE(fs::exists(path));
      ASSERT_EQ(notifier_.entries.size(), 1u);
      EXPECT_EQ(notifier_.entries[0].text, WeedBoxTooLargeError);
      continue;
    }
    EXPECT_NEAR(job.moved.x, c.moved.x, 1e-5f);
    EXPECT_NEAR(job.moved.y, c.moved.y, 1e-5f);
    // A side of the box off the page would have been clipped, and counted.
    EXPECT_EQ(job.cutShort, 0) << "every side of the box and every letter is cut whole";
  }
}

// Paths the margins cut short are counted, so the user hears of them before the cut.
TEST_F(JobTest, PathsCutShortAtTheMarginsAreCounted) {
  std::vector<std::unique_ptr<CElement>> elements;
  elements.push_back(Poly(Rect(0, 0, 2, 2).points));    // inside
  elements.push_back(Poly(Rect(9, 0, 11, 2).points));   // across the right margin
  elements.push_back(Poly(Rect(20, 0, 22, 2).points));  // wholly off the page
  CPlotJob job(notifier_);
  job.SetClip({0, 0, 10, 10});
  const FRect bounds{0, 0, 22, 2};
  ASSERT_TRUE(job.Generate(elements, bounds, {&bounds, 1}, DefaultDefinitionName,
                           (home_ / "job.plt").string()));
  EXPECT_EQ(job.cutShort, 2);
}

// Speed and force follow the header, each as its own command; unset, the job is the
// Parts' job byte for byte.
TEST_F(JobTest, SpeedAndForceFollowTheHeader) {
  const PathList square{Rect(0, 0, 1, 1)};
  const FRect box = PathsBounds(square);
  const std::string plain = Run(square, {}, box);
  ASSERT_TRUE(plain.starts_with("IN;SP1;LT;\r\nPU"));
  CutOptions cutter;
  cutter.speed = 20.0f;
  cutter.force = 80.0f;
  EXPECT_EQ(Run(square, cutter, box), "IN;SP1;LT;VS20;FS80" + plain.substr(9));
  CutOptions speed;
  speed.speed = 12.5f;
  EXPECT_EQ(Run(square, speed, box), "IN;SP1;LT;VS12.5" + plain.substr(9));
  CutOptions none;
  none.force = 0.0f;
  EXPECT_EQ(Run(square, none, box), plain);
}

TEST(CutOptionsTest, OutOfRangeValuesAreRefused) {
  CutOptions overcut;
  overcut.overcut = 0.3f;
  EXPECT_EQ(CheckCutOptions(overcut), "Overcut must be between 0 and 2 mm");
  CutOptions panels;
  panels.panels = {5.0f, 3.0f};
  EXPECT_EQ(CheckCutOptions(panels), "Panel overlap must be at most half the panel width");
  panels.panels = {0.01f, 0.0f};
  EXPECT_EQ(CheckCutOptions(panels),
            "Panel width must be 0 (no panels) or between 10 and 10000 mm");
  CutOptions cutter;
  cutter.speed = 0.5f;
  EXPECT_EQ(CheckCutOptions(cutter),
            "Cutting speed must be 0 (the cutter's own) or between 1 and 100 cm/s");
  cutter.speed = 100.0f;
  cutter.force = 1001.0f;
  EXPECT_EQ(CheckCutOptions(cutter),
            "Cutting force must be 0 (the cutter's own) or between 1 and 1000 g");
}

TEST(CutOptionsRecordTest, RoundTripAndDamagedRecordsSwitchNothingOn) {
  CutOptions options;
  options.weedBox = true;
  options.weedMargin = 0.8f;
  options.overcut = 0.1f;
  options.panels = {60.0f, 2.0f};
  options.order = CutOrder::InsideOut;
  const std::vector<std::uint8_t> bytes = SerializeCutOptions(options);
  ASSERT_EQ(bytes.size(), CutOptionsRecordSize);
  const CutOptions read = DeserializeCutOptions(bytes);
  EXPECT_TRUE(read.weedBox);
  EXPECT_FLOAT_EQ(read.weedMargin, 0.8f);
  EXPECT_FALSE(read.weedLines);
  EXPECT_FLOAT_EQ(read.overcut, 0.1f);
  EXPECT_EQ(read.panels.width, 60.0f);
  EXPECT_EQ(read.order, CutOrder::InsideOut);

  EXPECT_FALSE(DeserializeCutOptions(std::span(bytes).first(20)).AnyOn());
  // A record from before speed and force: the rest as stored, the cutter's own settings.
  const CutOptions older = DeserializeCutOptions(std::span(bytes).first(24));
  EXPECT_TRUE(older.weedBox);
  EXPECT_EQ(older.panels.width, 60.0f);
  EXPECT_EQ(older.speed, 0.0f);
  options.speed = 12.5f;
  options.force = 80.0f;
  const CutOptions cutter = DeserializeCutOptions(SerializeCutOptions(options));
  EXPECT_EQ(cutter.speed, 12.5f);
  EXPECT_EQ(cutter.force, 80.0f);
  CutOptions wild;
  wild.mirror = true;
  wild.overcut = 5.0f;  // beyond 2 mm
  EXPECT_FALSE(DeserializeCutOptions(SerializeCutOptions(wild)).AnyOn());
  wild.overcut = std::nanf("");
  EXPECT_FALSE(DeserializeCutOptions(SerializeCutOptions(wild)).AnyOn());
}

}  // namespace
}  // namespace kerf::output

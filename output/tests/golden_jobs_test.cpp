// The golden job set: 120 generated designs of every cut shape, line type, layer and
// size, each cut with a few plot settings, must give byte for byte the stored jobs, so
// speed work on the job writer cannot change what reaches a cutter unnoticed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "document/cut_doc.h"
#include "document/testing/fixture_access.h"
#include "model/arc_ele.h"
#include "model/block_ele.h"
#include "model/circle_ele.h"
#include "model/curve_ele.h"
#include "model/ellipse_ele.h"
#include "model/poly_ele.h"
#include "model/rect_ele.h"
#include "model/round_ele.h"
#include "output/cut_options.h"
#include "output/plot_jobs.h"
#include "testing/test_files.h"

namespace kerf::output {
namespace {

namespace fs = std::filesystem;
using kerf::testing::MatchesGolden;
using kerf::testing::ReadAll;
using model::CElement;
using model::FPoint;

constexpr int DesignCount = 120;

// splitmix64 and plain arithmetic: the standard distributions differ between standard
// libraries, and the designs must be the same everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // In [lo, hi), from the top 24 bits so that the float is exact.
  float Between(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
  }

 private:
  std::uint64_t state_;
};

// 0.1 cm to 100 cm, spread over the orders of magnitude.
float ShapeSize(Random& random) {
  constexpr float Sizes[] = {0.1f, 0.3f, 1.0f, 2.5f, 6.0f, 15.0f, 40.0f, 100.0f};
  const float size = Sizes[random.Below(8)] * random.Between(1.0f, 1.5f);
  return size > 100.0f ? 100.0f : size;
}

// Solid most often, dashed often; dotted ones are not cut at all.
std::int32_t LineType(Random& random) {
  constexpr std::int32_t Types[] = {0, 0, 0, 1, 1, 2, 3, 4};
  return Types[random.Below(8)];
}

std::unique_ptr<CElement> Shape(Random& random, FPoint at, int depth) {
  const float size = ShapeSize(random);
  const int kind = random.Below(depth < 2 ? 8 : 7);
  std::unique_ptr<CElement> element;
  switch (kind) {
    case 0: {
      auto poly = std::make_unique<model::CPolyEle>();
      const int count = 2 + random.Below(12);
      for (int i = 0; i < count; ++i) {
        poly->points.push_back({at.x + random.Between(0, size), at.y + random.Between(0, size)});
      }
      element = std::move(poly);
      break;
    }
    case 1:
    case 2: {
      const float w = size;
      const float h = size * random.Between(0.2f, 1.0f);
      std::unique_ptr<CElement> box;
      if (kind == 1) {
        box = std::make_unique<model::CRectEle>();
      } else {
        auto round = std::make_unique<model::CRoundEle>();
        round->radius = h * random.Between(0.0f, 0.6f);  // beyond half: plain corners
        box = std::move(round);
      }
      box->points = {at, {at.x + w, at.y}, {at.x + w, at.y + h}, {at.x, at.y + h}, at};
      element = std::move(box);
      break;
    }
    case 3: {
      auto curve = std::make_unique<model::CCurveEle>();
      const int count = 2 + random.Below(6);
      for (int i = 0; i < count; ++i) {
        curve->points.push_back({at.x + random.Between(0, size), at.y + random.Between(0, size)});
      }
      element = std::move(curve);
      break;
    }
    case 4: {
      auto circle = std::make_unique<model::CCircleEle>();
      circle->SetCentre(at.x, at.y);
      circle->SetRadius(size / 2);
      element = std::move(circle);
      break;
    }
    case 5: {
      auto arc = std::make_unique<model::CArcEle>();
      arc->SetCentre(at.x, at.y);
      arc->radius = size / 2;
      arc->startAngle = random.Between(-180.0f, 180.0f);
      arc->endAngle = arc->startAngle + random.Between(5.0f, 355.0f);
      element = std::move(arc);
      break;
    }
    case 6: {
      auto ellipse = std::make_unique<model::CEllipseEle>();
      ellipse->SetCentre(at.x, at.y);
      ellipse->radiusX = size / 2;
      ellipse->radiusY = size / 2 * random.Between(0.1f, 1.0f);
      ellipse->rotation = random.Between(0.0f, 3.14159265f);
      element = std::move(ellipse);
      break;
    }
    default: {
      auto block = std::make_unique<model::CBlockEle>();
      const int count = 2 + random.Below(3);
      for (int i = 0; i < count; ++i) {
        const FPoint near{at.x + random.Between(0, 5), at.y + random.Between(0, 5)};
        block->AddMember(Shape(random, near, depth + 1));
      }
      element = std::move(block);
      break;
    }
  }
  element->lineType = LineType(random);
  return element;
}

// Design `index`: its page (portrait, landscape or a large sheet), 8 to 19 shapes placed
// on and around the page so that clipping at the margins takes part.
void BuildDesign(int index, document::CCutDoc& doc) {
  Random random(0x6B657266ull * 1000003ull + static_cast<std::uint64_t>(index));
  document::PageBlock page;
  if (index % 4 == 1) page.orientation = 0;
  if (index % 5 == 2) {
    page.width = 610;
    page.height = 1200;
  }
  doc.SetPage(page);
  const float width = static_cast<float>(page.width) / 10.0f;
  const float height = static_cast<float>(page.height) / 10.0f;
  const int count = 8 + random.Below(12);
  for (int i = 0; i < count; ++i) {
    const FPoint at{random.Between(-6.0f, width + 2.0f), random.Between(-6.0f, height + 2.0f)};
    auto element = Shape(random, at, 0);
    element->layer = random.Below(6) == 0 ? model::ImageLayer : model::VectorLayer;
    kerf::document::FixturePattern(doc).AddElement(std::move(element));
  }
}

// The default settings for most designs; some get a knife offset, other scales or an
// origin offset.
PlotSettings SettingsFor(int index) {
  PlotSettings settings;
  if (index % 7 == 3) settings.knifeOffset = 0.025f * static_cast<float>(1 + index % 3);
  if (index % 11 == 5) {
    settings.paperScale = 1.25f;
    settings.knifeScale = 0.8f;
  }
  if (index % 13 == 6) {
    settings.offsetPaper = 0.5f;
    settings.offsetKnife = 1.0f;
  }
  return settings;
}

fs::path FixturePath(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.plt", index);
  return kerf::testing::SourcePath("output/tests/data/golden_jobs") / name;
}

// KERF_REGENERATE_GOLDEN=1 writes the fixtures instead of comparing; only for a change
// to the job text that is meant, and the diff of the fixtures is then reviewed.
TEST(GoldenJobsTest, EveryDesignGivesItsStoredJob) {
  // The golden jobs are plain jobs: every sign-making option off.
  ASSERT_FALSE(CutOptions{}.AnyOn());
  const fs::path home = kerf::testing::ScratchFolder("golden_jobs_test");
  ::setenv("KERFSTUDIO_HOME", home.c_str(), 1);
  const bool regenerate = std::getenv("KERF_REGENERATE_GOLDEN") != nullptr;
  for (int index = 0; index < DesignCount; ++index) {
    RecordingNotifier notifier;
    document::CCutDoc doc(notifier);
    BuildDesign(index, doc);
    const std::string jobPath = PlotJobPath();
    ASSERT_TRUE(WritePlotJob(doc, SettingsFor(index), jobPath, notifier)) << index;
    EXPECT_TRUE(notifier.entries.empty()) << index;
    const std::string job = ReadAll(jobPath);
    if (regenerate) {
      kerf::testing::WriteBytes(FixturePath(index), job);
    } else {
      EXPECT_TRUE(MatchesGolden(job, FixturePath(index))) << "design " << index;
    }
  }
}

}  // namespace
}  // namespace kerf::output

// Weld and contour of 10,000 overlapping letters' outlines (under a second each) and the
// weeding check of a 100,000-path design (under two seconds), each on two generated mixes,
// next to a floor: one union of the same shapes' areas through the polygon layer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "document/contour.h"
#include "document/cut_doc.h"
#include "document/testing/fixture_access.h"
#include "document/weld.h"
#include "model/block_ele.h"
#include "model/circle_ele.h"
#include "model/element_area.h"
#include "model/notifier.h"
#include "model/polygon_ops.h"
#include "output/weeding_check.h"

namespace {

using kerf::document::CCutDoc;
using kerf::model::CElement;
using kerf::model::FPoint;
using kerf::model::Ring;
using kerf::model::Rings;

constexpr double Pi = 3.141592653589793;

// A letter-like outline: a wavy closed curve of 48 points around (cx, cy).
Ring Blob(float cx, float cy, float radius, int seed) {
  Ring ring;
  for (int i = 0; i < 48; ++i) {
    const double a = 2 * Pi * i / 48;
    const double r = radius * (1 + 0.18 * std::sin(3 * a + seed) + 0.07 * std::cos(5 * a - seed));
    ring.push_back(
        {cx + static_cast<float>(r * std::cos(a)), cy + static_cast<float>(r * std::sin(a))});
  }
  return ring;
}

Ring Rectangle(float x, float y, float w, float h) {
  return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

std::unique_ptr<CElement> Polyline(const CCutDoc& doc, Ring ring) {
  auto poly = doc.Pattern().NewElement(kerf::model::TypePoly);
  ring.push_back(ring.front());
  poly->points = std::move(ring);
  return poly;
}

// A letter with a counter: a group of its outline and the counter's, as imports give them.
std::unique_ptr<CElement> LetterWithCounter(const CCutDoc& doc, float x, float y, int seed) {
  auto created = doc.Pattern().NewElement(kerf::model::TypeBlock);
  auto& block = static_cast<kerf::model::CBlockEle&>(*created);
  for (Ring ring : {Blob(x, y, 0.5f, seed), Blob(x, y, 0.18f, seed + 1)}) {
    auto member = Polyline(doc, std::move(ring));
    member->id = block.nextChildId++;
    block.AddMember(std::move(member));
  }
  return created;
}

enum class Mix { ScriptRows, Scatter };

// 10,000 letters. ScriptRows: 100 rows of 100 letters, each overlapping its neighbours like
// a script face, every third with a counter. Scatter: letters, rectangles and circles
// dropped at random over 60 x 60 cm, overlapping where they fall.
void BuildLetters(CCutDoc& doc, Mix mix) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0, 1);
  for (int i = 0; i < 10'000; ++i) {
    std::unique_ptr<CElement> element;
    if (mix == Mix::ScriptRows) {
      const float x = static_cast<float>(i % 100) * 0.85f, y = static_cast<float>(i / 100) * 1.4f;
      element = i % 3 == 0 ? LetterWithCounter(doc, x, y, i) : Polyline(doc, Blob(x, y, 0.5f, i));
    } else {
      const float x = unit(random) * 60, y = unit(random) * 60;
      switch (i % 3) {
        case 0:
          element = Polyline(doc, Blob(x, y, 0.3f + unit(random), i));
          break;
        case 1:
          element = Polyline(doc, Rectangle(x, y, 0.2f + unit(random), 0.2f + unit(random)));
          break;
        default: {
          element = doc.Pattern().NewElement(kerf::model::TypeCircle);
          auto& circle = static_cast<kerf::model::CCircleEle&>(*element);
          circle.SetCentre(x, y);
          circle.SetRadius(0.2f + unit(random) * 0.6f);
        }
      }
    }
    element->id = kerf::document::FixturePattern(doc).nextId++;
    kerf::document::FixturePattern(doc).AddElement(std::move(element));
  }
}

std::vector<int> AllIds(const CCutDoc& doc) {
  std::vector<int> ids;
  for (const auto& element : doc.Pattern().Elements()) ids.push_back(element->id);
  return ids;
}

void ShapeOp(benchmark::State& state, Mix mix, bool weld) {
  kerf::SilentNotifier notifier;
  int outlines = 0;
  std::unique_ptr<CCutDoc> doc;
  std::vector<int> ids;
  for (auto _ : state) {
    state.PauseTiming();
    doc = std::make_unique<CCutDoc>(notifier);  // the last one goes while the clock stands
    BuildLetters(*doc, mix);
    ids = AllIds(*doc);
    state.ResumeTiming();
    if (weld) {
      outlines = kerf::document::Weld(*doc, ids).outlines;
    } else {
      kerf::document::ContourOptions options;
      options.distance = 0.1;
      outlines = kerf::document::Contour(*doc, ids, options).outlines;
    }
  }
  state.counters["elements"] = 10'000;
  state.counters["outlines"] = outlines;
}

// The floor: the same shapes' areas united once, nothing else (no areas taken of the
// elements, no shapes set aside, no edit).
void UnionFloor(benchmark::State& state, Mix mix) {
  kerf::SilentNotifier notifier;
  CCutDoc doc(notifier);
  BuildLetters(doc, mix);
  std::vector<Rings> areas;
  for (const auto& element : doc.Pattern().Elements()) {
    areas.push_back(kerf::model::AreaOf(*element).area);
  }
  std::size_t pieces = 0;
  for (auto _ : state) {
    pieces = kerf::model::PiecesOfAreas(areas).value().size();
  }
  state.counters["areas"] = static_cast<double>(areas.size());
  state.counters["outlines"] = static_cast<double>(pieces);
}

void BM_Weld(benchmark::State& state) {
  ShapeOp(state, static_cast<Mix>(state.range(0)), true);
}
void BM_Contour(benchmark::State& state) {
  ShapeOp(state, static_cast<Mix>(state.range(0)), false);
}
void BM_UnionFloor(benchmark::State& state) {
  UnionFloor(state, static_cast<Mix>(state.range(0)));
}
BENCHMARK(BM_Weld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Contour)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UnionFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 closed cuts. ScriptRows: rows of letters with counters, every twentieth letter
// with a thin stroke beside it. Scatter: random rectangles and letters over 150 x 100 cm,
// some of them slivers, with the gaps that falling at random makes.
Rings WeedingDesign(Mix mix) {
  Rings cuts;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(0, 1);
  for (int i = 0; static_cast<int>(cuts.size()) < 100'000; ++i) {
    if (mix == Mix::ScriptRows) {
      const float x = static_cast<float>(i % 250) * 1.2f, y = static_cast<float>(i / 250) * 1.3f;
      cuts.push_back(Blob(x, y, 0.5f, i));
      if (i % 2 == 0) cuts.push_back(Blob(x, y, 0.15f, i + 1));
      if (i % 20 == 0) cuts.push_back(Rectangle(x + 0.62f, y - 0.4f, 0.05f, 0.8f));
    } else {
      const float x = unit(random) * 150, y = unit(random) * 100;
      if (i % 2 == 0) {
        cuts.push_back(Blob(x, y, 0.15f + 0.3f * unit(random), i));
      } else {
        const bool sliver = i % 25 == 1;
        cuts.push_back(Rectangle(x, y, sliver ? 0.04f : 0.2f + unit(random), 0.2f + unit(random)));
      }
    }
  }
  return cuts;
}

void BM_WeedingCheck(benchmark::State& state) {
  const Rings cuts = WeedingDesign(static_cast<Mix>(state.range(0)));
  std::size_t thin = 0;
  for (auto _ : state) thin = kerf::output::FindThinParts(cuts, 0.1).value().size();
  state.counters["paths"] = static_cast<double>(cuts.size());
  state.counters["thin"] = static_cast<double>(thin);
}

void BM_WeedingFloor(benchmark::State& state) {
  const Rings cuts = WeedingDesign(static_cast<Mix>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        kerf::model::Union(kerf::model::PolygonSet{cuts, kerf::model::FillRule::EvenOdd}));
  }
  state.counters["paths"] = static_cast<double>(cuts.size());
}
BENCHMARK(BM_WeedingCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WeedingFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();

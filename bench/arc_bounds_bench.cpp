// The arc's bounds from its ends and the steps next to the axes, against uniting every
// 2-degree step of its path; the first also checks a million random arcs for bit-equal
// results and fails the run on any difference (the unit test checks a smaller sample).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/arc_ele.h"
#include "model/testing/random_arcs.h"

namespace {

using kerf::model::testing::RandomArc;

std::vector<RandomArc> MillionArcs() {
  kerf::model::testing::RandomArcs source(2026);
  std::vector<RandomArc> arcs(1000000);
  for (RandomArc& arc : arcs) arc = source.Next();
  return arcs;
}

void BM_ArcBoundsChecked(benchmark::State& state) {
  const std::vector<RandomArc> arcs = MillionArcs();
  for (auto _ : state) {
    for (const RandomArc& arc : arcs) {
      const auto fast =
          kerf::model::ArcPathBounds(arc.centre, arc.radius, arc.startDeg, arc.endDeg);
      if (!kerf::model::testing::SameBits(fast, kerf::model::testing::BoundsOfEveryStep(arc))) {
        state.SkipWithError(("bounds differ at start " + std::to_string(arc.startDeg) + ", end " +
                             std::to_string(arc.endDeg))
                                .c_str());
        return;
      }
    }
  }
  state.counters["arcs"] = static_cast<double>(arcs.size());
}
BENCHMARK(BM_ArcBoundsChecked)->Unit(benchmark::kMillisecond)->Iterations(1);

template <bool Fast>
void BM_ArcBounds(benchmark::State& state) {
  const std::vector<RandomArc> arcs = MillionArcs();
  for (auto _ : state) {
    for (const RandomArc& arc : arcs) {
      if constexpr (Fast) {
        benchmark::DoNotOptimize(
            kerf::model::ArcPathBounds(arc.centre, arc.radius, arc.startDeg, arc.endDeg));
      } else {
        benchmark::DoNotOptimize(kerf::model::testing::BoundsOfEveryStep(arc));
      }
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * arcs.size()));
}
BENCHMARK(BM_ArcBounds<true>)->Name("ArcBoundsFromAxisSteps")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArcBounds<false>)->Name("ArcBoundsFromEveryStep")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

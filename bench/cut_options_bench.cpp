// The cutting job of a 100,000-path design with every sign-making option on (weed box
// and lines, overcut, mirror, inside-out order, panels), next to the same job with
// every option off; the options must keep the job well under two seconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/element.h"
#include "model/notifier.h"
#include "output/cut_options.h"
#include "output/plot_job.h"

namespace {

using kerf::model::CElement;
using kerf::model::FPoint;
using kerf::model::FRect;

constexpr int PathCount = 100'000;
constexpr int Columns = 250;

std::unique_ptr<CElement> Rectangle(float x1, float y1, float x2, float y2) {
  auto rect = std::make_unique<CElement>();
  rect->type = kerf::model::TypePoly;
  rect->points = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  return rect;
}

// Letter-sized closed paths in rows over an A3 sheet, outer before inner as designs hold
// them: every fourth cell also has a counter inside.
const std::vector<std::unique_ptr<CElement>>& Design() {
  static const auto design = [] {
    std::vector<std::unique_ptr<CElement>> elements;
    elements.reserve(PathCount);
    for (int cell = 0; static_cast<int>(elements.size()) < PathCount; ++cell) {
      const float x = static_cast<float>(cell % Columns) * 0.168f;
      const float y = static_cast<float>(cell / Columns) * 0.094f;
      elements.push_back(Rectangle(x, y, x + 0.12f, y + 0.08f));
      if (cell % 4 == 0 && static_cast<int>(elements.size()) < PathCount) {
        elements.push_back(Rectangle(x + 0.03f, y + 0.02f, x + 0.09f, y + 0.06f));
      }
    }
    return elements;
  }();
  return design;
}

std::string JobPath() {
  return (std::filesystem::temp_directory_path() / "kerf_cut_options_bench.plt").string();
}

void CutWith(benchmark::State& state, const kerf::output::CutOptions& options) {
  const auto& design = Design();
  const FRect bounds{0, 0, 42, 30};
  kerf::SilentNotifier notifier;
  for (auto _ : state) {
    kerf::output::CPlotJob job(notifier);
    job.directMapping = true;
    job.knifeOffset = 0.05f;
    job.options = options;
    job.SetClip({-2, -2, 44, 32});
    if (!job.Generate(design, bounds, {&bounds, 1}, "VELTA220", JobPath())) {
      state.SkipWithError("job not written");
      return;
    }
  }
  state.counters["paths"] = PathCount;
  state.counters["panels"] = kerf::output::JobCount(bounds, options);
  state.counters["job MB"] = static_cast<double>(std::filesystem::file_size(JobPath())) / 1e6;
}

kerf::output::CutOptions EveryOption(float panelWidth) {
  kerf::output::CutOptions options;
  options.weedBox = true;
  options.weedLines = true;
  options.overcut = 0.1f;
  options.mirror = true;
  options.order = kerf::output::CutOrder::InsideOut;
  options.panels = {panelWidth, 1.0f};
  return options;
}

void BM_EveryOptionOff(benchmark::State& state) {
  CutWith(state, {});
}
BENCHMARK(BM_EveryOptionOff)->Unit(benchmark::kMillisecond);

// One job: the design fits the material, so no panels.
void BM_EveryOptionOnOneJob(benchmark::State& state) {
  CutWith(state, EveryOption(0.0f));
}
BENCHMARK(BM_EveryOptionOnOneJob)->Unit(benchmark::kMillisecond);

// The first of two panels on 30 cm material.
void BM_EveryOptionOnFirstPanel(benchmark::State& state) {
  CutWith(state, EveryOption(30.0f));
}
BENCHMARK(BM_EveryOptionOnFirstPanel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

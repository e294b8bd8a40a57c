// The cutting commands' job generation on a document of 100,000 polylines (1,000,000
// segments): the Plot command's job, the preview's job read back through the HPGL import
// into the preview list, and the blade-tip simulation over that list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "document/cut_doc.h"
#include "document/pattern.h"
#include "document/testing/fixture_access.h"
#include "import/plt_reader.h"
#include "model/block_ele.h"
#include "model/notifier.h"
#include "model/poly_ele.h"
#include "output/blade_path.h"
#include "output/plot_jobs.h"

namespace {

constexpr int PolylineCount = 100'000;
constexpr int SegmentsPerPolyline = 10;

// Zig-zags over the A4 page's margin rectangle: every vertex is a sharp corner.
kerf::document::CCutDoc& Document() {
  // The three statics are built in this order on the first call and destroyed in reverse, so the
  // notifier handed to the document outlives it. Later calls return the same filled document,
  // which the benchmarks share.
  static kerf::SilentNotifier notifier;
  static kerf::document::CCutDoc doc(notifier);
  static const bool filled = [] {
    for (int i = 0; i < PolylineCount; ++i) {
      auto line = std::make_unique<kerf::model::CPolyEle>();
      // There are 100 columns and 1,000 rows. A zig-zag is 0.15 wide on a 0.18 pitch and 0.02 high
      // on a 0.026 pitch, so neighbours never touch. The last row starts at 2.0 + 999 * 0.026 =
      // 27.974.
      const float x0 = 1.5f + static_cast<float>(i % 100) * 0.18f;
      const float y0 = 2.0f + static_cast<float>(i / 100) * 0.026f;
      // The bound is inclusive because 10 segments need 11 points.
      for (int k = 0; k <= SegmentsPerPolyline; ++k) {
        line->points.push_back({x0 + 0.015f * k, y0 + (k % 2 == 0 ? 0.0f : 0.02f)});
      }
      line->RecalcBounds();
      kerf::document::FixturePattern(doc).AddElement(std::move(line));
    }
    kerf::document::FixturePattern(doc).RecalcBounds();
    return true;
  }();
  (void)filled;
  return doc;
}

std::string JobPath() {
  return (std::filesystem::temp_directory_path() / "kerf_cutting_bench.plt").string();
}

kerf::output::PlotSettings Settings(float knifeOffset) {
  kerf::output::PlotSettings settings;
  settings.knifeOffset = knifeOffset;
  return settings;
}

void BM_PlotCommandJob(benchmark::State& state) {
  auto& doc = Document();
  kerf::SilentNotifier notifier;
  const auto settings = Settings(static_cast<float>(state.range(0)) / 100.0f);
  for (auto _ : state) {
    if (!kerf::output::WritePlotJob(doc, settings, JobPath(), notifier)) {
      state.SkipWithError("job not written");
      return;
    }
  }
  // The size is read after the timed loop, from the job its last iteration left at the shared
  // path.
  state.counters["job MB"] = static_cast<double>(std::filesystem::file_size(JobPath())) / 1e6;
}

// The preview list as the Plot Preview command builds it.
std::unique_ptr<kerf::document::CPattern> PreviewList(const kerf::output::PlotSettings& settings,
                                                      kerf::Notifier& notifier) {
  if (!kerf::output::WritePreviewJob(Document(), settings, JobPath(), notifier)) return nullptr;
  kerf::document::CPattern imported;
  kerf::import::CPltReader reader(notifier);
  reader.ImportFile(JobPath(), imported);
  auto list = std::make_unique<kerf::document::CPattern>();
  for (const auto& element : imported.Elements()) {
    // Only members of blocks enter the list, taken one level deep; an element standing outside a
    // block is passed over.
    const auto* block = dynamic_cast<const kerf::model::CBlockEle*>(element.get());
    if (!block) continue;
    for (const auto& member : block->Members()) {
      // The members belong to `imported`, which dies on return, so the list gets its own copies.
      // CreateEmpty gives an element of the member's own kind for CopyFrom to fill, and the bounds
      // are recomputed before the list takes it over.
      auto copy = member->CreateEmpty();
      copy->CopyFrom(*member);
      copy->RecalcBounds();
      list->AddElement(std::move(copy));
    }
  }
  list->RecalcBounds();
  return list;
}

void BM_PreviewJobAndList(benchmark::State& state) {
  kerf::SilentNotifier notifier;
  const auto settings = Settings(static_cast<float>(state.range(0)) / 100.0f);
  int count = 0;
  for (auto _ : state) {
    // Each iteration times the whole chain: writing the job, reading it back and copying the
    // members.
    const auto list = PreviewList(settings, notifier);
    if (!list) {
      state.SkipWithError("job not written");
      return;
    }
    count = list->Count();
  }
  state.counters["preview elements"] = count;
}

void BM_BladeTipOverPreview(benchmark::State& state) {
  kerf::SilentNotifier notifier;
  // The list is built once before the loop, so only the blade-tip simulation is timed. The offset
  // given to it must match the one the job was made with.
  const auto list = PreviewList(Settings(0.05f), notifier);
  for (auto _ : state) {
    const auto paths = kerf::output::BladeTipPaths(list->Elements(), 0.05f);
    benchmark::DoNotOptimize(paths.data());
  }
}

// Arguments: the knife offset in hundredths of a centimetre (0 or 5, i.e. 0.5 mm).
BENCHMARK(BM_PlotCommandJob)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewJobAndList)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BladeTipOverPreview)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Cutting-job speed and memory: a design of 100,000 polylines with 1,000,000 segments,
// cut with and without a 0.5 mm knife offset, next to the floor: the same numbers
// formatted and written by a bare loop with no geometry at all; for the knife offset, a
// floor that writes that job's very bytes the same way.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/element.h"
#include "model/notifier.h"
#include "output/plot_job.h"

namespace {

using kerf::model::CElement;
using kerf::model::FPoint;
using kerf::model::FRect;

constexpr int PolylineCount = 100'000;
constexpr float KnifeOffset = 0.05f;  // cm
constexpr int SegmentsPerPolyline = 10;
constexpr double SegmentCount = static_cast<double>(PolylineCount) * SegmentsPerPolyline;

// Zig-zags of 11 points spread over an A3 sheet: every vertex is a sharp corner, so the
// compensated run swings at each one.
const std::vector<std::unique_ptr<CElement>>& Design() {
  static const auto design = [] {
    std::vector<std::unique_ptr<CElement>> elements;
    elements.reserve(PolylineCount);
    for (int i = 0; i < PolylineCount; ++i) {
      auto line = std::make_unique<CElement>();
      line->type = kerf::model::TypePoly;
      const float x0 = static_cast<float>(i % 250) * 0.16f;
      const float y0 = static_cast<float>(i / 250) * 0.07f;
      for (int k = 0; k <= SegmentsPerPolyline; ++k) {
        line->points.push_back({x0 + 0.015f * k, y0 + (k % 2 == 0 ? 0.0f : 0.05f)});
      }
      elements.push_back(std::move(line));
    }
    return elements;
  }();
  return design;
}

std::string JobPath() {
  return (std::filesystem::temp_directory_path() / "kerf_plot_bench.plt").string();
}

void Report(benchmark::State& state, std::uintmax_t bytes) {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const double iterations = static_cast<double>(state.iterations());
  state.counters["segments/s"] =
      benchmark::Counter(SegmentCount * iterations, benchmark::Counter::kIsRate);
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) * iterations / 1e6,
                                              benchmark::Counter::kIsRate);
  state.counters["job MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["peak RSS MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Writes the design's cutting job to JobPath().
bool WriteJob(float knifeOffset) {
  const FRect bounds{0, 0, 42, 30};
  kerf::SilentNotifier notifier;
  kerf::output::CPlotJob job(notifier);
  job.directMapping = true;
  job.knifeOffset = knifeOffset;
  job.SetClip({-1, -1, 43, 31});
  return job.Generate(Design(), bounds, {&bounds, 1}, "VELTA220", JobPath());
}

void CutDesign(benchmark::State& state, float knifeOffset) {
  for (auto _ : state) {
    if (!WriteJob(knifeOffset)) {
      state.SkipWithError("job not written");
      return;
    }
  }
  Report(state, std::filesystem::file_size(JobPath()));
}

void BM_CutPlain(benchmark::State& state) {
  CutDesign(state, 0.0f);
}
void BM_CutKnifeOffset(benchmark::State& state) {
  CutDesign(state, KnifeOffset);
}

// The floor: the same strokes' numbers, pre-mapped, formatted and written in one loop.
void BM_FormattingFloor(benchmark::State& state) {
  const auto& design = Design();
  constexpr double Scale = 393.70078;
  std::vector<std::int32_t> numbers;
  numbers.reserve(static_cast<std::size_t>(PolylineCount) * (SegmentsPerPolyline + 1) * 2);
  for (const auto& element : design) {
    for (const FPoint p : element->points) {
      numbers.push_back(static_cast<std::int32_t>(p.x * Scale));
      numbers.push_back(static_cast<std::int32_t>(p.y * Scale));
    }
  }
  for (auto _ : state) {
    std::FILE* file = std::fopen(JobPath().c_str(), "wb");
    std::string text = "IN;SP1;LT";
    std::size_t n = 0;
    char digits[16];
    auto number = [&](std::int32_t value) {
      const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
      text.append(digits, end);
    };
    for (std::size_t line = 0; line < design.size(); ++line) {
      text += ";\r\nPU";
      for (int k = 0; k <= SegmentsPerPolyline; ++k, n += 2) {
        if (k == 1) text += ";PD";
        if (k > 1) text += ',';
        number(numbers[n]);
        text += ',';
        number(numbers[n + 1]);
      }
      std::fwrite(text.data(), 1, text.size(), file);
      text.clear();
    }
    text = ";PU0,0;\r\nPG;";
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  Report(state, std::filesystem::file_size(JobPath()));
}

// The floor of the knife-offset job: the very bytes that job writes, every number
// formatted with to_chars and the words between them copied, written in 64 KiB pieces.
void BM_FormattingFloorKnifeOffsetBytes(benchmark::State& state) {
  if (!WriteJob(KnifeOffset)) {
    state.SkipWithError("job not written");
    return;
  }
  std::string bytes(std::filesystem::file_size(JobPath()), '\0');
  std::FILE* in = std::fopen(JobPath().c_str(), "rb");
  const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), in);
  std::fclose(in);
  bytes.resize(read);
  struct Piece {
    std::string_view words;  // before the number
    std::int32_t number = 0;
  };
  std::vector<Piece> pieces;
  std::string_view tail;
  for (std::size_t at = 0, start = 0; at <= bytes.size(); ++at) {
    if (at == bytes.size()) {
      tail = std::string_view(bytes).substr(start);
      break;
    }
    const bool sign = bytes[at] == '-' && at + 1 < bytes.size() &&
                      std::isdigit(static_cast<unsigned char>(bytes[at + 1]));
    if (!sign && !std::isdigit(static_cast<unsigned char>(bytes[at]))) continue;
    Piece piece{std::string_view(bytes).substr(start, at - start)};
    const auto [end, error] =
        std::from_chars(bytes.data() + at, bytes.data() + bytes.size(), piece.number);
    pieces.push_back(piece);
    at = static_cast<std::size_t>(end - bytes.data()) - 1;
    start = at + 1;
  }
  for (auto _ : state) {
    std::FILE* file = std::fopen(JobPath().c_str(), "wb");
    std::string text;
    char digits[16];
    for (const Piece& piece : pieces) {
      text.append(piece.words);
      const auto end = std::to_chars(digits, digits + sizeof digits, piece.number).ptr;
      text.append(digits, end);
      if (text.size() >= (1u << 16)) {
        std::fwrite(text.data(), 1, text.size(), file);
        text.clear();
      }
    }
    text.append(tail);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  Report(state, std::filesystem::file_size(JobPath()));
}

BENCHMARK(BM_FormattingFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutKnifeOffset)->Unit(benchmark::kMillisecond);
// Last: it holds the whole job in memory, which would show in the others' peak.
BENCHMARK(BM_FormattingFloorKnifeOffsetBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

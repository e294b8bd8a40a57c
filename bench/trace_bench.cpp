// Tracing an A4 page: the whole `kerfcut trace` process next to the `potrace` program on
// the very same bitmap (a PGM file both read), for two generated pages at 300 dpi, and
// the peak memory of both on the same pages at 600 dpi (about 35 million pixels). The
// library call alone (decoded levels in, outlines out) is timed too.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "model/image_decoder.h"
#include "trace/tracer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double A4WidthInch = 210 / 25.4, A4HeightInch = 297 / 25.4;

struct Page {
  int width, height;
  std::vector<std::uint8_t> levels;

  void Disc(double cx, double cy, double r, double hole, std::uint8_t level) {
    const int x0 = std::max(0, static_cast<int>(cx - r)),
              x1 = std::min(width - 1, static_cast<int>(cx + r));
    const int y0 = std::max(0, static_cast<int>(cy - r)),
              y1 = std::min(height - 1, static_cast<int>(cy + r));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (d <= r && d >= hole) levels[static_cast<std::size_t>(y) * width + x] = level;
      }
  }
  // A square of side 2h turned by `angle`, with a square hole of side 2 * hole.
  void Square(double cx, double cy, double h, double hole, double angle, std::uint8_t level) {
    const double c = std::cos(angle), s = std::sin(angle), reach = h * 1.5;
    const int x0 = std::max(0, static_cast<int>(cx - reach)),
              x1 = std::min(width - 1, static_cast<int>(cx + reach));
    const int y0 = std::max(0, static_cast<int>(cy - reach)),
              y1 = std::min(height - 1, static_cast<int>(cy + reach));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double u = x + 0.5 - cx, v = y + 0.5 - cy;
        const double d = std::max(std::fabs(c * u + s * v), std::fabs(-s * u + c * v));
        if (d <= h && d >= hole) levels[static_cast<std::size_t>(y) * width + x] = level;
      }
  }
  // A thick stroke with round ends, as a pen or a printed letter makes.
  void Stroke(double x0, double y0, double x1, double y1, double r, std::uint8_t level) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    const int steps = std::max(1, static_cast<int>(length / (r / 2)));
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      Disc(x0 + t * (x1 - x0), y0 + t * (y1 - y0), r, 0, level);
    }
  }
};

// Sign shapes: discs, rings, turned squares and square frames in black on white.
Page Shapes(double dpi) {
  Page page{static_cast<int>(A4WidthInch * dpi), static_cast<int>(A4HeightInch * dpi), {}};
  page.levels.assign(static_cast<std::size_t>(page.width) * page.height, 255);
  std::mt19937 random(11);
  std::uniform_real_distribution<double> x(0, page.width), y(0, page.height),
      size(0.05 * dpi, 0.6 * dpi), turn(0, 1.5), unit(0, 1);
  for (int i = 0; i < 300; ++i) {
    const double r = size(random), hole = unit(random) < 0.5 ? r * unit(random) * 0.8 : 0;
    if (i % 2 == 0)
      page.Disc(x(random), y(random), r, hole, 0);
    else
      page.Square(x(random), y(random), r, hole, turn(random), 0);
  }
  return page;
}

// A grey scan of handwriting-like strokes: uneven paper, dark strokes, dust specks.
Page Scan(double dpi) {
  Page page{static_cast<int>(A4WidthInch * dpi), static_cast<int>(A4HeightInch * dpi), {}};
  page.levels.resize(static_cast<std::size_t>(page.width) * page.height);
  std::mt19937 random(23);
  std::uniform_int_distribution<int> noise(-12, 12);
  for (int row = 0; row < page.height; ++row)
    for (int column = 0; column < page.width; ++column)
      page.levels[static_cast<std::size_t>(row) * page.width + column] =
          static_cast<std::uint8_t>(215 + 20 * column / page.width + noise(random));
  std::uniform_real_distribution<double> step(-0.08 * dpi, 0.08 * dpi), unit(0, 1);
  const double line = 0.3 * dpi, letter = 0.12 * dpi;
  for (double top = 0.8 * dpi; top < page.height - 0.8 * dpi; top += line)
    for (double left = 0.8 * dpi; left < page.width - 0.8 * dpi; left += letter) {
      if (unit(random) < 0.15) continue;  // a space between words
      double px = left, py = top;
      for (int k = 0; k < 3; ++k) {
        const double nx = px + step(random), ny = py + step(random);
        page.Stroke(px, py, nx, ny, 0.008 * dpi + 0.004 * dpi * unit(random),
                    static_cast<std::uint8_t>(30 + 40 * unit(random)));
        px = nx;
        py = ny;
      }
    }
  std::uniform_int_distribution<std::size_t> anywhere(0, page.levels.size() - 1);
  for (std::size_t i = 0; i < page.levels.size() / 2000; ++i) page.levels[anywhere(random)] = 40;
  return page;
}

// The page as a binary PGM file, which both programs read; written on first use.
std::string PageFile(const std::string& name, int dpi) {
  const fs::path folder = fs::temp_directory_path() / "kerf_trace_bench";
  fs::create_directories(folder);
  const fs::path file = folder / (name + "_" + std::to_string(dpi) + "dpi.pgm");
  if (!fs::exists(file)) {
    const Page page = name == "shapes" ? Shapes(dpi) : Scan(dpi);
    std::ofstream out(file, std::ios::binary);
    out << "P5\n" << page.width << ' ' << page.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(page.levels.data()),
              static_cast<std::streamsize>(page.levels.size()));
  }
  return file.string();
}

struct Run {
  double wall = 0, cpu = 0, peakMiB = 0;
  bool ok = false;
};

Run RunProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
            usage.ru_stime.tv_usec * 1e-6;
  run.peakMiB = usage.ru_maxrss / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// Wall time is the benchmark's time; the child's CPU and peak memory are counters.
void TimeProcess(benchmark::State& state, const std::vector<std::string>& args,
                 std::size_t pixels) {
  double cpu = 0, peak = 0;
  for (auto _ : state) {
    const Run run = RunProcess(args);
    if (!run.ok) {
      state.SkipWithError(("failed: " + args[0]).c_str());
      return;
    }
    state.SetIterationTime(run.wall);
    cpu += run.cpu;
    peak = std::max(peak, run.peakMiB);
  }
  state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
  state.counters["peak_MiB"] = peak;
  // One byte a pixel: the grey picture both programs start from.
  state.counters["picture_MiB"] = static_cast<double>(pixels) / (1024.0 * 1024.0);
}

std::size_t Pixels(int dpi) {
  return static_cast<std::size_t>(A4WidthInch * dpi) * static_cast<std::size_t>(A4HeightInch * dpi);
}

std::string Output(const char* name) {
  return (fs::temp_directory_path() / "kerf_trace_bench" / name).string();
}

void BM_KerfcutTrace(benchmark::State& state, const std::string& page, int dpi) {
  TimeProcess(state,
              {KERFCUT_BIN, "trace", PageFile(page, dpi), Output("traced.vlw"), "--threshold",
               "128", "--dpi", std::to_string(dpi)},
              Pixels(dpi));
}

// potrace's defaults are ours (turd size 2, alphamax 1, curve optimisation 0.2); -k 0.5
// splits at the same level, and SVG is its plainest vector output.
void BM_PotraceProgram(benchmark::State& state, const std::string& page, int dpi) {
  TimeProcess(
      state,
      {"potrace", "-b", "svg", "-k", "0.5", "-o", Output("potrace.svg"), PageFile(page, dpi)},
      Pixels(dpi));
}

// The library call alone: decoded levels in, outlines in cm out.
void BM_TraceCall(benchmark::State& state, const std::string& page, int dpi) {
  std::ifstream in(PageFile(page, dpi), std::ios::binary);
  std::string magic;
  kerf::model::GreyPicture picture;
  int maxLevel = 0;
  in >> magic >> picture.width >> picture.height >> maxLevel;
  in.get();
  picture.levels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  in.read(reinterpret_cast<char*>(picture.levels.data()),
          static_cast<std::streamsize>(picture.levels.size()));
  kerf::trace::TraceOptions options;
  options.threshold = 128;
  const auto box = kerf::trace::NaturalBox(picture, dpi, dpi, {0, 29.7f});
  std::size_t outlines = 0;
  for (auto _ : state) {
    const auto result = kerf::trace::Trace(picture, options, box);
    outlines = result.outlines.size();
    benchmark::DoNotOptimize(result.outlines.data());
  }
  state.counters["outlines"] = static_cast<double>(outlines);
}

void Register() {
  for (const char* page : {"shapes", "scan"}) {
    for (int dpi : {300, 600}) {
      const std::string suffix = std::string(page) + "/" + std::to_string(dpi) + "dpi";
      benchmark::RegisterBenchmark(("BM_KerfcutTrace/" + suffix).c_str(), BM_KerfcutTrace, page,
                                   dpi)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(dpi == 300 ? 5 : 2);
      benchmark::RegisterBenchmark(("BM_PotraceProgram/" + suffix).c_str(), BM_PotraceProgram, page,
                                   dpi)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(dpi == 300 ? 5 : 2);
    }
    benchmark::RegisterBenchmark((std::string("BM_TraceCall/") + page + "/300dpi").c_str(),
                                 BM_TraceCall, page, 300)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

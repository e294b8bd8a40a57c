// Opening a 10 MB PDF of paths (two generated mixes, written by cairo's PDF surface as
// design programs write them: filled letter-like outlines of curves and lines; stroked
// polylines under turns and scales) against the same page taken the long way: poppler's
// own converter (`pdftocairo -svg`, a separate process) plus our SVG import of its output.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>

#include "document/pattern.h"
#include "import/pdf_reader.h"
#include "import/svg_reader.h"
#include "model/notifier.h"

namespace {

namespace fs = std::filesystem;

constexpr double PageSize = 2000;  // points

// Closed outlines of 13 pieces (cubic curves and lines) around a grid of centres, filled.
void DrawOutlines(cairo_t* cr, int count) {
  std::mt19937 random(17);
  std::uniform_real_distribution<double> wobble(-3, 3);
  for (int n = 0; n < count; ++n) {
    const double x = 10 + (n % 180) * 11, y = 10 + (n / 180 % 180) * 11;
    cairo_move_to(cr, x + 8, y);
    for (int i = 0; i < 13; ++i) {
      const double a = (i + 1) * 2 * std::numbers::pi / 13.0;
      const double px = x + 8 * std::cos(a), py = y + 8 * std::sin(a);
      if (i % 3 == 2) {
        cairo_line_to(cr, px, py);
      } else {
        cairo_curve_to(cr, px + wobble(random), py + wobble(random), px + wobble(random),
                       py + wobble(random), px, py);
      }
    }
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// Open polylines of 20 points, stroked, each group under its own turn and scale.
void DrawStrokes(cairo_t* cr, int count) {
  std::mt19937 random(29);
  std::uniform_real_distribution<double> step(-6, 6);
  cairo_set_line_width(cr, 0.5);
  for (int n = 0; n < count; ++n) {
    if (n % 100 == 0) {
      if (n > 0) cairo_restore(cr);
      cairo_save(cr);
      cairo_translate(cr, 100 + (n / 100 % 18) * 100, 100 + (n / 1800 % 18) * 100);
      cairo_rotate(cr, n / 100 * 0.1);
      cairo_scale(cr, 1 + n / 100 % 3 * 0.25, 1);
    }
    double x = step(random) * 5, y = step(random) * 5;
    cairo_move_to(cr, x, y);
    for (int i = 0; i < 19; ++i) cairo_line_to(cr, x += step(random), y += step(random));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

const std::string& PdfFile(int mix) {
  static std::string paths[2];
  std::string& path = paths[mix];
  if (!path.empty()) return path;
  const fs::path folder = fs::temp_directory_path() / "kerf_pdf_bench";
  fs::create_directories(folder);
  path = (folder / (mix == 0 ? "outlines_10mb.pdf" : "strokes_10mb.pdf")).string();
  if (fs::exists(path)) return path;
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), PageSize, PageSize);
  cairo_t* cr = cairo_create(surface);
  if (mix == 0) {
    DrawOutlines(cr, 56'700);
  } else {
    DrawStrokes(cr, 68'000);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return path;
}

// CPU seconds of this process and of its finished children: the reference's converter
// is a child, and on a shared machine CPU time is the figure to compare.
double CpuSeconds() {
  double total = 0;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    getrusage(who, &usage);
    total += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  return total;
}

void Counters(benchmark::State& state, const std::string& file, double cpuBefore) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
  state.counters["MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
  state.counters["cpuSeconds"] =
      (CpuSeconds() - cpuBefore) /
      static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_OpenPdf(benchmark::State& state) {
  const std::string& file = PdfFile(static_cast<int>(state.range(0)));
  std::size_t elements = 0;
  const double cpuBefore = CpuSeconds();
  for (auto _ : state) {
    kerf::SilentNotifier notifier;
    kerf::document::CPattern pattern;
    kerf::import::CPdfReader reader(notifier);
    if (!reader.ImportFile(file, pattern)) state.SkipWithError("import failed");
    elements = static_cast<std::size_t>(pattern.Count());
  }
  Counters(state, file, cpuBefore);
  state.counters["elements"] = static_cast<double>(elements);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Registration order is run order: the reference below has not raised it yet.
  state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
// Wall time: the reference's conversion runs in a child process.
BENCHMARK(BM_OpenPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: poppler's `pdftocairo -svg` writing the page to a file, then our SVG
// reader opening that file, as one step.
void BM_PdftocairoThenSvgImport(benchmark::State& state) {
  if (std::system("command -v pdftocairo >/dev/null 2>&1") != 0) {
    state.SkipWithError("pdftocairo (poppler-utils) is not installed");
    return;
  }
  const std::string& file = PdfFile(static_cast<int>(state.range(0)));
  const std::string svg = fs::path(file).replace_extension(".svg").string();
  const std::string command = "pdftocairo -svg '" + file + "' '" + svg + "'";
  std::size_t elements = 0;
  const double cpuBefore = CpuSeconds();
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("pdftocairo failed");
    kerf::SilentNotifier notifier;
    kerf::document::CPattern pattern;
    kerf::import::CSvgReader reader(notifier);
    if (!reader.ImportFile(svg, pattern)) state.SkipWithError("SVG import failed");
    elements = static_cast<std::size_t>(pattern.Count());
  }
  Counters(state, file, cpuBefore);
  state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_PdftocairoThenSvgImport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

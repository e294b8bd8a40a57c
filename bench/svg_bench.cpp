// Opening a 10 MB SVG of 20,000 paths (letter-like outlines of lines and cubic curves in
// groups with transforms, as design programs write them), next to a bare read of the
// same bytes and, in the same run, Inkscape's own command-line import of the file when
// Inkscape is installed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "document/pattern.h"
#include "import/svg_reader.h"
#include "model/notifier.h"

namespace {

namespace fs = std::filesystem;

constexpr int PathCount = 20000;

std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

// One outline: a closed run of cubic curves and lines around (x, y), about 500 bytes of
// path data in its element.
std::string Outline(std::mt19937& random, double x, double y) {
  std::uniform_real_distribution<double> wobble(-1.5, 1.5);
  std::string d = "M" + Number(x) + "," + Number(y);
  for (int i = 0; i < 13; ++i) {
    const double a = (i + 1) * 6.283185307 / 13.0;
    const double px = x + 4 * std::cos(a), py = y + 4 * std::sin(a);
    if (i % 3 == 2) {
      d += " L" + Number(px) + "," + Number(py);
    } else {
      d += " C" + Number(px + wobble(random)) + "," + Number(py + wobble(random)) + " " +
           Number(px + wobble(random)) + "," + Number(py + wobble(random)) + " " + Number(px) +
           "," + Number(py);
    }
  }
  return d + " Z";
}

const std::string& SvgFile() {
  static const std::string path = [] {
    const fs::path folder = fs::temp_directory_path() / "kerf_svg_bench";
    fs::create_directories(folder);
    const fs::path file = folder / "paths_20000.svg";
    std::mt19937 random(17);
    std::ofstream out(file);
    out << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000mm\" "
           "height=\"1000mm\" viewBox=\"0 0 1000 1000\">\n";
    for (int group = 0; group < PathCount / 100; ++group) {
      out << "<g transform=\"translate(" << (group % 14) * 70 << "," << (group / 14) * 70
          << ")\">\n";
      for (int i = 0; i < 100; ++i) {
        out << "<path style=\"fill:#000000;stroke:none\" id=\"p" << group * 100 + i << "\" d=\""
            << Outline(random, 5 + (i % 10) * 6.5, 5 + (i / 10) * 6.5) << "\"/>\n";
      }
      out << "</g>\n";
    }
    out << "</svg>\n";
    return file.string();
  }();
  return path;
}

void BM_OpenSvg(benchmark::State& state) {
  const std::string& file = SvgFile();
  for (auto _ : state) {
    kerf::SilentNotifier notifier;
    kerf::document::CPattern pattern;
    kerf::import::CSvgReader reader(notifier);
    if (!reader.ImportFile(file, pattern)) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(pattern.Count());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
  state.counters["paths"] = PathCount;
}
BENCHMARK(BM_OpenSvg)->Unit(benchmark::kMillisecond);

// The floor: reading the bytes and touching each one.
void BM_BareReadSvg(benchmark::State& state) {
  const std::string& file = SvgFile();
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t sum = 0;
    for (char c : bytes) sum += static_cast<unsigned char>(c);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_BareReadSvg)->Unit(benchmark::kMillisecond);

// Inkscape opening the same file from its command line and writing it again as plain SVG:
// its import plus a writer, once (it takes seconds).
void BM_InkscapeCommandLineImport(benchmark::State& state) {
  if (std::system("command -v inkscape >/dev/null 2>&1") != 0) {
    state.SkipWithError("inkscape is not installed");
    return;
  }
  const std::string& file = SvgFile();
  const std::string out = (fs::path(file).parent_path() / "inkscape_out.svg").string();
  const std::string command =
      "inkscape '" + file + "' --export-plain-svg --export-filename='" + out + "' >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("inkscape failed");
  }
}
BENCHMARK(BM_InkscapeCommandLineImport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

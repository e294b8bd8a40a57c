// HPGL and DXF import of generated 10 MB and 100 MB files of a realistic mix (strokes and
// labels; lines, arcs, bulged polylines, splines, ellipses, texts and block references),
// next to a bare pass over the same bytes, the floor an import can reach. Counters:
// throughput in bytes per second and the peak of heap memory in use during one import.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "document/pattern.h"
#include "import/dxf_reader.h"
#include "import/plt_reader.h"
#include "model/notifier.h"

// Heap accounting for the peak-memory counter: every C++ allocation passes through here.
namespace {
// Both are constant-initialised, so allocations made by other static initialisers before main are
// already counted correctly. The benchmarks lower heapPeak to the current use before measuring, so
// it holds the peak since that reset, not since the program started.
std::atomic<std::int64_t> heapInUse{0};
std::atomic<std::int64_t> heapPeak{0};

void* Allocate(std::size_t size) {
  // malloc(0) may return null, which the next line would take for exhausted memory, while operator
  // new must give a real pointer even for size zero.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  // The usable size is counted, not the requested one, because Release has only the pointer and
  // must subtract exactly what was added here.
  const auto now = heapInUse += static_cast<std::int64_t>(malloc_usable_size(block));
  std::int64_t peak = heapPeak.load();
  // A failed exchange reloads `peak` with the stored value, so the loop ends either when this
  // total is stored or when another thread has recorded one at least as high.
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
  return block;
}

void Release(void* block) {
  if (block == nullptr) return;
  // The size has to be read before free, after which the block may no longer be queried.
  heapInUse -= static_cast<std::int64_t>(malloc_usable_size(block));
  std::free(block);
}
}  // namespace

// These replacements must stand outside the unnamed namespace to take effect for the whole
// program. The plain, array and sized forms all go through the same pair, so a block counted on
// allocation is also subtracted on release.
void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* block) noexcept {
  Release(block);
}
void operator delete[](void* block) noexcept {
  Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
  Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  Release(block);
}

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
  const fs::path folder = fs::temp_directory_path() / "kerf_import_bench";
  fs::create_directories(folder);
  return folder;
}

// Appends to the file in pieces so that making it does not raise the measured peak.
class Writer {
 public:
  explicit Writer(const fs::path& path) : file_(path, std::ios::binary) {}
  // The text is gathered in memory and written out once it passes 1 MiB. `written_` also counts
  // text still waiting in the chunk, so the generators can compare it with their target size at
  // any moment.
  void Put(const std::string& text) {
    chunk_ += text;
    written_ += text.size();
    if (chunk_.size() > (1u << 20)) Flush();
  }
  // The generators must call this after their last Put, since destroying the writer does not save
  // what is left in the chunk.
  void Flush() {
    file_ << chunk_;
    chunk_.clear();
  }
  std::size_t Written() const { return written_; }

 private:
  std::ofstream file_;
  std::string chunk_;
  std::size_t written_ = 0;
};

// A DXF group is its code on one line and its value on the next: G(10, 0.0) gives " 10" and then
// "0.0000". The argument's type picks the overload, so a real value must be passed as a double to
// be written with decimals.
std::string G(int code, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%3d\r\n%.4f\r\n", code, value);
  return text;
}
std::string G(int code, int value) {
  return std::to_string(code) + "\r\n" + std::to_string(value) + "\r\n";
}
std::string G(int code, const char* value) {
  return std::to_string(code) + "\r\n" + value + "\r\n";
}

// Layer and subclass markers, as the usual writers give every entity.
std::string Entity(const char* subclass) {
  return G(100, "AcDbEntity") + G(8, "0") + G(100, subclass);
}

std::string MakeDxf(std::size_t megabytes) {
  const fs::path path = BenchFolder() / ("mix_" + std::to_string(megabytes) + "mb.dxf");
  // A file left by an earlier run is reused. It is written under a ".part" name and renamed at the
  // end, so an interrupted run does not leave a partial file that this test would accept.
  if (fs::exists(path)) return path.string();
  Writer out(path.string() + ".part");
  out.Put(G(0, "SECTION") + G(2, "BLOCKS") + G(0, "BLOCK") + G(2, "Bolt") + G(0, "CIRCLE") +
          G(10, 0.0) + G(20, 0.0) + G(40, 3.0) + G(0, "LINE") + G(10, -4.0) + G(20, 0.0) +
          G(11, 4.0) + G(21, 0.0) + G(0, "ENDBLK") + G(0, "ENDSEC"));
  out.Put(G(0, "SECTION") + G(2, "ENTITIES"));
  // Megabytes are counted as 2^20 bytes, so 10 gives 10,485,760. The loop checks the size between
  // entities, and the file ends slightly above the target.
  const std::size_t target = megabytes << 20;
  for (int i = 0; out.Written() < target; ++i) {
    const double x = i % 2000;
    const double y = (i / 2000) % 2000;
    // Lines take two of the eight cases, so a quarter of the entities are lines and each other
    // kind is an eighth.
    switch (i % 8) {
      case 0:
      case 1:
        out.Put(G(0, "LINE") + Entity("AcDbLine") + G(10, x) + G(20, y) + G(11, x + 10) +
                G(21, y + 5));
        break;
      case 2:
        out.Put(G(0, "ARC") + Entity("AcDbCircle") + G(10, x) + G(20, y) + G(40, 7.5) +
                G(100, "AcDbArc") + G(50, 15.0) + G(51, 200.0));
        break;
      case 3: {
        std::string poly = G(0, "LWPOLYLINE") + Entity("AcDbPolyline") + G(90, 12) + G(70, 1);
        for (int v = 0; v < 12; ++v) {
          poly += G(10, x + v) + G(20, y + (v % 3));
          // Vertices 1, 5 and 9 get a bulge, the tangent of a quarter of the arc's angle: 0.4
          // makes an arc of about 87 degrees.
          if (v % 4 == 1) poly += G(42, 0.4);
        }
        out.Put(poly);
        break;
      }
      case 4: {
        // The counts must agree with the data below: 6 control points of degree 3 need 6 + 3 + 1 =
        // 10 knots. Repeating the first and last knot four times makes the curve start and end on
        // its outer control points.
        std::string spline = G(0, "SPLINE") + Entity("AcDbSpline") + G(70, 8) + G(71, 3) +
                             G(72, 10) + G(73, 6) + G(74, 0);
        for (int k : {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}) spline += G(40, static_cast<double>(k));
        for (int v = 0; v < 6; ++v) {
          spline += G(10, x + 2 * v) + G(20, y + (v % 2) * 4) + G(30, 0.0);
        }
        out.Put(spline);
        break;
      }
      case 5:
        out.Put(G(0, "TEXT") + Entity("AcDbText") + G(10, x) + G(20, y) + G(40, 8.0) +
                G(1, "OPEN 24H") + G(100, "AcDbText"));
        break;
      case 6:
        out.Put(G(0, "INSERT") + Entity("AcDbBlockReference") + G(2, "Bolt") + G(10, x) + G(20, y) +
                G(50, 30.0));
        break;
      default:
        // The second point is the end of the major axis relative to the centre, and 0.5 is the
        // ratio of minor to major axis. The parameters run from 0 to 3 radians, a little under
        // half the ellipse.
        out.Put(G(0, "ELLIPSE") + Entity("AcDbEllipse") + G(10, x) + G(20, y) + G(11, 6.0) +
                G(21, 2.0) + G(40, 0.5) + G(41, 0.0) + G(42, 3.0));
        break;
    }
  }
  out.Put(G(0, "ENDSEC") + G(0, "EOF"));
  out.Flush();
  fs::rename(path.string() + ".part", path);
  return path.string();
}

std::string MakePlt(std::size_t megabytes) {
  const fs::path path = BenchFolder() / ("mix_" + std::to_string(megabytes) + "mb.plt");
  if (fs::exists(path)) return path.string();
  Writer out(path.string() + ".part");
  out.Put("IN;SP1;");
  const std::size_t target = megabytes << 20;
  for (int i = 0; out.Written() < target; ++i) {
    const int x = (i % 500) * 40;
    const int y = (i / 500 % 500) * 40;
    // Every 50th step is a label instead of a stroke. Its text ends with the ETX character, HPGL's
    // default label terminator.
    if (i % 50 == 0) {
      out.Put("PU" + std::to_string(x) + "," + std::to_string(y) + ";LBKERF " + std::to_string(i) +
              "\x03;\r\n");
      continue;
    }
    if (i % 200 == 0) out.Put("SP" + std::to_string(i / 200 % 8 + 1) + ";");
    std::string stroke = "PU" + std::to_string(x) + "," + std::to_string(y) + ";PD";
    // One PD command carries all 24 points, separated by commas up to the closing semicolon. A
    // stroke reaches x + 72 on a grid of 40, so it overlaps its neighbours.
    for (int v = 1; v <= 24; ++v) {
      stroke += std::to_string(x + v * 3) + "," + std::to_string(y + (v % 5) * 7);
      stroke += v == 24 ? ";\r\n" : ",";
    }
    out.Put(stroke);
  }
  out.Put("PU;SP0;");
  out.Flush();
  fs::rename(path.string() + ".part", path);
  return path.string();
}

std::string FileFor(const benchmark::State& state, bool dxf) {
  const auto megabytes = static_cast<std::size_t>(state.range(0));
  return dxf ? MakeDxf(megabytes) : MakePlt(megabytes);
}

void Report(benchmark::State& state, const std::string& path, std::int64_t peak) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fs::file_size(path)));
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1 << 20);
}

template <bool Dxf>
void BM_BarePass(benchmark::State& state) {
  const std::string path = FileFor(state, Dxf);
  // The peak is reset after the file has been made, so that the generator's own allocations are
  // left out of the figure.
  heapPeak = heapInUse.load();
  const std::int64_t base = heapInUse;
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    char buffer[1 << 16];
    std::uint64_t lines = 0;
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
      // Counting line ends forces the loop to look at every byte, so the pass is more than a copy
      // into the buffer.
      for (std::size_t i = 0; i < got; ++i) lines += buffer[i] == '\n';
    }
    std::fclose(file);
    benchmark::DoNotOptimize(lines);
  }
  Report(state, path, heapPeak - base);
}

template <bool Dxf>
void BM_Import(benchmark::State& state) {
  const std::string path = FileFor(state, Dxf);
  std::int64_t peak = 0;
  for (auto _ : state) {
    // The baseline is taken before the notifier, pattern and reader exist, so their memory counts
    // towards the import. All three are gone by the next iteration, which starts from a fresh
    // baseline, and the highest rise is reported.
    const std::int64_t base = heapInUse;
    heapPeak = base;
    kerf::SilentNotifier notifier;
    kerf::document::CPattern pattern;
    bool ok = false;
    if constexpr (Dxf) {
      kerf::import::CDxfReader reader(notifier);
      ok = reader.ImportFile(path, pattern);
    } else {
      kerf::import::CPltReader reader(notifier);
      ok = reader.ImportFile(path, pattern);
    }
    if (!ok) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(pattern.Count());
    peak = std::max(peak, heapPeak - base);
  }
  Report(state, path, peak);
}

BENCHMARK(BM_BarePass<true>)->Name("DxfBarePass")->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import<true>)
    ->Name("DxfImport")
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_BarePass<false>)
    ->Name("PltBarePass")
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import<false>)
    ->Name("PltImport")
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();

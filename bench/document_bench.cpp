// Loading and saving a large ".vlw" document (1,000,000 polylines of four points),
// next to a bare read of the same file's bytes, which is the floor a load can reach.
// Counters: throughput in bytes per second and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/cut_doc.h"
#include "model/file_io.h"
#include "model/notifier.h"

namespace {

namespace fs = std::filesystem;

constexpr int PolylineCount = 1'000'000;
constexpr int PointsPerPolyline = 4;

void Put(std::string& out, const void* data, std::size_t size) {
  out.append(static_cast<const char*>(data), size);
}
template <typename T>
void Put(std::string& out, T value) {
  Put(out, &value, sizeof value);  // the bench runs on little-endian machines
}

// Written directly, record by record, so that making the file does not raise the
// peak memory the load is measured against.
std::string MakeDocument() {
  const fs::path path = fs::temp_directory_path() / "kerf_document_bench.vlw";
  if (fs::exists(path)) return path.string();
  std::ofstream file(path.string() + ".part", std::ios::binary);
  std::string chunk;
  Put(chunk, 1.2f);
  Put(chunk, 28.7f);
  const auto page = kerf::document::PageBlock().Encode();
  Put(chunk, page.data(), page.size());
  Put<std::uint16_t>(chunk, 20);
  Put<std::int32_t>(chunk, PolylineCount + 1);
  for (float v : {0.0f, 0.0f, 1000.0f, 1000.0f}) Put(chunk, v);
  Put<std::uint16_t>(chunk, 0xFFFF);
  Put<std::uint32_t>(chunk, PolylineCount);
  for (int i = 0; i < PolylineCount; ++i) {
    if (i == 0) {
      Put<std::uint16_t>(chunk, 0xFFFF);
      Put<std::uint16_t>(chunk, 0);
      Put<std::uint16_t>(chunk, 8);
      Put(chunk, "CPolyEle", 8);
    } else {
      Put<std::uint16_t>(chunk, 0x8001);
    }
    const float x = static_cast<float>(i % 1000);
    const float y = static_cast<float>(i / 1000);
    Put<std::uint16_t>(chunk, 3);
    Put<std::uint16_t>(chunk, 2);
    Put<std::int32_t>(chunk, i + 1);
    Put<std::int32_t>(chunk, 0);
    Put(chunk, 0.25f);
    Put<std::int32_t>(chunk, 0);
    Put<std::uint32_t>(chunk, 0);
    for (float v : {x, y, x + 1, y + 1}) Put(chunk, v);
    Put<std::uint16_t>(chunk, PointsPerPolyline);
    for (float v : {x, y, x + 1, y, x + 1, y + 1, x, y + 1}) Put(chunk, v);
    if (chunk.size() > (1 << 20)) {
      file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      chunk.clear();
    }
  }
  file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  file.close();
  fs::rename(path.string() + ".part", path);
  return path.string();
}

const std::string& DocumentPath() {
  static const std::string path = MakeDocument();
  return path;
}

double PeakRssMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Resident memory now, so that a benchmark's own rise can be told from what came before.
double CurrentRssMegabytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0;
  double resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void SetCounters(benchmark::State& state, std::uintmax_t fileSize) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
  state.counters["fileMB"] = static_cast<double>(fileSize) / (1024.0 * 1024.0);
  state.counters["peakRssMB"] = PeakRssMegabytes();
  state.counters["peakRssPerFile"] =
      PeakRssMegabytes() * 1024.0 * 1024.0 / static_cast<double>(fileSize);
}

void BM_ReadBytesFloor(benchmark::State& state) {
  const std::string& path = DocumentPath();
  for (auto _ : state) {
    auto bytes = kerf::ReadFileBytes(path);
    benchmark::DoNotOptimize(bytes);
  }
  SetCounters(state, fs::file_size(path));
}

void BM_LoadDocument(benchmark::State& state) {
  const std::string& path = DocumentPath();
  kerf::SilentNotifier notifier;
  state.counters["startRssMB"] = CurrentRssMegabytes();
  for (auto _ : state) {
    kerf::document::CCutDoc doc(notifier);
    if (!doc.OnOpenDocument(path)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(doc.Pattern().Count());
  }
  SetCounters(state, fs::file_size(path));
}

void BM_SaveDocument(benchmark::State& state) {
  const std::string& path = DocumentPath();
  kerf::SilentNotifier notifier;
  kerf::document::CCutDoc doc(notifier);
  if (!doc.OnOpenDocument(path)) state.SkipWithError("load failed");
  const std::string target = path + ".saved.vlw";
  for (auto _ : state) {
    if (!doc.OnSaveDocument(target)) state.SkipWithError("save failed");
  }
  SetCounters(state, fs::file_size(target));
  fs::remove(target);
}

// Registration order is run order: the load's peak is read before the save raises it.
BENCHMARK(BM_ReadBytesFloor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

// svg_cut_lines FILE.svg...: the cut lines the SVG import makes of files, for the suite
// script (scripts/svg_suite.py) to lay over reference renderings. For each file it prints
// "file NAME", then "refused" or "page W H" (mm) and one "path x y x y ..." line (mm, y down
// from the page's top, as the file draws) per cut path. One process for many files keeps
// the suite's run short.
#include <cstdint>
#include <iostream>
#include <span>
#include <string_view>

#include "document/pattern.h"
#include "import/svg_reader.h"
#include "model/notifier.h"
#include "model/path_sink.h"

namespace {

class ToStderr : public kerf::Notifier {
 public:
  void Notify(kerf::Severity, std::string_view text) override { std::cerr << text << '\n'; }
};

class PrintPaths : public kerf::model::CPathSink {
 public:
  explicit PrintPaths(float pageHeightMm) : height_(pageHeightMm) {}
  void CutPath(std::span<const kerf::model::FPoint> points, std::int32_t) override {
    if (points.size() < 2) return;
    std::cout << "path";
    for (const auto& p : points) std::cout << ' ' << p.x * 10 << ' ' << height_ - p.y * 10;
    std::cout << '\n';
  }

 private:
  float height_;
};

void PrintFile(const char* path) {
  std::cout << "file " << path << '\n';
  ToStderr notifier;
  kerf::import::CSvgReader reader(notifier);
  kerf::document::CPattern pattern;
  if (!reader.ImportFile(path, pattern)) {
    std::cout << "refused\n";
    return;
  }
  const kerf::model::FPoint page = reader.PageSizeMm();
  std::cout << "page " << page.x << ' ' << page.y << '\n';
  PrintPaths sink(page.y);
  for (const auto& element : pattern.Elements()) element->CutPaths(sink);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: svg_cut_lines FILE.svg...\n";
    return 2;
  }
  for (int i = 1; i < argc; ++i) PrintFile(argv[i]);
  return 0;
}

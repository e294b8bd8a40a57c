// Lettering throughput: laying out and flattening long texts from outline glyphs and
// from stroke glyphs, reported as characters per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "lettering/stroke_font.h"
#include "lettering/text_ele.h"
#include "model/notifier.h"
#include "model/program_folder.h"
#include "platform/freetype_fonts.h"

namespace {

using kerf::lettering::CTextEle;
using kerf::lettering::TextServices;

constexpr int Characters = 10000;

void LayOut(benchmark::State& state, const CTextEle& text, int characters) {
  // The total keeps growing over the iterations and serves only to keep the layout work from being
  // optimised away.
  std::size_t points = 0;
  for (auto _ : state) {
    const auto polylines = text.CutPolylines();
    for (const auto& polyline : polylines) points += polyline.size();
    benchmark::DoNotOptimize(points);
  }
  state.SetItemsProcessed(state.iterations() * characters);
  // This kind of counter is multiplied by the iterations and divided by the elapsed time, so the
  // count for one pass becomes characters per second.
  state.counters["chars/s"] = benchmark::Counter(static_cast<double>(characters),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void OutlineText(benchmark::State& state) {
  kerf::platform::FreeTypeFonts fonts;
  kerf::SilentNotifier notifier;
  const TextServices services{&fonts, &notifier, {}};
  CTextEle text(&services);
  const std::string line = "The quick brown fox jumps over the lazy dog 0123456789. ";
  while (text.text.size() < Characters) text.text += line;
  // The line has 56 characters, so the loop stops at 179 copies, or 10,024, and the text is cut to
  // exactly 10,000.
  text.text.resize(Characters);
  LayOut(state, text, Characters);
}

void StrokeText(benchmark::State& state) {
  const std::string file = kerf::DataPath(kerf::lettering::FangSongFontFile);
  // The stroke font is a data file that may be absent; the benchmark then reports an error instead
  // of timing a text without it.
  if (!std::filesystem::exists(file)) {
    state.SkipWithError("stroke font not installed");
    return;
  }
  kerf::platform::FreeTypeFonts fonts;
  kerf::SilentNotifier notifier;
  const TextServices services{&fonts, &notifier, {}};
  CTextEle text(&services);
  text.font.SetFaceName("\xB7\xC2\xCB\xCE_GB2312");
  // Walk the first hanzi rows of GB2312 (0xB0A1 on), two bytes per character.
  for (int i = 0; i < Characters; ++i) {
    // A row has 94 cells and 39 rows are used, so the text repeats after 3,666 characters. For i =
    // 9999 the bytes are 0xB0 + 28 = 0xCC and 0xA1 + 35 = 0xC4.
    text.text += static_cast<char>(0xB0 + (i / 94) % 39);
    text.text += static_cast<char>(0xA1 + i % 94);
  }
  // The rate counts characters, although the text holds twice as many bytes.
  LayOut(state, text, Characters);
}

BENCHMARK(OutlineText)->Unit(benchmark::kMillisecond);
BENCHMARK(StrokeText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

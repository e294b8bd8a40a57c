// libFuzzer target of tracing: decoded grey levels and options in, closed outlines out.
// Bytes: width and height (one byte each, 1 to 256), a flags byte (bit 0 invert, bit 1
// given threshold, bit 2 no curve optimisation), the threshold, the turd size, the corner
// threshold in 64ths; the rest are the levels, row by row, white where they run out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/image_decoder.h"
#include "trace/tracer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kerf;
  constexpr std::size_t Header = 6;
  if (size < Header) return 0;
  model::GreyPicture picture;
  picture.width = data[0] + 1;
  picture.height = data[1] + 1;
  picture.dpiX = picture.dpiY = 300;
  trace::TraceOptions options;
  options.invert = (data[2] & 1) != 0;
  if (data[2] & 2) options.threshold = data[3];
  options.optimiseCurves = (data[2] & 4) == 0;
  options.turdSize = data[4];
  options.alphaMax = data[5] / 64.0;
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  picture.levels.assign(count, 255);
  for (std::size_t i = 0; i < count && Header + i < size; ++i) picture.levels[i] = data[Header + i];

  const model::FRect box = trace::NaturalBox(picture, 300, 300, {1.2f, 28.7f});
  const trace::TraceResult result = trace::Trace(picture, options, box);
  if (result.status != trace::TraceStatus::Done) std::abort();
  // Curves may bulge past the pixels they follow, but never by more than a pixel or two.
  const float slack = 2 * 2.54f / 300;
  for (const model::CPointArray& outline : result.outlines) {
    if (outline.size() < 4 || outline.front() != outline.back()) std::abort();
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const model::FPoint p = outline[i];
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < box.minX - slack ||
          p.x > box.maxX + slack || p.y < box.minY - slack || p.y > box.maxY + slack)
        std::abort();
      if (i > 0 && p == outline[i - 1]) std::abort();
    }
  }
  return 0;
}

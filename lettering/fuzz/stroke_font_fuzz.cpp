// Opens arbitrary bytes as a stroke font and decodes a handful of characters from it: a
// damaged font must be refused or give missing glyphs with a message, never a read
// outside the file, a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <span>

#include "lettering/stroke_font.h"
#include "model/notifier.h"
#include "testing/memory_file.h"

namespace {

// Punctuation, a letter and common characters of both shipped faces' first rows.
constexpr std::uint16_t Characters[] = {0xA1A1, 0xA3C1, 0xB0A1, 0xB0A2, 0xD6D0, 0xCEC4};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kerf::testing::MemoryFile file;
  file.Fill(std::span(data, size));
  kerf::SilentNotifier notifier;
  kerf::lettering::CStrokeFont font(notifier);
  if (!font.Open(file.Path())) return 0;
  for (const std::uint16_t code : Characters) {
    if (font.Decode(std::uint8_t(code >> 8), std::uint8_t(code & 0xFF))) (void)font.Strokes();
  }
  return 0;
}

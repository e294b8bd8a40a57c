// Small pictures made on the spot with QImage, so the decoder tests need no binary
// fixture files: encoded bytes of a given size, resolution and pixel pattern.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kerf::platform::testing {

inline std::vector<std::uint8_t> EncodedPicture(
    int width, int height, double pixelsPerInch, const char* format = "PNG",
    const std::function<QRgb(int, int)>& pixel = [](int, int) { return qRgb(10, 20, 30); }) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, pixel(x, y));
  const int perMetre = static_cast<int>(std::lround(pixelsPerInch / 0.0254));
  image.setDotsPerMeterX(perMetre);
  image.setDotsPerMeterY(perMetre);
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return {encoded.begin(), encoded.end()};
}

inline std::string WriteTestFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::string path = std::string(KERF_TEST_TMP) + "/" + name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace kerf::platform::testing

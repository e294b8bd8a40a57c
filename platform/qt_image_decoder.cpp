// QImageReader over an in-memory buffer; the pixels are handed on as 32-bit ARGB rows
// so that the model never sees a Qt type.
#include "platform/qt_image_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <limits>

namespace kerf::platform {
namespace {

constexpr double InchesPerMetre = 0.0254;

}  // namespace

std::optional<model::DecodedPicture> QtImageDecoder::Decode(std::span<const std::uint8_t> bytes,
                                                            std::string* why) const {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    if (why) *why = "no picture data";
    return std::nullopt;
  }
  // fromRawData shares the bytes; the reader never writes to them.
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage image = reader.read();
  if (image.isNull()) {
    if (why) *why = reader.errorString().toStdString();
    return std::nullopt;
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) {
    if (why) *why = "out of memory";
    return std::nullopt;
  }

  model::DecodedPicture picture;
  picture.width = image.width();
  picture.height = image.height();
  picture.dpiX = image.dotsPerMeterX() * InchesPerMetre;
  picture.dpiY = image.dotsPerMeterY() * InchesPerMetre;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                        static_cast<std::size_t>(picture.height));
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * sizeof(std::uint32_t);
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width,
                image.constScanLine(y), rowBytes);
  return picture;
}

}  // namespace kerf::platform

// QImageReader over an in-memory buffer; the pixels are handed on as 32-bit ARGB rows
// (or grey levels) so that the model never sees a Qt type.
#include "platform/qt_image_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "model/grey_picture.h"
#include "platform/stated_resolution.h"

namespace kerf::platform {
namespace {

constexpr double InchesPerMetre = 0.0254;
constexpr int BandRows = 64;  // rows converted at a time by DecodeGrey
// Qt refuses to decode pictures over 128 MiB by default; an A4 scan at 600 dpi is 140 MiB
// as 32-bit pixels, and an A3 scan at 600 dpi twice that, both ordinary inputs to tracing.
constexpr int DecodeLimitMiB = 1024;

struct ReadImage {
  QImage image;
  double dpiX = 0.0;
  double dpiY = 0.0;
};

std::optional<ReadImage> Read(std::span<const std::uint8_t> bytes, std::string* why) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    if (why) *why = "no picture data";
    return std::nullopt;
  }
  // fromRawData shares the bytes; the reader never writes to them.
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader::setAllocationLimit(DecodeLimitMiB);
  QImageReader reader(&buffer);
  ReadImage read{reader.read()};
  if (read.image.isNull()) {
    if (why) *why = reader.errorString().toStdString();
    return std::nullopt;
  }
  // A file that says nothing gets the toolkit's default, which is no size of the picture.
  if (StatesResolution(bytes)) {
    read.dpiX = std::max(0.0, read.image.dotsPerMeterX() * InchesPerMetre);
    read.dpiY = std::max(0.0, read.image.dotsPerMeterY() * InchesPerMetre);
  }
  return read;
}

}  // namespace

std::optional<model::DecodedPicture> QtImageDecoder::Decode(std::span<const std::uint8_t> bytes,
                                                            std::string* why) const {
  std::optional<ReadImage> read = Read(bytes, why);
  if (!read) return std::nullopt;
  const QImage image = read->image.convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) {
    if (why) *why = "out of memory";
    return std::nullopt;
  }

  model::DecodedPicture picture;
  picture.width = image.width();
  picture.height = image.height();
  picture.dpiX = read->dpiX;
  picture.dpiY = read->dpiY;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                        static_cast<std::size_t>(picture.height));
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * sizeof(std::uint32_t);
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width,
                image.constScanLine(y), rowBytes);
  return picture;
}

std::optional<model::GreyPicture> QtImageDecoder::DecodeGrey(std::span<const std::uint8_t> bytes,
                                                             std::string* why) const {
  std::optional<ReadImage> read = Read(bytes, why);
  if (!read) return std::nullopt;
  const QImage& image = read->image;
  model::GreyPicture grey;
  grey.width = image.width();
  grey.height = image.height();
  grey.dpiX = read->dpiX;
  grey.dpiY = read->dpiY;
  const auto width = static_cast<std::size_t>(grey.width);
  try {
    grey.levels.resize(width * static_cast<std::size_t>(grey.height));
  } catch (const std::bad_alloc&) {
    if (why) *why = "out of memory";
    return std::nullopt;
  }
  for (int top = 0; top < grey.height; top += BandRows) {
    const int rows = std::min(BandRows, grey.height - top);
    std::uint8_t* out = grey.levels.data() + static_cast<std::size_t>(top) * width;
    if (image.format() == QImage::Format_Grayscale8) {  // already the levels, no alpha
      for (int y = 0; y < rows; ++y)
        std::memcpy(out + static_cast<std::size_t>(y) * width, image.constScanLine(top + y), width);
      continue;
    }
    const QImage band = image.copy(0, top, grey.width, rows).convertToFormat(QImage::Format_ARGB32);
    if (band.isNull()) {
      if (why) *why = "out of memory";
      return std::nullopt;
    }
    for (int y = 0; y < rows; ++y)
      model::GreyLevels(reinterpret_cast<const std::uint32_t*>(band.constScanLine(y)), width,
                        out + static_cast<std::size_t>(y) * width);
  }
  return grey;
}

}  // namespace kerf::platform

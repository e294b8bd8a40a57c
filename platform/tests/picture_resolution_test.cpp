// Which files state their resolution (and so are placed by it) and which leave it to a
// default that must not pass for their size; and the grey levels tracing reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "model/grey_picture.h"
#include "platform/qt_image_decoder.h"
#include "platform/stated_resolution.h"
#include "platform/tests/picture_fixtures.h"

namespace kerf::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::EncodedPicture;

// The PNG without its chunk of the given type.
Bytes WithoutPngChunk(Bytes png, const char* type) {
  // Chunks start after the 8-byte signature. Each has a 4-byte big-endian length, a 4-byte type,
  // the data and a 4-byte checksum, so a step is 12 + length; the 9 data bytes of pHYs make it 21.
  // The loop condition keeps the length and type reads inside the file.
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const std::size_t length = std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 |
                               std::size_t{png[at + 2]} << 8 | png[at + 3];
    if (std::memcmp(&png[at + 4], type, 4) == 0) {
      // The chunk goes with its own checksum, so the remaining chunks stay valid.
      png.erase(png.begin() + static_cast<std::ptrdiff_t>(at),
                png.begin() + static_cast<std::ptrdiff_t>(at + 12 + length));
      return png;
    }
    at += 12 + length;
  }
  // Fails the test instead of passing an unchanged file off as one without the chunk.
  ADD_FAILURE() << "no " << type << " chunk";
  return png;
}

// The PNG with the unit byte of its pHYs chunk replaced (0: an aspect ratio only).
Bytes WithPngUnit(Bytes png, std::uint8_t unit) {
  // The unit follows the 4-byte tag and two 4-byte densities, hence offset 12. The chunk's
  // checksum is left as it was, so the result suits StatesResolution but not a decoder that
  // verifies checksums.
  const std::string_view tag = "pHYs";
  const auto at = std::search(png.begin(), png.end(), tag.begin(), tag.end());
  EXPECT_NE(at, png.end());
  *(at + 12) = unit;
  return png;
}

// The JPEG with its JFIF density unit byte replaced (0: an aspect ratio only).
Bytes WithJfifUnit(Bytes jpeg, std::uint8_t unit) {
  // After the tag come a zero byte and two version bytes, which puts the unit at offset 7.
  const std::string_view tag = "JFIF";
  const auto at = std::search(jpeg.begin(), jpeg.end(), tag.begin(), tag.end());
  EXPECT_NE(at, jpeg.end());
  *(at + 7) = unit;
  return jpeg;
}

// The first TIFF directory entry with the given tag, by its offset.
std::size_t TiffEntry(const Bytes& tiff, std::uint16_t tag) {
  auto u16 = [&](std::size_t at) {
    return static_cast<std::uint16_t>(tiff[at] | tiff[at + 1] << 8);
  };
  // Bytes 4 to 7 of the header hold the directory's offset, low byte first. The directory is a
  // 2-byte count followed by entries of 12 bytes.
  const std::size_t directory = tiff[4] | tiff[5] << 8 | tiff[6] << 16 | tiff[7] << 24;
  for (std::size_t i = 0; i < u16(directory); ++i) {
    const std::size_t entry = directory + 2 + i * 12;
    if (u16(entry) == tag) return entry;
  }
  ADD_FAILURE() << "no TIFF tag " << tag;
  return 0;
}

// Overwrites in place, so the length and all other offsets stay valid; the values must fit inside
// the file. The bytes are taken by value, which leaves the caller's picture intact for the next
// case.
Bytes Patched(Bytes bytes, std::size_t at, std::initializer_list<std::uint8_t> values) {
  std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  return bytes;
}

TEST(StatedResolution, TellsFilesThatSayFromFilesThatDoNot) {
  const Bytes png = EncodedPicture(4, 3, 150, "PNG");
  const Bytes jpeg = EncodedPicture(4, 3, 150, "JPEG");
  const Bytes tiff = EncodedPicture(4, 3, 150, "TIFF");
  const Bytes bmp = EncodedPicture(4, 3, 150, "BMP");
  ASSERT_EQ(tiff[0], 'I') << "the TIFF cases patch little-endian directories";
  // An entry's value lies 8 bytes in, after tag, type and count, so writing {1, 0} there sets the
  // unit to 1, meaning none. Renaming tag 282 (0x011A) to 0x0110 hides the horizontal resolution.
  // In the BMP, the 8 bytes from offset 38 are the two pixels-per-metre fields.
  const std::size_t unitEntry = TiffEntry(tiff, 296);
  // The cut files end just before what has to be read: the JPEG's 6 bytes stop short of the JFIF
  // tag, the TIFF's 8 hold only the offset of a directory that is gone, and the BMP's 30 do not
  // reach offset 38.
  const struct {
    const char* what;
    Bytes bytes;
    bool states;
  } cases[] = {
      {"PNG with pHYs", png, true},
      {"PNG without pHYs", WithoutPngChunk(png, "pHYs"), false},
      {"PNG pHYs as an aspect ratio only", WithPngUnit(png, 0), false},
      {"JPEG, JFIF dots per inch", WithJfifUnit(jpeg, 1), true},
      {"JPEG, JFIF dots per cm", WithJfifUnit(jpeg, 2), true},
      {"JPEG, JFIF aspect ratio only", WithJfifUnit(jpeg, 0), false},
      {"TIFF in inches", tiff, true},
      {"TIFF without a unit", Patched(tiff, unitEntry + 8, {1, 0}), false},
      {"TIFF's resolution tag renamed", Patched(tiff, TiffEntry(tiff, 282), {0x10, 0x01}), false},
      {"BMP with pixels per metre", bmp, true},
      {"BMP with none", Patched(bmp, 38, {0, 0, 0, 0, 0, 0, 0, 0}), false},
      {"PNG cut off in its header", Bytes(png.begin(), png.begin() + 20), false},
      {"JPEG cut off after its start", Bytes(jpeg.begin(), jpeg.begin() + 6), false},
      {"TIFF cut off before its directory", Bytes(tiff.begin(), tiff.begin() + 8), false},
      {"BMP cut off", Bytes(bmp.begin(), bmp.begin() + 30), false},
      {"no picture", Bytes{'h', 'e', 'l', 'l', 'o'}, false},
      {"nothing", Bytes{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(StatesResolution(c.bytes), c.states) << c.what;
}

TEST(QtImageDecoder, ReportsNoResolutionForAFileThatStatesNone) {
  // PGM has no place for a resolution at all, so it needs no patching.
  for (const Bytes& bytes : {WithoutPngChunk(EncodedPicture(4, 3, 150, "PNG"), "pHYs"),
                             EncodedPicture(4, 3, 150, "PGM")}) {
    const auto picture = QtImageDecoder().Decode(bytes);
    ASSERT_TRUE(picture);
    // Zero stands for "not stated"; a toolkit default here would be taken for the picture's real
    // size.
    EXPECT_EQ(picture->dpiX, 0);
    EXPECT_EQ(picture->dpiY, 0);
    const auto grey = QtImageDecoder().DecodeGrey(bytes);
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->dpiX, 0);
  }
}

TEST(QtImageDecoder, GreyLevelsAreTheLuminanceOverWhite) {
  // Taller than one band of rows; colours, greys and transparency.
  const auto pixel = [](int x, int y) -> QRgb {
    switch ((x + y) % 5) {
      case 0:
        return qRgb(255, 0, 0);
      case 1:
        return qRgb(0, 255, 0);
      case 2:
        return qRgb(y, y, y);
      case 3:
        return qRgba(0, 0, 0, 0);  // transparent black is paper
      default:
        return qRgba(0, 0, 0, 128);
    }
  };
  for (const char* format : {"PNG", "BMP", "TIFF"}) {
    const Bytes bytes = EncodedPicture(7, 150, 300, format, pixel);
    const auto picture = QtImageDecoder().Decode(bytes);
    const auto grey = QtImageDecoder().DecodeGrey(bytes);
    ASSERT_TRUE(picture && grey) << format;
    EXPECT_EQ(grey->width, 7);
    EXPECT_EQ(grey->height, 150);
    EXPECT_NEAR(grey->dpiX, 300, 0.01);
    // Both sides decode the same bytes, so the check holds whatever a format does with
    // transparency when saving.
    EXPECT_EQ(grey->levels, model::GreyOf(*picture).levels) << format;
  }
  const auto grey = QtImageDecoder().DecodeGrey(EncodedPicture(5, 1, 300, "PNG", pixel));
  ASSERT_TRUE(grey);
  // The pixels of row 0 in order: red 0.299 x 255 = 76, green 0.587 x 255 = 150, grey y = 0,
  // transparent showing white paper 255, and black at alpha 128 leaving 255 - 128 = 127.
  EXPECT_EQ(grey->levels, (std::vector<std::uint8_t>{76, 150, 0, 255, 127}));
}

TEST(QtImageDecoder, GreyPicturesArriveAsTheirLevels) {
  QImage image(3, 70, QImage::Format_Grayscale8);
  // Rows are reached through scanLine because QImage pads each to a multiple of 4 bytes, here 3 to
  // 4. The largest value is 2 x 80 + 69 = 229, so none wraps.
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 3; ++x) image.scanLine(y)[x] = static_cast<uchar>(x * 80 + y);
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  const auto grey = QtImageDecoder().DecodeGrey(
      std::span(reinterpret_cast<const std::uint8_t*>(encoded.data()), encoded.size()));
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->levels[0], 0);
  EXPECT_EQ(grey->levels[1], 80);
  // The levels are packed without that padding, so the last pixel is at 3 x 69 + 2 = 209.
  EXPECT_EQ(grey->levels[3 * 69 + 2], 229);
}

TEST(QtImageDecoder, GreyRefusesWhatIsNoPicture) {
  std::string why;
  // Refusal means an empty result and a reason in why.
  EXPECT_FALSE(QtImageDecoder().DecodeGrey(Bytes{'h', 'e', 'l', 'l', 'o'}, &why));
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace kerf::platform

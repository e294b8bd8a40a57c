// Page record layout and the page geometry derived from it.
#include "document/page_block.h"

#include <algorithm>
#include <cstring>

namespace kerf::document {

namespace {

// Converts the page record to and from its 92 bytes and derives page geometry from its fields.
// Encode and Decode go through Put and Get, which handle integers byte by byte, so the layout does
// not depend on the machine's byte order. The rectangles turn whole millimetres into centimetres,
// and PlotOrigin picks a corner of the margin rectangle.
template <typename T>
void Put(std::uint8_t* at, T value) {
  // Shifting the unsigned form keeps negative values exact: -1 is stored as all FF bytes, and 210
  // as D2 00 00 00.
  auto bits = static_cast<std::make_unsigned_t<T>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

template <typename T>
T Get(const std::uint8_t* at) {
  std::make_unsigned_t<T> bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    bits = static_cast<std::make_unsigned_t<T>>(
        bits | (static_cast<std::make_unsigned_t<T>>(at[i]) << (8 * i)));
  }
  return static_cast<T>(bits);
}

}  // namespace

std::string PageBlock::PaperName() const {
  const auto end = std::find(paperName.begin(), paperName.end(), '\0');
  return std::string(paperName.begin(), end);
}

void PageBlock::SetPaperName(std::string_view name) {
  // Clearing first keeps the tail of a longer old name from surviving behind a shorter new one.
  paperName.fill('\0');
  std::copy_n(name.begin(), std::min(name.size(), NameSize - 1), paperName.begin());
}

model::FRect PageBlock::PageRect() const {
  return {0.0f, 0.0f, static_cast<float>(ExtentX() * 0.1), static_cast<float>(ExtentY() * 0.1)};
}

// The default page gives 1.2, 1.7 to 19.8, 28.7: y grows upwards, so the bottom margin sets minY.
// Subtracting in double avoids int32 overflow with extreme stored margins.
model::FRect PageBlock::MarginRect() const {
  return {static_cast<float>(left * 0.1), static_cast<float>(bottom * 0.1),
          static_cast<float>((static_cast<double>(ExtentX()) - right) * 0.1),
          static_cast<float>((static_cast<double>(ExtentY()) - top) * 0.1)};
}

model::FPoint PageBlock::PlotOrigin() const {
  const model::FRect margin = MarginRect();
  return IsPortrait() ? model::FPoint{margin.minX, margin.maxY}
                      : model::FPoint{margin.minX, margin.minY};
}

std::array<std::uint8_t, PageBlock::Size> PageBlock::Encode() const {
  std::array<std::uint8_t, Size> bytes{};
  const std::string name = PaperName();
  // The name is at most 64 bytes, so it ends before width's offset; the zeroed array supplies its
  // terminator and padding.
  std::memcpy(bytes.data(), name.data(), name.size());
  Put<std::int32_t>(&bytes[64], width);
  Put<std::int32_t>(&bytes[68], height);
  Put<std::int16_t>(&bytes[72], sizeLock);
  Put<std::int16_t>(&bytes[74], orientation);
  Put<std::int32_t>(&bytes[76], left);
  Put<std::int32_t>(&bytes[80], top);
  Put<std::int32_t>(&bytes[84], right);
  Put<std::int32_t>(&bytes[88], bottom);
  return bytes;
}

PageBlock PageBlock::Decode(std::span<const std::uint8_t, Size> bytes) {
  PageBlock page;
  // All 64 bytes are kept, including those after a terminator, and equality compares them too.
  std::memcpy(page.paperName.data(), bytes.data(), NameSize);
  page.width = Get<std::int32_t>(&bytes[64]);
  page.height = Get<std::int32_t>(&bytes[68]);
  page.sizeLock = Get<std::int16_t>(&bytes[72]);
  page.orientation = Get<std::int16_t>(&bytes[74]);
  page.left = Get<std::int32_t>(&bytes[76]);
  page.top = Get<std::int32_t>(&bytes[80]);
  page.right = Get<std::int32_t>(&bytes[84]);
  page.bottom = Get<std::int32_t>(&bytes[88]);
  return page;
}

}  // namespace kerf::document

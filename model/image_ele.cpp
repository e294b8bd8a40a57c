// The image element's geometry, archive record, file loading and drawing; see image_ele.h.
#include "model/image_ele.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <new>
#include <utility>

#include "model/archive.h"
#include "model/check.h"
#include "model/draw_context.h"
#include "model/draw_routines.h"
#include "model/element_draw.h"
#include "model/file_io.h"
#include "model/picture_orientation.h"

namespace kerf::model {
namespace {

// Pictures whose file leaves the resolution out are taken at the common screen resolution.
constexpr double FallbackPixelsPerInch = 96.0;
constexpr double CentimetresPerInch = 2.54;
constexpr float ParkedCorner = -9999.0f;  // where a loaded picture waits to be placed

// Which quarter turn an angle is, within a degree; 0 for any other angle.
int QuarterTurn(float degrees) {
  // Angles are not normalised first: 89.5 counts as 90, but -90 and 450 match nothing.
  for (int quarter : {90, 180, 270}) {
    if (std::fabs(degrees - static_cast<float>(quarter)) <= 1.0f) return quarter;
  }
  return 0;
}

double ResolutionOrFallback(double pixelsPerInch) {
  // Zero, negative, infinite and NaN resolutions all take the fallback, so the size computed from
  // it stays finite.
  return pixelsPerInch > 0.0 && std::isfinite(pixelsPerInch) ? pixelsPerInch
                                                             : FallbackPixelsPerInch;
}

}  // namespace

// The decoder is kept as a plain pointer and may be null; the bytes are then held and saved but
// not decoded.
CImageEle::CImageEle(const ImageDecoder* decoder) : decoder_(decoder) {
  type = TypeImage;
  bounds = FRect{0.0f, 0.0f, 21.0f, 29.7f};
}

std::span<const std::uint8_t> CImageEle::Data() const {
  if (!data_) return {};
  return *data_;
}

// Drops only this element's share of the buffers; copies that hold the same bytes or picture keep
// theirs.
void CImageEle::ReleasePicture() {
  data_.reset();
  decoded_.reset();
  picture_.reset();
  loaded = 0;
  dataSize = 0;
}

void CImageEle::Clear() {
  CElement::Clear();
  flipH = flipV = rotation = 0;
  ReleasePicture();
}

// Rebuilds both pictures from the stored bytes. The old ones go first, so any early return leaves
// no picture showing rather than an outdated one, while the bytes stay and can still be saved.
void CImageEle::DecodeBytes() {
  decoded_.reset();
  picture_.reset();
  loaded = 0;
  if (!decoder_ || !data_ || data_->empty()) return;
  try {
    auto decoded = decoder_->Decode(*data_);
    if (!decoded || decoded->width <= 0 || decoded->height <= 0) return;
    decoded_ = std::make_shared<const DecodedPicture>(std::move(*decoded));
  } catch (const std::bad_alloc&) {
    return;  // too large to show: kept as bytes, drawn as nothing
  }
  Reorient();
}

// Derives the shown picture_ from the unturned decoded_ and the flags. Starting from decoded_ each
// time keeps repeated turns and mirrorings from piling up on an already changed picture.
void CImageEle::Reorient() {
  if (!decoded_) {
    picture_.reset();
    loaded = 0;
    return;
  }
  if (flipH == 0 && flipV == 0 && rotation % 360 == 0) {
    // With nothing to turn, both pointers share one picture instead of holding two copies.
    picture_ = decoded_;
  } else {
    try {
      picture_ = std::make_shared<const DecodedPicture>(
          Oriented(*decoded_, flipH != 0, flipV != 0, rotation));
    } catch (const std::bad_alloc&) {
      // Out of memory, the element shows nothing, but decoded_ is kept and a later Reorient can
      // try again.
      picture_.reset();
    }
  }
  loaded = picture_ ? 1 : 0;
}

// Empties the element before touching the file, so a failed load leaves it without a picture. The
// byte count set here is provisional; LoadBytes clears again and sets it from the bytes read.
bool CImageEle::LoadFile(const std::string& path, Notifier& notifier) {
  Clear();
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return false;
  // The record stores the byte count in 32 bits; a larger file could not be saved.
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    notifier.Error("Error Loading Picture From Stream!");
    return false;
  }
  dataSize = static_cast<std::uint32_t>(size);

  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const std::bad_alloc&) {
    dataSize = 0;
    notifier.Error("Error Loading Picture From Stream!");
    return false;
  }
  // The size is checked again because the file may have grown since it was measured.
  if (!bytes || bytes->size() > std::numeric_limits<std::uint32_t>::max()) {
    dataSize = 0;
    notifier.Warning("Can not Open Image File " + path);
    return false;
  }
  LoadBytes(std::move(*bytes));
  return true;
}

void CImageEle::LoadBytes(std::vector<std::uint8_t> bytes) {
  Clear();
  KERF_CHECK(bytes.size() <= std::numeric_limits<std::uint32_t>::max());
  // Taken before the vector is moved from on the next line.
  dataSize = static_cast<std::uint32_t>(bytes.size());
  data_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));

  DecodeBytes();
  // Bytes that do not decode are kept, but the bounds are then not set from a picture.
  if (loaded) {
    // Pixels over pixels per inch give inches: 192 pixels at 96 make 2 inches, or 5.08 cm. The
    // flags were just cleared, so the unturned size is also the shown one.
    const double widthCm =
        decoded_->width / ResolutionOrFallback(decoded_->dpiX) * CentimetresPerInch;
    const double heightCm =
        decoded_->height / ResolutionOrFallback(decoded_->dpiY) * CentimetresPerInch;
    bounds = FRect{ParkedCorner, ParkedCorner, static_cast<float>(widthCm + ParkedCorner),
                   static_cast<float>(heightCm + ParkedCorner)};
  }
}

void CImageEle::Serialize(ArchiveWriter& archive) const {
  CElement::Serialize(archive);
  archive.WriteI16(flipH);
  archive.WriteI16(flipV);
  archive.WriteI16(rotation);
  // The count written is the bytes actually held, so the record always reads back.
  const auto bytes = Data();
  archive.WriteU32(static_cast<std::uint32_t>(bytes.size()));
  archive.WriteBytes(bytes);
}

void CImageEle::Serialize(ArchiveReader& archive) {
  // Leftover flags and pictures go first, so a read that throws part-way does not leave the
  // previous picture behind.
  Clear();
  CElement::Serialize(archive);
  flipH = archive.ReadI16();
  flipV = archive.ReadI16();
  rotation = archive.ReadI16();
  const std::uint32_t size = archive.ReadU32();
  // Checked before allocating, so a damaged count cannot ask for gigabytes.
  if (size > archive.Remaining()) {
    throw ArchiveError("picture data runs past the end of the input");
  }
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(size);
  archive.ReadBytes(bytes->data(), size);
  data_ = std::move(bytes);
  dataSize = size;
  // A decoder given earlier wins; otherwise the factory's is used. This has to come before
  // DecodeBytes, which does nothing without one.
  if (!decoder_) decoder_ = archive.Factory().PictureDecoder();
  DecodeBytes();
}

// The picture's place is its bounds, so moving shifts the box by the vector from `from` to `to`.
void CImageEle::Move(FPoint from, FPoint to) {
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  bounds.minX = static_cast<float>(bounds.minX + dx);
  bounds.maxX = static_cast<float>(bounds.maxX + dx);
  bounds.minY = static_cast<float>(bounds.minY + dy);
  bounds.maxY = static_cast<float>(bounds.maxY + dy);
}

// Turns the picture by quarter turns only and ignores the pivot: the low corner of the box stays
// where it is. Any other angle changes nothing.
void CImageEle::Rotate(FPoint, float degrees) {
  const int quarter = QuarterTurn(degrees);
  if (quarter == 0) return;
  // Keeps the sum below a full turn: 270 + 180 = 450 is stored as 90.
  rotation = static_cast<std::int16_t>((rotation + quarter) % 360);
  // A quarter turn exchanges width and height. A box from (1, 1) to (5, 3) becomes (1, 1) to (3,
  // 5); a half turn keeps its shape.
  if (quarter != 180) {
    const float width = bounds.maxX - bounds.minX;
    const float height = bounds.maxY - bounds.minY;
    bounds.maxX = bounds.minX + height;
    bounds.maxY = bounds.minY + width;
  }
  Reorient();
}

// Of the four axis values only y1 is read, to choose between left-right and top-bottom. The box
// stays put; only the picture in it changes.
void CImageEle::Mirror(float, float y1, float, float) {
  // The flags mirror the picture before its turn (that order is what files keep), while
  // the user mirrors what is shown, after the turn. A quarter turn exchanges the two
  // axes: mirroring the shown picture left to right is mirroring the unturned one top
  // to bottom.
  const bool shownLeftRight = y1 <= 0.0f;
  const bool quarterTurned = rotation % 180 != 0;
  // Equal answers select flipV. At rotation 90 a left-right request has both true, so flipV
  // toggles; at 0 or 180 the same request toggles flipH.
  if (shownLeftRight != quarterTurned) {
    flipH = flipH ? 0 : 1;
  } else {
    flipV = flipV ? 0 : 1;
  }
  Reorient();
}

void CImageEle::Scale(float factor) {
  bounds.minX *= factor;
  bounds.minY *= factor;
  bounds.maxX *= factor;
  bounds.maxY *= factor;
}

// The corners run counter-clockwise from the low one, and MoveNode takes its index in this order.
int CImageEle::GetNodes(CNodeArray& nodes) const {
  nodes.clear();
  nodes.push_back({NodeVertex, bounds.minX, bounds.minY});
  nodes.push_back({NodeVertex, bounds.maxX, bounds.minY});
  nodes.push_back({NodeVertex, bounds.maxX, bounds.maxY});
  nodes.push_back({NodeVertex, bounds.minX, bounds.maxY});
  return 4;
}

bool CImageEle::MoveNode(int index, float x, float y) {
  if (index < 0 || index > 3) return false;
  // Taken before any side moves. A zero height gives infinity or NaN here instead of trapping,
  // which the test below filters out.
  const double ratio = (static_cast<double>(bounds.maxX) - bounds.minX) /
                       (static_cast<double>(bounds.maxY) - bounds.minY);
  // A rectangle without width or height has no ratio to keep; it is dragged freely.
  if (editMark == EditMarkKeepAspect && std::isfinite(ratio) && ratio != 0.0) {
    FRect& b = bounds;
    // Only x steers the drag and y is ignored. The opposite corner stays fixed and the height
    // follows from the new width.
    switch (index) {
      case 0:
        b.minX = x;
        b.minY = static_cast<float>(b.maxY - (b.maxX - static_cast<double>(x)) / ratio);
        break;
      case 1:
        b.maxX = x;
        b.minY = static_cast<float>(b.maxY - (x - static_cast<double>(b.minX)) / ratio);
        break;
      case 2:
        b.maxX = x;
        // For a box from (0, 0) to (4, 2) the ratio is 2, so dragging this corner to x = 6 puts
        // maxY at 3.
        b.maxY = static_cast<float>(b.minY + (x - static_cast<double>(b.minX)) / ratio);
        break;
      default:
        b.minX = x;
        b.maxY = static_cast<float>(b.minY + (b.maxX - static_cast<double>(x)) / ratio);
        break;
    }
    return true;
  }
  // Dragged freely, each corner moves just the two sides that meet in it.
  switch (index) {
    case 0:
      bounds.minX = x;
      bounds.minY = y;
      break;
    case 1:
      bounds.maxX = x;
      bounds.minY = y;
      break;
    case 2:
      bounds.maxX = x;
      bounds.maxY = y;
      break;
    default:
      bounds.minX = x;
      bounds.maxY = y;
      break;
  }
  return true;
}

bool CImageEle::HitTest(FPoint point, float tolerance) const {
  // The whole box counts as a hit, widened by the tolerance on each side, even where no picture
  // could be decoded.
  return point.x >= bounds.minX - tolerance && point.x <= bounds.maxX + tolerance &&
         point.y >= bounds.minY - tolerance && point.y <= bounds.maxY + tolerance;
}

void CImageEle::CopyFrom(const CElement& source) {
  CopyBaseFrom(source);
  const auto* image = dynamic_cast<const CImageEle*>(&source);
  // Another element type contributes only the base fields, and copying onto itself has nothing
  // further to do.
  if (!image || image == this) return;
  flipH = image->flipH;
  flipV = image->flipV;
  rotation = image->rotation;
  dataSize = image->dataSize;
  // This element's own decoder is kept if it has one, and is settled before the decode at the end
  // may need it.
  if (!decoder_) decoder_ = image->decoder_;
  // Shared, not copied: neither the bytes nor a decoded picture is ever changed in place.
  data_ = image->data_;
  decoded_ = image->decoded_;
  picture_ = image->picture_;
  loaded = picture_ ? 1 : 0;
  // The source may have held bytes without a picture, for instance for lack of a decoder; this
  // element then tries with its own.
  if (!decoded_ && data_) DecodeBytes();
}

// Draws the picture first so that the outline and node marks of a selected element lie on top of
// it. Without a picture even a selected element draws nothing.
void CImageEle::Draw(CDrawContext& context, std::uint32_t colorOverride) const {
  if (!picture_) return;
  context.DrawPicture(*picture_, context.WorldToDevice(bounds));
  if (!selected) return;

  // The context is shared with later drawing, so its pen is put back after the outline.
  const Pen previous = context.GetPen();
  context.SetPen(StrokePen(*this, context, colorOverride));
  const FPoint corners[5] = {
      {bounds.minX, bounds.minY}, {bounds.maxX, bounds.minY}, {bounds.maxX, bounds.maxY},
      {bounds.minX, bounds.maxY}, {bounds.minX, bounds.minY},
  };
  DrawPolyline(context, corners);
  context.SetPen(previous);
  if (nodeMode != 1) return;
  // Stops at four because the fifth corner repeats the first to close the outline.
  for (int i = 0; i < 4; ++i) DrawNodeMark(context, corners[i]);
}

void CImageEle::DrawPictureScaled(CDrawContext& context, std::uint32_t) const {
  if (!picture_) return;
  const double pixelsPerInch = context.DevicePixelsPerInchX();
  // Written as a negation so that NaN is turned away together with zero and negative values.
  if (!(pixelsPerInch > 0.0)) return;
  // Converts device pixels to hundredths of an inch. At 200 pixels per inch k is 0.5, so an edge
  // at 301 lands on 150, the cast cutting off the fraction.
  const double k = 100.0 / pixelsPerInch;
  const DeviceRect device = context.WorldToDevice(bounds);
  const DeviceRect scaled{static_cast<int>(device.left * k), static_cast<int>(device.top * k),
                          static_cast<int>(device.right * k), static_cast<int>(device.bottom * k)};
  context.DrawPicture(*picture_, scaled);
}

// The picture alone, without the outline and node marks that Draw adds for a selected element.
void CImageEle::DrawPicture(CDrawContext& context, std::uint32_t) const {
  if (!picture_) return;
  context.DrawPicture(*picture_, context.WorldToDevice(bounds));
}

}  // namespace kerf::model

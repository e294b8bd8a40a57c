// The text element: its record, its box and the two layouts (outline glyphs and
// stroke glyphs) that drawing, measuring and cutting share.
#include "lettering/text_ele.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "lettering/outline_extractor.h"
#include "lettering/stroke_font.h"
#include "model/archive.h"
#include "model/draw_routines.h"
#include "model/element_draw.h"
#include "model/hit_test.h"
#include "model/path_sink.h"
#include "model/program_folder.h"

namespace kerf::lettering {

using model::CPointArray;
using model::FPoint;

namespace {

constexpr std::int32_t SolidLine = 0;  // lettering is always cut solid

// Both constants round pi / 180 and differ in the tenth decimal. Merging them could change the
// last digits of cut coordinates or of the box.
constexpr double LayoutRadians = 0.0174532924;  // per degree, as the layouts turn
constexpr double BoxRadians = 0.017453292;      // per degree, as the text box turns
// Glyphs are requested at this size and scaled by height / 1024, so an element 2 high has font
// units of about 0.00195.
constexpr double FontUnitsPerHeight = 1024.0;
constexpr int StepsPerCurve = 3;

// The length of a font unit in the laid-out lettering, which its flattening follows; 0
// (the Parts' fixed steps) for lettering up to 1 cm high, whose jobs stay as they always
// were: its three steps per curve miss the curve by hundredths of a millimetre at most.
constexpr double FixedStepsUpTo = 1.0;  // cm of height
float FlatteningUnit(double height) {
  const double h = std::abs(height);
  return h <= FixedStepsUpTo ? 0.0f : static_cast<float>(h / FontUnitsPerHeight);
}

// trunc() into 32 bits; values a damaged file can carry (NaN, huge) cannot overflow.
std::int32_t TruncToInt(double value) {
  // std::clamp lets NaN through, and converting NaN to an integer is undefined, so it is caught
  // first. Values such as 3e9 are then held at 2147483647, and -3.7 becomes -3.
  if (std::isnan(value)) return 0;
  constexpr double Low = std::numeric_limits<std::int32_t>::min();
  constexpr double High = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::trunc(std::clamp(value, Low, High)));
}

// Folds only the ASCII letters, whatever the locale; the bytes of two-byte characters in a face
// name must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Carries both forms of a code: stroke fonts look up the two bytes, the outline extractor takes
// the combined number. D6 D0 gives 0xD6D0; for a one-byte character `code` equals `lead` and
// `trail` stays 0.
struct Character {
  std::uint32_t code = 0;
  std::uint8_t lead = 0;
  std::uint8_t trail = 0;
  bool twoByte = false;
};

// Calls `visit` per character until it returns false. A byte of 0x80 or more leads a
// two-byte character; a lead byte at the very end pairs with the terminator (0).
template <class Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    Character c;
    c.lead = static_cast<std::uint8_t>(text[i]);
    if (c.lead >= 0x80) {
      c.twoByte = true;
      // The inner ++i consumes the trail byte, whatever its value, so it is not visited again as a
      // character of its own.
      c.trail = i + 1 < text.size() ? static_cast<std::uint8_t>(text[++i]) : 0;
      c.code = c.lead * 256u + c.trail;
    } else {
      c.code = c.lead;
    }
    if (!visit(c)) return;
  }
}

// Each contour of the glyph becomes one polyline; points map (x, y) to
// (origin.x + x*k, origin.y - y*k).
void PlaceGlyph(const GlyphOutline& glyph, double originX, double originY, double k,
                std::vector<CPointArray>& out) {
  // Guards out.back(): points before a start command or after a close are dropped instead of being
  // added to the contour of an earlier glyph.
  bool open = false;
  for (const OutlineCommand& command : glyph.commands) {
    if (command.kind == OutlineStart) {
      out.emplace_back();
      open = true;
    }
    if (!open) continue;
    // Outline y grows downwards and element y upwards, hence the minus sign. A close command's
    // point is stored too, before the contour is shut, and so becomes its last point.
    out.back().push_back(
        {static_cast<float>(originX + command.x * k), static_cast<float>(originY - command.y * k)});
    if (command.kind == OutlineClose) open = false;
  }
}

std::vector<model::LPoint> ToLogical(const CPointArray& points) {
  std::vector<model::LPoint> out;
  out.reserve(points.size());
  for (FPoint p : points) out.push_back(model::ToLogical(p));
  return out;
}

}  // namespace

// An empty result is what sends Layout to the outline glyphs; any face other than these two gets
// it.
std::string_view StrokeFontFileFor(std::string_view faceName) {
  if (EqualsIgnoringCase(faceName, FangSongFace)) return FangSongFontFile;
  if (EqualsIgnoringCase(faceName, KaiFace)) return KaiFontFile;
  return {};
}

CTextEle::CTextEle() : CTextEle(nullptr) {}

// The single point is the anchor, the lower left corner of an unturned text box. `services` may be
// null: the text then measures 0 and yields no outline glyphs.
CTextEle::CTextEle(const TextServices* services) : font(DefaultTextFont()), services_(services) {
  type = model::TypeText;
  points.push_back({0.0f, 0.0f});
}

// The order and widths of these writes are the file format. The reader below must take the same
// fields in the same order, or everything after the first difference is misread.
void CTextEle::Serialize(model::ArchiveWriter& archive) const {
  CElement::Serialize(archive);
  archive.WriteI16(keepRatio);
  archive.WriteFloat(height);
  archive.WriteFloat(charWidth);
  archive.WriteFloat(angle);
  archive.WriteFloat(baseAngle);
  archive.WriteString(text);
  const auto bytes = font.ToBytes();
  archive.WriteBytes(bytes.data(), bytes.size());
}

void CTextEle::Serialize(model::ArchiveReader& archive) {
  CElement::Serialize(archive);
  keepRatio = archive.ReadI16();
  height = archive.ReadFloat();
  charWidth = archive.ReadFloat();
  angle = archive.ReadFloat();
  baseAngle = archive.ReadFloat();
  text = archive.ReadString();
  std::array<std::uint8_t, LogFontSize> bytes{};
  archive.ReadBytes(bytes.data(), bytes.size());
  font = LogFont::FromBytes(bytes);
}

// The base is cleared first, so the type set here stands. The font becomes a blank LogFont, while
// a new element starts with DefaultTextFont().
void CTextEle::Clear() {
  CElement::Clear();
  height = charWidth = 1.0f;
  type = model::TypeText;
  keepRatio = 1;
  angle = baseAngle = 0.0f;
  text.clear();
  font = LogFont{};
}

// The angle changes before the base call, so any bounds worked out during that call already use
// the new direction.
void CTextEle::Rotate(FPoint centre, float degrees) {
  angle += degrees;
  CElement::Rotate(centre, degrees);
}

// Only the sign of `angle` changes, whatever the axis: 30 becomes -30. The glyphs themselves are
// not reflected, so the lettering stays readable.
void CTextEle::Mirror(float x1, float y1, float x2, float y2) {
  angle = -angle;
  CElement::Mirror(x1, y1, x2, y2);
}

void CTextEle::Scale(float factor) {
  height *= factor;
  charWidth *= factor;
  CElement::Scale(factor);  // the points, then this class's RecalcBounds
}

// The nodes are the corners of the text box, worked out anew on each call and not stored.
int CTextEle::GetNodes(model::CNodeArray& nodes) const {
  nodes.clear();
  for (FPoint corner : TextBox()) nodes.push_back({model::NodeText, corner.x, corner.y});
  return static_cast<int>(nodes.size());
}

// Reports success but moves nothing: the corners follow from anchor, size, angle and text and have
// no position of their own to change.
bool CTextEle::MoveNode(int, float, float) {
  return true;
}

bool CTextEle::HitTest(FPoint point, float tolerance) const {
  const auto box = TextBox();
  // Corners that coincide (an empty text, a zero height) would make every point look
  // inside; such a box is a line, hit within the tolerance.
  std::vector<FPoint> polygon;
  for (FPoint corner : box) {
    if (polygon.empty() || !(polygon.back() == corner)) polygon.push_back(corner);
  }
  while (polygon.size() > 1 && polygon.back() == polygon.front()) polygon.pop_back();
  // With length 0 and height 2 the four corners reduce to two points, which are tested as a line.
  // A single remaining point is doubled so that there is a segment to test.
  if (polygon.size() < 3) {
    if (polygon.size() == 1) polygon.push_back(polygon.front());
    return model::PolylineHit(polygon.data(), static_cast<int>(polygon.size()), point, tolerance);
  }
  polygon.push_back(polygon.front());
  const FPoint corners[4] = {{point.x - tolerance, point.y - tolerance},
                             {point.x + tolerance, point.y - tolerance},
                             {point.x + tolerance, point.y + tolerance},
                             {point.x - tolerance, point.y + tolerance}};
  // The tolerance is applied as a square around the point: one of its corners inside the box is a
  // hit.
  return std::any_of(std::begin(corners), std::end(corners), [&](FPoint corner) {
    return model::PointInPolygon(polygon.data(), static_cast<int>(polygon.size()), corner);
  });
}

void CTextEle::CopyFrom(const model::CElement& source) {
  CElement::CopyFrom(source);
  const auto* other = dynamic_cast<const CTextEle*>(&source);
  // A source of another element type hands over only the base fields.
  if (!other) return;
  keepRatio = other->keepRatio;
  height = other->height;
  charWidth = other->charWidth;
  angle = other->angle;
  baseAngle = other->baseAngle;
  text = other->text;
  font = other->font;
  // An element that already has services keeps them; only one without takes over the source's.
  if (!services_) services_ = other->services_;
}

// The bounds enclose the text box, not the glyph contours, so parts of a letter that reach below
// the anchor line lie outside them.
void CTextEle::RecalcBounds() {
  bounds = model::EmptyRect;
  for (FPoint corner : TextBox()) {
    bounds.minX = std::min(bounds.minX, corner.x);
    bounds.minY = std::min(bounds.minY, corner.y);
    bounds.maxX = std::max(bounds.maxX, corner.x);
    bounds.maxY = std::max(bounds.maxY, corner.y);
  }
}

FPoint CTextEle::Anchor() const {
  return points.empty() ? FPoint{} : points.front();
}

// Writes into the element's own font record even though the method is const, so a later Serialize
// saves these values.
void CTextEle::PrepareOutlineFont() const {
  const double k = height / FontUnitsPerHeight;
  font.lfHeight = static_cast<std::int32_t>(FontUnitsPerHeight);
  // Width is half the character cell in font units. With height 2 and charWidth 1, k is 2 / 1024,
  // charWidth / k is 512 and the result 256; equal height and width would give the 512 used for a
  // kept ratio. A zero height makes the quotient infinite or NaN, which TruncToInt absorbs.
  font.lfWidth = keepRatio == 1 ? 512 : TruncToInt(std::abs(charWidth / k)) / 2;
  // Tenths of a degree: 12.5 becomes 125. `baseAngle` is not part of it.
  font.lfEscapement = TruncToInt(angle * 10.0);
  font.lfClipPrecision = ClipStrokePrecision;
}

// Adds up the outline advances, for stroke faces as well, since TextBox has no other measure.
// Without services or a font that opens, the length is 0 and the box becomes a line.
double CTextEle::TextLength() const {
  PrepareOutlineFont();
  if (!services_ || !services_->fonts) return 0.0;
  COutlineExtractor extractor(*services_->fonts, services_->glyphs);
  if (!extractor.Open(font, StepsPerCurve, 1.0f)) return 0.0;
  const double k = height * 0.0009765625;
  double length = 0.0;
  ForEachCharacter(text, [&](const Character& c) {
    // A character without a glyph adds no length and the count goes on, whereas OutlineLayout
    // stops at it.
    if (const GlyphOutline* glyph = extractor.GetGlyph(c.code)) length += glyph->advance * k;
    return true;
  });
  extractor.Close();
  return length;
}

std::array<FPoint, 4> CTextEle::TextBox() const {
  // Changes charWidth in a const method: while the ratio is kept, height rules, and measuring the
  // box overwrites any other width.
  if (keepRatio == 1) charWidth = height;
  const double length = TextLength();
  const double b = (static_cast<double>(angle) + baseAngle) * BoxRadians;
  const double ux = std::cos(b), uy = std::sin(b);
  // v is u turned a quarter to the left, so `up` runs along the height of the letters. Unturned,
  // with anchor (1, 1), length 5 and height 2, the corners are (1, 1), (6, 1), (6, 3) and (1, 3).
  const double vx = -uy, vy = ux;
  const double h = height;
  const FPoint p0 = Anchor();
  auto at = [&](double along, double up) {
    return FPoint{static_cast<float>(p0.x + along * ux + up * vx),
                  static_cast<float>(p0.y + along * uy + up * vy)};
  };
  return {p0, at(length, 0), at(length, h), at(0, h)};
}

// With no notifier given, stroke-font failures go to the one in the services, if there is one.
std::vector<CPointArray> CTextEle::Layout() const {
  return Layout(nullptr);
}

std::vector<CPointArray> CTextEle::Layout(Notifier* notifier) const {
  std::vector<CPointArray> out;
  const std::string_view strokeFile = StrokeFontFileFor(font.FaceName());
  if (strokeFile.empty()) {
    OutlineLayout(out);
  } else {
    StrokeLayout(strokeFile, notifier, out);
  }
  return out;
}

void CTextEle::CutPaths(model::CPathSink& sink) const {
  for (const CPointArray& polyline : CutPolylines()) sink.CutPath(polyline, SolidLine);
}

std::vector<CPointArray> CTextEle::CutPolylines() const {
  std::vector<CPointArray> out = Layout();
  // A polyline of fewer than two points has no length to cut.
  std::erase_if(out, [](const CPointArray& polyline) { return polyline.size() < 2; });
  return out;
}

void CTextEle::OutlineLayout(std::vector<CPointArray>& out) const {
  PrepareOutlineFont();
  if (!services_ || !services_->fonts) return;
  COutlineExtractor extractor(*services_->fonts, services_->glyphs);
  const double k = height / FontUnitsPerHeight;
  if (!extractor.Open(font, StepsPerCurve, 1.0f, FlatteningUnit(height))) return;
  // The pen advances along angle + baseAngle, while the glyphs are turned only through the
  // escapement, which holds `angle` alone; PlaceGlyph just moves and scales them.
  const double b = (static_cast<double>(angle) + baseAngle) * LayoutRadians;
  const FPoint anchor = Anchor();
  double pen = 0.0;
  ForEachCharacter(text, [&](const Character& c) {
    const GlyphOutline* glyph = extractor.GetGlyph(c.code);
    // The first character without a glyph ends the layout; the contours placed before it stay in
    // `out`.
    if (!glyph) return false;
    PlaceGlyph(*glyph, anchor.x + pen * std::cos(b), anchor.y + pen * std::sin(b), k, out);
    pen += glyph->advance * k;
    return true;
  });
  extractor.Close();
}

void CTextEle::StrokeLayout(std::string_view fontFile, Notifier* reportTo,
                            std::vector<CPointArray>& out) const {
  SilentNotifier silent;
  Notifier* notifier = reportTo;
  // The caller's notifier comes first, then the services' one, and with neither the failures go to
  // the silent one.
  if (!notifier && services_) notifier = services_->notifier;
  const std::string path = services_ && !services_->dataFolder.empty()
                               ? services_->dataFolder + std::string(fontFile)
                               : DataPath(fontFile);
  CStrokeFont strokes(notifier ? *notifier : silent);
  // The height check protects the divisions by fontHeight below.
  if (!strokes.Open(path) || strokes.Height() <= 0) return;

  const double fontHeight = strokes.Height();
  const double h = height;
  const double w = keepRatio == 1 ? height : charWidth;
  const double b = (static_cast<double>(angle) + baseAngle) * LayoutRadians;
  const double cosB = std::cos(b), sinB = std::sin(b);
  const bool italic = font.lfItalic != 0;
  const FPoint anchor = Anchor();

  // One-byte characters come from outline glyphs of the same face, in a copy of the record.
  LogFont outlineFont = font;
  // In a Windows LOGFONT a negative height asks for the character height, a positive one for the
  // cell height including internal leading. PrepareOutlineFont uses the positive form, so the two
  // layouts differ here.
  outlineFont.lfHeight = -static_cast<std::int32_t>(FontUnitsPerHeight);
  outlineFont.lfWidth = keepRatio == 1 ? 512 : TruncToInt(std::abs(w * FontUnitsPerHeight / h)) / 2;
  outlineFont.lfEscapement = TruncToInt(angle * 10.0);
  outlineFont.lfClipPrecision = ClipStrokePrecision;
  std::optional<COutlineExtractor> extractor;

  double pen = 0.0;
  ForEachCharacter(text, [&](const Character& c) {
    const double originX = anchor.x + pen * cosB;
    const double originY = anchor.y + pen * sinB;
    if (c.twoByte) {
      // The origin is taken before the pen moves, and the pen moves before decoding. A missing
      // character therefore leaves a gap one cell wide and the text goes on after it.
      pen += w;
      if (!strokes.Decode(c.lead, c.trail)) return true;
      CPointArray stroke;
      auto flush = [&] {
        if (stroke.size() >= 2) out.push_back(std::move(stroke));
        // A moved-from vector has no guaranteed content, so it is cleared before the next stroke
        // uses it.
        stroke.clear();
      };
      for (const StrokePoint& point : strokes.Points()) {
        if (point == StrokeSeparator) {
          flush();
          continue;
        }
        // Font units become cell sizes: with a font height of 127 and w = 2, x = 127 lands at 2.
        double px = point.x * w / fontHeight;
        const double py = point.y * h / fontHeight;
        // The slant moves each point right by 0.3 of its height. It has to come before the turn
        // below, or it would lean along the page instead of along the line of text.
        if (italic) px += 0.3 * py;
        stroke.push_back({static_cast<float>(originX + px * cosB - py * sinB),
                          static_cast<float>(originY + px * sinB + py * cosB)});
      }
      flush();
      return true;
    }
    // One-byte characters take half a cell each, whatever the glyph's own advance.
    pen += w * 0.5;
    // Opened at the first one-byte character, so a text of two-byte characters alone needs no
    // outline fonts. If opening fails, the layout ends there with what it has.
    if (!extractor) {
      if (!services_ || !services_->fonts) return false;
      extractor.emplace(*services_->fonts, services_->glyphs);
      if (!extractor->Open(outlineFont, StepsPerCurve, 1.0f, FlatteningUnit(h))) {
        return false;
      }
    }
    const GlyphOutline* glyph = extractor->GetGlyph(c.code);
    if (!glyph) return false;
    // Scaled by the height in both directions, because the character width is already in lfWidth.
    PlaceGlyph(*glyph, originX, originY, h / FontUnitsPerHeight, out);
    return true;
  });
}

void CTextEle::Draw(model::CDrawContext& context, std::uint32_t colorOverride) const {
  const std::uint32_t colour = colorOverride != model::NoColorOverride ? colorOverride : color;
  const model::Pen previous = context.GetPen();
  // A paint collects stroke-font failures and shows them once afterwards.
  const std::vector<CPointArray> lettering = Layout(context.DrawingNotifier());
  if (layer != model::VectorLayer) {
    std::vector<std::vector<model::LPoint>> logical;
    logical.reserve(lettering.size());
    for (const CPointArray& polygon : lettering) logical.push_back(ToLogical(polygon));
    // The spans point into `logical`, which must stay unchanged while they are in use.
    std::vector<std::span<const model::LPoint>> spans(logical.begin(), logical.end());
    if (!spans.empty()) context.FillPolygons(spans, colour);
    // Filled lettering is outlined as well, with the thinnest pen: single-line stroke
    // glyphs enclose no area, and without their outline they would not show at all.
    context.SetPen({model::PenSolid, 1, colour});
    for (const std::vector<model::LPoint>& polyline : logical) context.Polyline(polyline);
  } else {
    // On the vector layer the lettering is drawn as lines with the element's own pen and is not
    // filled.
    context.SetPen(model::StrokePen(*this, context, colorOverride));
    for (const CPointArray& polyline : lettering) model::DrawPolyline(context, polyline);
  }
  if (selected && nodeMode == 1) {
    context.SetPen({model::PenDot, model::PenWidth(context, width), colour});
    const auto box = TextBox();
    // The first corner is repeated to close the frame.
    const FPoint frame[5] = {box[0], box[1], box[2], box[3], box[0]};
    model::DrawPolyline(context, frame);
    for (FPoint corner : box) model::DrawNodeMark(context, corner, 4);
  }
  // The context is shared with whatever is drawn next, so the caller's pen is put back.
  context.SetPen(previous);
}

// The anchor is the only property, at index 0; SetProperties reads it back from that index, so the
// two must change together.
model::ElementProperties CTextEle::Properties() const {
  if (points.empty()) return {};
  return {model::PairProperty(model::PropertyKind::Position, points[0].x, points[0].y)};
}

void CTextEle::SetProperties(const model::ElementProperties& values, int) {
  if (!points.empty())
    points[0] = {model::PropertyValue(values, 0), model::PropertyValue(values, 0, true)};
}

}  // namespace kerf::lettering

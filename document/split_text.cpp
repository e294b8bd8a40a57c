// The split of a text into single characters, measured with the outline extractor the
// text length uses.
#include "document/split_text.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "lettering/outline_extractor.h"

namespace kerf::document {

namespace {

constexpr double BaselineRadians = 0.017453292;  // per degree, as the text box turns
constexpr double UnitsPerHeight = 1024.0;
constexpr int StepsPerCurve = 3;

// The characters of a GB2312 byte string: a byte with the high bit set and the byte
// after it form one character.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool twoByte = static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size();
    out.emplace_back(text.substr(i, twoByte ? 2 : 1));
    if (twoByte) ++i;
  }
  return out;
}

std::uint32_t CodeOf(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (lead < 0x80) return lead;
  const auto trail = character.size() > 1 ? static_cast<unsigned char>(character[1]) : 0u;
  return lead * 256u + trail;
}

std::unique_ptr<lettering::CTextEle> CopyText(const lettering::CTextEle& source) {
  auto copy = std::make_unique<lettering::CTextEle>(source.Services());
  copy->CopyFrom(source);
  // A piece is a new element: it comes out unselected whatever its source showed.
  copy->selected = false;
  return copy;
}

}  // namespace

std::vector<std::unique_ptr<lettering::CTextEle>> SplitText(const lettering::CTextEle& source) {
  // Measuring writes the outline layout's fields into the record; the pieces carry that
  // prepared record, as a text measured and then copied would.
  const std::unique_ptr<lettering::CTextEle> prepared = CopyText(source);
  prepared->TextLength();

  std::optional<lettering::COutlineExtractor> extractor;
  const lettering::TextServices* services = prepared->Services();
  if (services && services->fonts) extractor.emplace(*services->fonts, services->glyphs);

  const double k = prepared->height / UnitsPerHeight;
  const double b = (static_cast<double>(prepared->angle) + prepared->baseAngle) * BaselineRadians;
  const model::FPoint anchor = prepared->Anchor();
  double pen = 0.0;
  std::vector<std::unique_ptr<lettering::CTextEle>> pieces;
  for (const std::string& character : Characters(prepared->text)) {
    std::unique_ptr<lettering::CTextEle> piece = CopyText(*prepared);
    piece->points = {{static_cast<float>(anchor.x + pen * std::cos(b)),
                      static_cast<float>(anchor.y + pen * std::sin(b))}};
    piece->text = character;
    pieces.push_back(std::move(piece));
    if (!extractor) continue;
    // A missing glyph closes the extractor; the characters after it still advance.
    if (!extractor->IsOpen() && !extractor->Open(prepared->font, StepsPerCurve, 1.0f)) continue;
    if (const lettering::GlyphOutline* glyph = extractor->GetGlyph(CodeOf(character))) {
      pen += glyph->advance * k;
    }
  }
  if (extractor) extractor->Close();
  return pieces;
}

}  // namespace kerf::document

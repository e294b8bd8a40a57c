// CTextEle: one line of lettering placed in a design. Its outlines are never stored:
// they are laid out from an outline font or a stroke font whenever the text is drawn,
// measured or cut, through the services its creator hands it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lettering/font_rasteriser.h"
#include "lettering/log_font.h"
#include "model/element.h"
#include "model/notifier.h"

namespace kerf::lettering {

// What a text needs to lay itself out. Owned by the application (or a test) and
// outliving every text that points at it.
class CGlyphCache;

struct TextServices {
  FontRasteriser* fonts = nullptr;  // none: outline glyphs are never found
  Notifier* notifier = nullptr;     // none: stroke-font failures go unreported
  std::string dataFolder;           // holds Fonts/; empty: the program's data folder
  CGlyphCache* glyphs = nullptr;    // none: every glyph is asked of `fonts` each time
};

// The two stroke fonts' face names, GB2312 bytes as font records hold them
// (FangSong_GB2312 and Kai_GB2312 in their own script).
inline constexpr std::string_view FangSongFace = "\xB7\xC2\xCB\xCE_GB2312";
inline constexpr std::string_view KaiFace = "\xBF\xAC\xCC\xE5_GB2312";

// The stroke font file (relative, e.g. "/Fonts/hzsfs.fon") that a face name selects,
// compared without regard to ASCII case; empty for every outline face.
std::string_view StrokeFontFileFor(std::string_view faceName);

class CTextEle : public model::CElement {
 public:
  // A text at (0, 0) in the default font; without services until SetServices.
  CTextEle();
  explicit CTextEle(const TextServices* services);

  const char* ClassName() const override { return "CTextEle"; }
  // Blocks copy their members through this, so a copied text keeps its services.
  std::unique_ptr<model::CElement> CreateEmpty() const override {
    return std::make_unique<CTextEle>(services_);
  }

  void Serialize(model::ArchiveWriter& archive) const override;
  void Serialize(model::ArchiveReader& archive) override;

  void Clear() override;
  void Rotate(model::FPoint centre, float degrees) override;
  void Mirror(float x1, float y1, float x2, float y2) override;
  void Scale(float factor) override;
  int GetNodes(model::CNodeArray& nodes) const override;
  bool MoveNode(int index, float x, float y) override;
  bool HitTest(model::FPoint point, float tolerance) const override;
  void CopyFrom(const model::CElement& source) override;
  void RecalcBounds() override;
  void Draw(model::CDrawContext& context,
            std::uint32_t colorOverride = model::NoColorOverride) const override;
  // The outlines of CutPolylines, always cut solid whatever the line type.
  void CutPaths(model::CPathSink& sink) const override;
  model::ElementProperties Properties() const override;
  void SetProperties(const model::ElementProperties& values, int edited) override;
  bool NodesInsideBounds() const override { return false; }

  void SetServices(const TextServices* services) { services_ = services; }
  const TextServices* Services() const { return services_; }

  // The anchor: lower left corner of the text box, on the descent line.
  model::FPoint Anchor() const;
  // Length of the baseline in cm, from outline advances (also for stroke faces).
  double TextLength() const;
  // P0 (anchor), P1, P2, P3 counter-clockwise.
  std::array<model::FPoint, 4> TextBox() const;

  // The laid-out lettering in cm: closed contours of outline glyphs, open strokes of
  // stroke glyphs.
  std::vector<model::CPointArray> Layout() const;
  // What the cutter cuts: every laid-out polyline of at least two points.
  std::vector<model::CPointArray> CutPolylines() const;

  std::int16_t keepRatio = 1;
  float height = 1.0f;
  // Layouts write the derived width and font fields back, as files expect to find them.
  mutable float charWidth = 1.0f;
  float angle = 0.0f;
  float baseAngle = 0.0f;
  std::string text;  // GB2312 bytes
  mutable LogFont font;

 private:
  // `notifier`: where stroke-font failures go; null: the services' notifier.
  std::vector<model::CPointArray> Layout(Notifier* notifier) const;
  void OutlineLayout(std::vector<model::CPointArray>& out) const;
  void StrokeLayout(std::string_view fontFile, Notifier* notifier,
                    std::vector<model::CPointArray>& out) const;
  // Writes the outline layout's fields into the element's own record (archived).
  void PrepareOutlineFont() const;

  const TextServices* services_ = nullptr;
};

}  // namespace kerf::lettering

// The SVG reader; see svg_reader.h. libxml2 parses without network access, without
// loading external DTDs and without substituting entities; the few entity references a
// file may use in attribute values are expanded here, one level deep and within a budget,
// so that an expansion bomb is refused instead of filling memory.
#include "import/svg_reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "document/pattern.h"
#include "import/svg_style_sheet.h"
#include "lettering/gb2312.h"
#include "lettering/text_ele.h"
#include "model/block_ele.h"
#include "model/open_file.h"
#include "model/path_sink.h"
#include "model/poly_ele.h"

namespace kerf::import {
namespace {

using svg::Affine;
using svg::Vec2;

constexpr std::string_view SvgNamespace = "http://www.w3.org/2000/svg";
constexpr int MaxUseDepth = 32;
// Elements visited beyond the file's own, counting every expansion of `use`: bounds the
// work of a file whose uses multiply each other.
constexpr std::size_t MaxUseVisits = 2'000'000;
constexpr std::size_t MaxFileBytes = std::size_t{1} << 30;

struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

std::string_view Name(const xmlNode* node) {
  return node->name ? reinterpret_cast<const char*>(node->name) : "";
}

// Some libxml2 failures (input encodings) bypass the parser's options and print to standard
// error; while a file is parsed they are dropped, as the notifier reports the failure.
class QuietGenericErrors {
 public:
  QuietGenericErrors() : handler_(xmlGenericError), context_(xmlGenericErrorContext) {
    xmlSetGenericErrorFunc(nullptr, &Drop);
  }
  ~QuietGenericErrors() { xmlSetGenericErrorFunc(context_, handler_); }
  QuietGenericErrors(const QuietGenericErrors&) = delete;
  QuietGenericErrors& operator=(const QuietGenericErrors&) = delete;

 private:
  static void Drop(void*, const char*, ...) {}
  xmlGenericErrorFunc handler_;
  void* context_;
};

// What a file did wrong, thrown inside the walk and reported once at its end.
struct SvgFault {
  std::string what;
};

// Inherited presentation state.
struct Style {
  bool visible = true;
  std::optional<std::uint32_t> stroke;
  std::optional<std::uint32_t> fill = 0;  // black unless said otherwise
  double fontSize = 16;                   // user units
  std::string fontFamily;
};

class Walker {
 public:
  Walker(xmlDoc* doc, std::size_t inputSize, svg::ShapeEmitter& emitter)
      : doc_(doc), emitter_(emitter), budget_(inputSize * 4 + (1 << 20)) {}

  void SetText(const lettering::LogFont& font, const lettering::TextServices* services) {
    textFont_ = font;
    textServices_ = services;
  }

  void Run(xmlNode* root, double scale) {
    IndexIds(root);
    ReadStyleSheets(root);
    // The page in millimetres and the mapping of user units onto it.
    const std::optional<std::string> viewBoxText = Attribute(root, "viewBox");
    std::vector<Vec2> box;
    if (viewBoxText) box = svg::ParsePointList(*viewBoxText);
    const bool hasViewBox = box.size() == 2 && box[1].x > 0 && box[1].y > 0;
    std::optional<double> widthMm = LengthMm(root, "width");
    std::optional<double> heightMm = LengthMm(root, "height");
    if (hasViewBox) {
      if (!widthMm && !heightMm) {
        widthMm = box[1].x * svg::MillimetresPerPixel;
        heightMm = box[1].y * svg::MillimetresPerPixel;
      } else if (!widthMm) {
        widthMm = *heightMm * box[1].x / box[1].y;
      } else if (!heightMm) {
        heightMm = *widthMm * box[1].y / box[1].x;
      }
    }
    Affine userToMm = Affine::Scale(svg::MillimetresPerPixel, svg::MillimetresPerPixel);
    viewport_ = {100, 100};
    if (hasViewBox) {
      userToMm = ViewBoxMapping(box[0], box[1], *widthMm, *heightMm,
                                Attribute(root, "preserveAspectRatio").value_or(""));
      viewport_ = box[1];
    } else if (widthMm && heightMm) {
      viewport_ = {*widthMm / svg::MillimetresPerPixel, *heightMm / svg::MillimetresPerPixel};
    }
    // y up, in centimetres, with the page's bottom-left at the origin.
    const double f = scale / 10.0;
    const Affine mmToWorld{f, 0, 0, -f, 0, heightMm.value_or(0) * f};
    Style style;
    ApplyStyle(root, style);
    if (!Displayed(root)) return;
    WalkChildren(root, userToMm.Then(mmToWorld), style, 0);
  }

 private:
  static Affine ViewBoxMapping(Vec2 origin, Vec2 size, double widthMm, double heightMm,
                               std::string_view aspect) {
    double sx = widthMm / size.x, sy = heightMm / size.y;
    double tx = 0, ty = 0;
    if (svg::Trim(aspect).substr(0, 4) != "none") {
      const bool slice = aspect.find("slice") != std::string_view::npos;
      const double s = slice ? std::max(sx, sy) : std::min(sx, sy);
      const double spareX = widthMm - size.x * s, spareY = heightMm - size.y * s;
      // xMidYMid unless said otherwise.
      if (aspect.find("xMin") != std::string_view::npos)
        tx = 0;
      else if (aspect.find("xMax") != std::string_view::npos)
        tx = spareX;
      else
        tx = spareX / 2;
      if (aspect.find("YMin") != std::string_view::npos)
        ty = 0;
      else if (aspect.find("YMax") != std::string_view::npos)
        ty = spareY;
      else
        ty = spareY / 2;
      sx = sy = s;
    }
    return Affine::Translate(-origin.x, -origin.y)
        .Then(Affine::Scale(sx, sy))
        .Then(Affine::Translate(tx, ty));
  }

  // The attribute's value with entity references expanded one level, charged to the
  // budget; libxml2 was told not to substitute them.
  std::optional<std::string> Attribute(const xmlNode* node, std::string_view name) {
    for (const xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
      if (reinterpret_cast<const char*>(attr->name) != name) continue;
      std::string value;
      for (const xmlNode* part = attr->children; part != nullptr; part = part->next) {
        if (part->type == XML_TEXT_NODE && part->content != nullptr) {
          value += reinterpret_cast<const char*>(part->content);
        } else if (part->type == XML_ENTITY_REF_NODE) {
          value += EntityText(part->name);
        }
      }
      return value;
    }
    return std::nullopt;
  }

  std::string EntityText(const xmlChar* name) {
    const xmlEntity* entity = xmlGetDocEntity(doc_, name);
    if (entity == nullptr || entity->content == nullptr) return {};
    const std::string text(reinterpret_cast<const char*>(entity->content));
    if (text.find('&') != std::string::npos)
      throw SvgFault{"entity declarations that refer to other entities are refused"};
    if (text.size() > budget_) throw SvgFault{"entity expansion exceeds the allowed size"};
    budget_ -= text.size();
    return text;
  }

  std::optional<double> LengthMm(const xmlNode* node, std::string_view name) {
    auto text = Attribute(node, name);
    if (!text || svg::Trim(*text).ends_with("%")) return std::nullopt;
    auto mm = svg::ParseLengthMm(*text);
    if (!mm || !(*mm > 0)) return std::nullopt;
    return mm;
  }

  double Length(const xmlNode* node, std::string_view name, double percentOf, double fallback) {
    auto text = Attribute(node, name);
    if (!text) return fallback;
    return svg::ParseLength(*text, percentOf).value_or(fallback);
  }

  // A presentation property from the style attribute, else from the style sheets, else
  // from its own attribute.
  std::optional<std::string> Property(const xmlNode* node, std::string_view name) {
    // Each element's properties are asked for one after the other: read its style once.
    if (styleNode_ != node) {
      styleNode_ = node;
      styleText_ = Attribute(node, "style").value_or("");
    }
    if (!styleText_.empty()) {
      if (auto value = svg::StyleProperty(styleText_, name)) return value;
    }
    if (!sheet_.Empty()) {
      if (sheetNode_ != node) {
        sheetNode_ = node;
        sheetDeclarations_ = sheet_.Declarations(Name(node), Attribute(node, "class").value_or(""),
                                                 Attribute(node, "id").value_or(""));
      }
      if (auto value = svg::StyleProperty(sheetDeclarations_, name)) return value;
    }
    return Attribute(node, name);
  }

  // The text of every style element, wherever it stands.
  void ReadStyleSheets(const xmlNode* node) {
    for (const xmlNode* child = node; child != nullptr; child = child->next) {
      if (child->type != XML_ELEMENT_NODE) continue;
      if (Name(child) == "style") {
        std::string css;
        for (const xmlNode* part = child->children; part != nullptr; part = part->next) {
          if ((part->type == XML_TEXT_NODE || part->type == XML_CDATA_SECTION_NODE) &&
              part->content != nullptr)
            css += reinterpret_cast<const char*>(part->content);
        }
        sheet_.Parse(css);
      } else {
        ReadStyleSheets(child->children);
      }
    }
  }

  void ApplyStyle(const xmlNode* node, Style& style) {
    if (auto v = Property(node, "visibility")) {
      if (*v == "hidden" || *v == "collapse")
        style.visible = false;
      else if (*v == "visible")
        style.visible = true;
    }
    auto paint = [](const std::string& v, std::optional<std::uint32_t>& slot) {
      if (v == "inherit" || v == "currentColor") return;
      slot = svg::ParseColor(v);
      // Gradients and patterns still paint: cut them in black.
      if (!slot && v != "none") slot = 0;
    };
    if (auto v = Property(node, "stroke")) paint(*v, style.stroke);
    if (auto v = Property(node, "fill")) paint(*v, style.fill);
    if (auto v = Property(node, "font-size")) {
      if (auto size = svg::ParseLength(*v, style.fontSize); size && *size > 0)
        style.fontSize = *size;
    }
    if (auto v = Property(node, "font-family")) style.fontFamily = *v;
  }

  // display:none takes the element and everything in it out; visibility is inherited
  // (Style::visible) and a child may show itself again.
  bool Displayed(const xmlNode* node) {
    auto display = Property(node, "display");
    return !(display && svg::Trim(*display) == "none");
  }

  static bool IsSvgElement(const xmlNode* node) {
    if (node->type != XML_ELEMENT_NODE) return false;
    if (node->ns == nullptr || node->ns->href == nullptr) return true;
    const std::string_view href = reinterpret_cast<const char*>(node->ns->href);
    // Files whose namespace is written through an entity carry it unexpanded.
    return href == SvgNamespace || (node->ns->prefix == nullptr && href.starts_with("&"));
  }

  void IndexIds(xmlNode* node) {
    for (xmlNode* child = node; child != nullptr; child = child->next) {
      if (child->type != XML_ELEMENT_NODE) continue;
      ++maxVisits_;
      if (auto id = Attribute(child, "id")) ids_.try_emplace(*id, child);
      IndexIds(child->children);
    }
  }

  void WalkChildren(xmlNode* parent, const Affine& ctm, const Style& style, int useDepth) {
    for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
      if (emitter_.Overflowed()) return;
      if (IsSvgElement(child)) Walk(child, ctm, style, useDepth);
    }
  }

  void Walk(xmlNode* node, const Affine& parentCtm, const Style& parentStyle, int useDepth) {
    if (++visits_ > maxVisits_) throw SvgFault{"the drawing is too large to import"};
    const std::string_view name = Name(node);
    if (name == "defs" || name == "symbol" || name == "clipPath" || name == "mask" ||
        name == "marker" || name == "pattern" || name == "style" || name == "script" ||
        name == "title" || name == "desc" || name == "metadata" || name == "linearGradient" ||
        name == "radialGradient" || name == "filter" || name == "image" || name == "foreignObject")
      return;
    Style style = parentStyle;
    ApplyStyle(node, style);
    if (!Displayed(node)) return;
    Affine ctm = parentCtm;
    if (auto transform = Attribute(node, "transform")) {
      auto local = svg::ParseTransform(*transform);
      if (!local) return;  // a malformed transform disables the element
      ctm = local->Then(parentCtm);
    }
    if (name == "g" || name == "a" || name == "switch") {
      WalkChildren(node, ctm, style, useDepth);
    } else if (name == "svg") {
      NestedSvg(node, ctm, style, useDepth);
    } else if (name == "use") {
      Use(node, ctm, style, useDepth);
    } else if (name == "text") {
      if (style.visible) Text(node, ctm, style);
    } else if (style.visible) {
      Shape(node, name, ctm, style);
    }
  }

  void NestedSvg(xmlNode* node, const Affine& ctm, const Style& style, int useDepth) {
    const double x = Length(node, "x", viewport_.x, 0), y = Length(node, "y", viewport_.y, 0);
    const double w = Length(node, "width", viewport_.x, viewport_.x);
    const double h = Length(node, "height", viewport_.y, viewport_.y);
    Affine inner = Affine::Translate(x, y);
    std::vector<Vec2> box;
    if (auto viewBox = Attribute(node, "viewBox")) box = svg::ParsePointList(*viewBox);
    if (box.size() == 2 && box[1].x > 0 && box[1].y > 0 && w > 0 && h > 0) {
      inner =
          ViewBoxMapping(box[0], box[1], w, h, Attribute(node, "preserveAspectRatio").value_or(""))
              .Then(inner);
    }
    WalkChildren(node, inner.Then(ctm), style, useDepth);
  }

  void Use(xmlNode* node, const Affine& ctm, const Style& style, int useDepth) {
    auto href = Attribute(node, "href");
    if (!href || href->empty() || (*href)[0] != '#') return;
    const auto found = ids_.find(href->substr(1));
    if (found == ids_.end()) return;
    xmlNode* target = found->second;
    if (useDepth >= MaxUseDepth) throw SvgFault{"use elements nest too deeply"};
    // A use inside what it refers to would never end.
    for (xmlNode* up = node; up != nullptr; up = up->parent) {
      if (up == target) throw SvgFault{"a use element refers to its own ancestor"};
    }
    const double x = Length(node, "x", viewport_.x, 0), y = Length(node, "y", viewport_.y, 0);
    const Affine placed = Affine::Translate(x, y).Then(ctm);
    if (Name(target) == "symbol") {
      Style inner = style;
      ApplyStyle(target, inner);
      if (!Displayed(target)) return;
      Affine symbol;
      std::vector<Vec2> box;
      if (auto viewBox = Attribute(target, "viewBox")) box = svg::ParsePointList(*viewBox);
      const double w = Length(node, "width", viewport_.x, 0);
      const double h = Length(node, "height", viewport_.y, 0);
      if (box.size() == 2 && box[1].x > 0 && box[1].y > 0) {
        symbol = ViewBoxMapping(box[0], box[1], w > 0 ? w : box[1].x, h > 0 ? h : box[1].y,
                                Attribute(target, "preserveAspectRatio").value_or(""));
      }
      WalkChildren(target, symbol.Then(placed), inner, useDepth + 1);
      return;
    }
    if (IsSvgElement(target)) Walk(target, placed, style, useDepth + 1);
  }

  std::optional<std::uint32_t> Color(const Style& style) const {
    if (style.stroke) return style.stroke;
    return style.fill;
  }

  void Shape(xmlNode* node, std::string_view name, const Affine& ctm, const Style& style) {
    const auto color = Color(style);
    if (!color) return;  // neither filled nor stroked: nothing shows
    const double vw = viewport_.x, vh = viewport_.y;
    const double diagonal = std::hypot(vw, vh) / std::sqrt(2.0);
    if (name == "path") {
      if (auto d = Attribute(node, "d")) emitter_.Path(svg::ParsePathData(*d), ctm, *color);
    } else if (name == "rect") {
      emitter_.Rect(Length(node, "x", vw, 0), Length(node, "y", vh, 0),
                    Length(node, "width", vw, 0), Length(node, "height", vh, 0),
                    Length(node, "rx", vw, -1), Length(node, "ry", vh, -1), ctm, *color);
    } else if (name == "circle") {
      emitter_.Circle({Length(node, "cx", vw, 0), Length(node, "cy", vh, 0)},
                      Length(node, "r", diagonal, 0), ctm, *color);
    } else if (name == "ellipse") {
      emitter_.Ellipse({Length(node, "cx", vw, 0), Length(node, "cy", vh, 0)},
                       Length(node, "rx", vw, 0), Length(node, "ry", vh, 0), ctm, *color);
    } else if (name == "line") {
      const Vec2 points[] = {{Length(node, "x1", vw, 0), Length(node, "y1", vh, 0)},
                             {Length(node, "x2", vw, 0), Length(node, "y2", vh, 0)}};
      emitter_.Polyline(points, false, ctm, *color);
    } else if (name == "polyline" || name == "polygon") {
      if (auto list = Attribute(node, "points"))
        emitter_.Polyline(svg::ParsePointList(*list), name == "polygon", ctm, *color);
    }
  }

  // The characters of a text and its tspans, and where the first line starts.
  void CollectText(const xmlNode* node, std::string& text, std::optional<Vec2>& at) {
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
      if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
        if (child->content != nullptr) text += reinterpret_cast<const char*>(child->content);
      } else if (child->type == XML_ENTITY_REF_NODE) {
        text += EntityText(child->name);
      } else if (child->type == XML_ELEMENT_NODE && Name(child) == "tspan") {
        if (!at) {
          auto x = Attribute(child, "x"), y = Attribute(child, "y");
          if (x && y) at = Vec2{svg::ParseLength(*x).value_or(0), svg::ParseLength(*y).value_or(0)};
        }
        CollectText(child, text, at);
      }
    }
  }

  class OutlineSink : public model::CPathSink {
   public:
    OutlineSink(model::CBlockEle& block, std::uint32_t color) : block_(block), color_(color) {}
    void CutPath(std::span<const model::FPoint> points, std::int32_t) override {
      if (points.size() < 2) return;
      auto poly = std::make_unique<model::CPolyEle>();
      poly->points.assign(points.begin(), points.end());
      poly->color = color_;
      poly->id = block_.nextChildId++;
      block_.AddMember(std::move(poly));
    }

   private:
    model::CBlockEle& block_;
    std::uint32_t color_;
  };

  // A text becomes its outlines in our fonts, gathered in one block; without fonts the
  // text element itself stays, to lay itself out once fonts are there.
  void Text(xmlNode* node, const Affine& ctm, const Style& style) {
    std::string utf8;
    std::optional<Vec2> at;
    if (Attribute(node, "x") && Attribute(node, "y")) {
      at = Vec2{Length(node, "x", viewport_.x, 0), Length(node, "y", viewport_.y, 0)};
    }
    CollectText(node, utf8, at);
    // Runs of white space show as one space.
    std::string collapsed;
    for (char c : svg::Trim(utf8)) {
      const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
      if (space && !collapsed.empty() && collapsed.back() == ' ') continue;
      collapsed += space ? ' ' : c;
    }
    const auto color = Color(style);
    if (collapsed.empty() || !color) return;
    const Vec2 baseline = ctm.Apply(at.value_or(Vec2{}));
    const double unit = std::sqrt(std::abs(ctm.Determinant()));
    const double height = style.fontSize * unit;
    const Vec2 direction = ctm.ApplyLinear({1, 0});
    const double angle = std::atan2(direction.y, direction.x) * 180.0 / 3.14159265358979323846;
    auto text = std::make_unique<lettering::CTextEle>(textServices_);
    text->text = lettering::Utf8ToGb2312(collapsed);
    text->font = textFont_;
    if (!style.fontFamily.empty()) {
      std::string family = style.fontFamily.substr(0, style.fontFamily.find(','));
      family = std::string(svg::Trim(family));
      if (family.size() >= 2 && (family.front() == '\'' || family.front() == '"'))
        family = family.substr(1, family.size() - 2);
      text->font.SetFaceName(family);
    }
    text->height = svg::ToFloat(height);
    text->charWidth = text->height;
    text->angle = svg::ToFloat(angle);
    text->color = *color;
    // The element's anchor lies on the descent line, about a fifth of the height below
    // the baseline.
    const double rad = angle * 3.14159265358979323846 / 180.0;
    const double descent = 0.2 * height;
    text->points = {{svg::ToFloat(baseline.x + descent * std::sin(rad)),
                     svg::ToFloat(baseline.y - descent * std::cos(rad))}};
    if (!std::isfinite(text->points[0].x) || !std::isfinite(text->points[0].y) ||
        !std::isfinite(text->height))
      return;
    auto block = std::make_unique<model::CBlockEle>();
    block->color = *color;
    OutlineSink sink(*block, *color);
    text->CutPaths(sink);
    if (block->MemberCount() > 0) {
      emitter_.Add(std::move(block));
    } else {
      emitter_.Add(std::move(text));
    }
  }

  xmlDoc* doc_;
  svg::ShapeEmitter& emitter_;
  std::size_t budget_;
  std::size_t visits_ = 0;
  svg::StyleSheet sheet_;
  const xmlNode* styleNode_ = nullptr;
  std::string styleText_;
  const xmlNode* sheetNode_ = nullptr;
  std::string sheetDeclarations_;
  std::size_t maxVisits_ = MaxUseVisits;
  Vec2 viewport_{100, 100};
  std::unordered_map<std::string, xmlNode*> ids_;
  lettering::LogFont textFont_ = lettering::DefaultTextFont();
  const lettering::TextServices* textServices_ = nullptr;
};

// Moves the drawing inside the rectangle when it lies partly outside and fits.
void Place(std::vector<std::unique_ptr<model::CElement>>& elements, const model::FRect& inside) {
  model::FRect box;
  for (auto& element : elements) {
    element->RecalcBounds();
    const model::FRect& b = element->bounds;
    if (b.minX > b.maxX) continue;
    box.minX = std::min(box.minX, b.minX);
    box.minY = std::min(box.minY, b.minY);
    box.maxX = std::max(box.maxX, b.maxX);
    box.maxY = std::max(box.maxY, b.maxY);
  }
  if (box.minX > box.maxX) return;
  auto shift = [](float lo, float hi, float min, float max) -> float {
    if (hi - lo > max - min) return min - lo;  // too big: align the left or top edge
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0.0f;
  };
  const float dx = shift(box.minX, box.maxX, inside.minX, inside.maxX);
  // Too tall: the top edges meet, so the drawing hangs down from the printable top.
  float dy = shift(box.minY, box.maxY, inside.minY, inside.maxY);
  if (box.maxY - box.minY > inside.maxY - inside.minY) dy = inside.maxY - box.maxY;
  if (dx == 0.0f && dy == 0.0f) return;
  for (auto& element : elements) element->Move({0, 0}, {dx, dy});
}

}  // namespace

bool CSvgReader::Fail(std::string_view name, std::string_view what) {
  notifier_.Error("Failed to import " + std::string(name) + ": " + std::string(what));
  return false;
}

bool CSvgReader::ImportFile(const std::string& path, document::CPattern& pattern) {
  FileHandle file = OpenForReading(path, notifier_);
  if (!file) return false;
  return ImportStream(file.get(), pattern, path);
}

bool CSvgReader::ImportStream(std::FILE* file, document::CPattern& pattern, std::string_view name) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    if (bytes.size() + got > MaxFileBytes) return Fail(name, "the file is larger than 1 GB");
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  if (std::ferror(file)) return Fail(name, "the file cannot be read");
  return ImportBytes(bytes, pattern, name);
}

bool CSvgReader::ImportBytes(std::span<const std::uint8_t> bytes, document::CPattern& pattern,
                             std::string_view name) {
  if (bytes.empty()) return Fail(name, "the file is empty");
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
    return Fail(name, "the file is larger than 1 GB");
  // No network, no external DTD, no entity substitution: the file alone says what it holds.
  int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  // Files past 10 MB need libxml2's huge mode, which also lifts its guard against entity
  // expansion: it is taken only by files that declare no entities at all.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.find("<!ENTITY") == std::string_view::npos) options |= XML_PARSE_HUGE;
  std::unique_ptr<xmlDoc, XmlDocFree> doc;
  {
    QuietGenericErrors quiet;
    doc.reset(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, options));
  }
  if (!doc) {
    const xmlError* error = xmlGetLastError();
    std::string what = "not a well-formed XML file";
    if (error != nullptr && error->code == XML_ERR_ENTITY_LOOP)
      what = "entity expansion refused (its entities would expand without bound)";
    if (error != nullptr && error->message != nullptr) {
      std::string message = error->message;
      while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
      what += " (line " + std::to_string(error->line) + ": " + message + ")";
    }
    return Fail(name, what);
  }
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (root == nullptr || Name(root) != "svg")
    return Fail(name, "not an SVG drawing (no svg root element)");

  svg::ShapeEmitter emitter(flatness_);
  Walker walker(doc.get(), bytes.size(), emitter);
  walker.SetText(textFont_, textServices_);
  try {
    walker.Run(root, scale_);
  } catch (const SvgFault& fault) {
    return Fail(name, fault.what);
  } catch (const std::bad_alloc&) {
    return Fail(name, "not enough memory");
  }
  if (emitter.Overflowed()) return Fail(name, "the drawing is too large to import");
  auto& elements = emitter.Elements();
  if (printable_) Place(elements, *printable_);
  for (auto& element : elements) {
    element->id = pattern.nextId++;
    pattern.AddElement(std::move(element));
  }
  return true;
}

}  // namespace kerf::import

// The SVG reader; see svg_reader.h. libxml2 parses without network access, without
// loading external DTDs and without substituting entities; the few entity references a
// file may use in attribute values are expanded here, one level deep and within a budget,
// so that an expansion bomb is refused instead of filling memory.
#include "import/svg_reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/pattern.h"
#include "import/svg_clip.h"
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
// Entities whose text holds elements may refer to further entities this deep.
constexpr int MaxEntityDepth = 4;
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

enum class TextAnchor { Start, Middle, End };

// Inherited presentation state.
struct Style {
  bool visible = true;
  std::uint32_t color = 0;  // the color property, which currentColor paints with
  std::optional<std::uint32_t> stroke;
  std::optional<std::uint32_t> fill = 0;  // black unless said otherwise
  double fontSize = 16;                   // user units
  std::string fontFamily;
  TextAnchor anchor = TextAnchor::Start;
  model::FillRule fillRule = model::FillRule::NonZero;
  model::FillRule clipRule = model::FillRule::NonZero;
};

std::optional<model::FillRule> ParseFillRule(std::string_view text) {
  if (text == "nonzero") return model::FillRule::NonZero;
  if (text == "evenodd") return model::FillRule::EvenOdd;
  return std::nullopt;
}

// The id a url(#id) reference names.
std::optional<std::string> UrlId(std::string_view value) {
  value = svg::Trim(value);
  if (!value.starts_with("url(") || !value.ends_with(")")) return std::nullopt;
  value = svg::Trim(value.substr(4, value.size() - 5));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
    value = value.substr(1, value.size() - 2);
  if (value.empty() || value.front() != '#') return std::nullopt;
  return std::string(value.substr(1));
}

// The rectangle x, y, w, h of a user space, mapped by `ctm` into the world.
model::PolygonSet RectangleArea(double x, double y, double w, double h, const Affine& ctm) {
  model::Ring ring;
  for (const Vec2 corner : {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}}) {
    const Vec2 p = ctm.Apply(corner);
    ring.push_back({svg::ToFloat(p.x), svg::ToFloat(p.y)});
  }
  return {{ring}, model::FillRule::NonZero};
}

// The element names a switch may choose: what draws or holds drawings.
bool Renderable(std::string_view name) {
  static constexpr std::string_view Names[] = {
      "g",        "svg",     "use",  "path",  "rect",   "circle", "ellipse",      "line",
      "polyline", "polygon", "text", "image", "switch", "a",      "foreignObject"};
  for (std::string_view known : Names)
    if (known == name) return true;
  return false;
}

class Walker {
 public:
  Walker(xmlDoc* doc, std::size_t inputSize, svg::ShapeEmitter& emitter)
      : doc_(doc), emitter_(&emitter), budget_(inputSize * 4 + (1 << 20)) {}

  void SetText(const lettering::LogFont& font, const lettering::TextServices* services) {
    textFont_ = font;
    textServices_ = services;
  }

  // Returns the page's width and height in mm (0 where the file gives none).
  Vec2 Run(xmlNode* root, double scale) {
    IndexIds(root);
    FindCircularUses();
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
    rootViewport_ = viewport_;
    Style style;
    ApplyStyle(root, style);
    rootFontSize_ = style.fontSize;
    const Vec2 page{widthMm.value_or(0), heightMm.value_or(0)};
    if (!Displayed(root) || !ConditionsPass(root)) return page;
    WalkChildren(root, userToMm.Then(mmToWorld), style, 0);
    return page;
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

  svg::LengthBasis Basis(const Style& style, double percentOf) const {
    svg::LengthBasis basis;
    basis.percentOf = percentOf;
    basis.fontSize = style.fontSize;
    basis.rootFontSize = rootFontSize_;
    basis.viewport = rootViewport_;
    return basis;
  }

  std::optional<double> OptionalLength(const xmlNode* node, std::string_view name,
                                       const Style& style, double percentOf) {
    auto text = Attribute(node, name);
    if (!text) return std::nullopt;
    return svg::ParseLength(*text, Basis(style, percentOf));
  }

  double Length(const xmlNode* node, std::string_view name, const Style& style, double percentOf,
                double fallback) {
    return OptionalLength(node, name, style, percentOf).value_or(fallback);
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
    if (auto v = Property(node, "color")) {
      if (auto color = svg::ParseColor(*v)) style.color = *color;
    }
    if (auto v = Property(node, "visibility")) {
      if (*v == "hidden" || *v == "collapse")
        style.visible = false;
      else if (*v == "visible")
        style.visible = true;
    }
    auto paint = [&style](const std::string& text, std::optional<std::uint32_t>& slot) {
      const std::string_view v = svg::Trim(text);
      if (v == "inherit") return;
      // The outline icon sets paint with the text colour: stroke="currentColor".
      if (v == "currentColor" || v == "currentcolor") {
        slot = style.color;
        return;
      }
      slot = svg::ParseColor(v);
      // Gradients and patterns still paint: cut them in black.
      if (!slot && v != "none") slot = 0;
    };
    if (auto v = Property(node, "stroke")) paint(*v, style.stroke);
    if (auto v = Property(node, "fill")) paint(*v, style.fill);
    if (auto v = Property(node, "font-size")) {
      if (auto size = svg::ParseLength(*v, Basis(style, style.fontSize)); size && *size > 0)
        style.fontSize = *size;
    }
    if (auto v = Property(node, "font-family")) style.fontFamily = *v;
    if (auto v = Property(node, "fill-rule"))
      style.fillRule = ParseFillRule(*v).value_or(style.fillRule);
    if (auto v = Property(node, "clip-rule"))
      style.clipRule = ParseFillRule(*v).value_or(style.clipRule);
    if (auto v = Property(node, "text-anchor")) {
      const std::string_view anchor = svg::Trim(*v);
      if (anchor == "start") style.anchor = TextAnchor::Start;
      if (anchor == "middle") style.anchor = TextAnchor::Middle;
      if (anchor == "end") style.anchor = TextAnchor::End;
    }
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

  // Whether the element's conditions hold for this reader: it speaks English and knows no
  // extensions (SVG 2 no longer asks about features).
  bool ConditionsPass(const xmlNode* node) {
    if (Attribute(node, "requiredExtensions")) return false;
    const auto languages = Attribute(node, "systemLanguage");
    if (!languages) return true;
    std::string_view rest = *languages;
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string_view language = svg::Trim(rest.substr(0, comma));
      if (language == "en" || language.starts_with("en-")) return true;
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    return false;
  }

  // The nodes of a list, with the elements of internal entities referenced among them in
  // their place.
  template <typename Visit>
  void ForEachNode(xmlNode* first, Visit&& visit, int entityDepth = 0) {
    for (xmlNode* child = first; child != nullptr; child = child->next) {
      if (child->type != XML_ENTITY_REF_NODE) {
        visit(child);
        continue;
      }
      xmlEntity* entity = xmlGetDocEntity(doc_, child->name);
      if (entity != nullptr && entityDepth < MaxEntityDepth)
        ForEachNode(entity->children, visit, entityDepth + 1);
    }
  }

  // Every id, in the file and once in each entity's elements; and the graph of what each
  // element draws: its children, and a use's target.
  void IndexIds(xmlNode* first, int parent = -1) {
    for (xmlNode* child = first; child != nullptr; child = child->next) {
      if (child->type == XML_ENTITY_REF_NODE) {
        xmlEntity* entity = xmlGetDocEntity(doc_, child->name);
        if (entity == nullptr) continue;
        const auto [known, added] = entityGraphNode_.try_emplace(entity, Graph(nullptr));
        if (parent >= 0) drawn_[static_cast<std::size_t>(parent)].push_back(known->second);
        if (added) IndexIds(entity->children, known->second);
        continue;
      }
      if (child->type != XML_ELEMENT_NODE) continue;
      ++maxVisits_;
      if (auto id = Attribute(child, "id")) ids_.try_emplace(*id, child);
      const int index = Graph(child);
      if (parent >= 0) drawn_[static_cast<std::size_t>(parent)].push_back(index);
      IndexIds(child->children, index);
    }
  }

  int Graph(const xmlNode* node) {
    const int index = static_cast<int>(graphNodes_.size());
    graphNodes_.push_back(node);
    drawn_.emplace_back();
    if (node != nullptr) graphIndex_.emplace(node, index);
    return index;
  }

  // A use on a cycle of that graph would draw itself without end (directly, through an
  // ancestor, or through other uses): SVG calls it an error, and browsers draw nothing for
  // it while the rest of the file draws. Found as the strongly connected components.
  void FindCircularUses() {
    for (std::size_t i = 0; i < graphNodes_.size(); ++i) {
      const xmlNode* node = graphNodes_[i];
      if (node == nullptr || Name(node) != "use") continue;
      if (const xmlNode* target = UseTargetOf(node)) {
        const auto found = graphIndex_.find(target);
        if (found != graphIndex_.end()) drawn_[i].push_back(found->second);
      }
    }
    const std::size_t n = graphNodes_.size();
    std::vector<int> order(n, -1), low(n, 0);
    std::vector<bool> onStack(n, false);
    std::vector<int> stack;
    int counter = 0;
    struct Frame {
      int node;
      std::size_t next;
    };
    for (std::size_t root = 0; root < n; ++root) {
      if (order[root] >= 0) continue;
      std::vector<Frame> frames{{static_cast<int>(root), 0}};
      while (!frames.empty()) {
        Frame& frame = frames.back();
        const auto v = static_cast<std::size_t>(frame.node);
        if (frame.next == 0 && order[v] < 0) {
          order[v] = low[v] = counter++;
          stack.push_back(frame.node);
          onStack[v] = true;
        }
        if (frame.next < drawn_[v].size()) {
          const auto w = static_cast<std::size_t>(drawn_[v][frame.next++]);
          if (order[w] < 0) {
            frames.push_back({static_cast<int>(w), 0});
          } else if (onStack[w]) {
            low[v] = std::min(low[v], order[w]);
          }
          continue;
        }
        if (low[v] == order[v]) {
          std::vector<int> component;
          int w = -1;
          do {
            w = stack.back();
            stack.pop_back();
            onStack[static_cast<std::size_t>(w)] = false;
            component.push_back(w);
          } while (w != frame.node);
          const bool selfLoop =
              std::find(drawn_[v].begin(), drawn_[v].end(), frame.node) != drawn_[v].end();
          if (component.size() > 1 || selfLoop) {
            for (int member : component) {
              const xmlNode* node = graphNodes_[static_cast<std::size_t>(member)];
              if (node != nullptr && Name(node) == "use") circularUses_.insert(node);
            }
          }
        }
        frames.pop_back();
        if (!frames.empty()) {
          const auto parent = static_cast<std::size_t>(frames.back().node);
          low[parent] = std::min(low[parent], low[v]);
        }
      }
    }
    drawn_.clear();
    graphNodes_.clear();
    graphIndex_.clear();
  }

  xmlNode* UseTargetOf(const xmlNode* use) {
    auto href = Attribute(use, "href");
    if (!href || href->empty() || (*href)[0] != '#') return nullptr;
    const auto found = ids_.find(href->substr(1));
    return found == ids_.end() ? nullptr : found->second;
  }

  void WalkChildren(xmlNode* parent, const Affine& ctm, const Style& style, int useDepth) {
    ForEachNode(parent->children, [&](xmlNode* child) {
      if (emitter_->Overflowed()) return;
      if (IsSvgElement(child)) Walk(child, ctm, style, useDepth);
    });
  }

  // A switch draws its first child that could draw and whose conditions hold.
  void Switch(xmlNode* node, const Affine& ctm, const Style& style, int useDepth) {
    bool chosen = false;
    ForEachNode(node->children, [&](xmlNode* child) {
      if (chosen || !IsSvgElement(child) || !Renderable(Name(child)) || !ConditionsPass(child))
        return;
      chosen = true;
      Walk(child, ctm, style, useDepth);
    });
  }

  void Walk(xmlNode* node, const Affine& parentCtm, const Style& parentStyle, int useDepth) {
    if (++visits_ > maxVisits_) throw SvgFault{"the drawing is too large to import"};
    const std::string_view name = Name(node);
    if (name == "defs" || name == "symbol" || name == "clipPath" || name == "mask" ||
        name == "marker" || name == "pattern" || name == "style" || name == "script" ||
        name == "title" || name == "desc" || name == "metadata" || name == "linearGradient" ||
        name == "radialGradient" || name == "filter" || name == "image" || name == "foreignObject")
      return;
    if (!ConditionsPass(node)) return;
    Style style = parentStyle;
    ApplyStyle(node, style);
    if (!Displayed(node)) return;
    Affine ctm = parentCtm;
    // The CSS transform property (style attribute or sheet) takes the attribute's place; a
    // malformed transform is ignored, as renderers ignore it.
    if (auto transform = Property(node, "transform")) {
      if (auto local = svg::ParseTransform(*transform)) ctm = local->Then(parentCtm);
    }
    const ClipScope scope(*this);
    if (!ClipByReference(node, "clip-path", ctm, style) ||
        !ClipByReference(node, "mask", ctm, style))
      return;
    Draw(node, name, ctm, style, useDepth);
  }

  // What an element draws, once its style, transform and clip are in place.
  void Draw(xmlNode* node, std::string_view name, const Affine& ctm, const Style& style,
            int useDepth) {
    if (name == "switch") {
      Switch(node, ctm, style, useDepth);
    } else if (name == "g" || name == "a") {
      WalkChildren(node, ctm, style, useDepth);
    } else if (name == "svg") {
      NestedSvg(node, ctm, style, useDepth);
    } else if (name == "use") {
      Use(node, ctm, style, useDepth);
    } else if (name == "text") {
      if (style.visible) Clipped([&] { Text(node, ctm, style); }, style);
    } else if (style.visible) {
      Clipped([&] { Shape(node, name, ctm, style); }, style);
    }
  }

  // Runs `emit` and cuts what it added down to the clip in force.
  template <typename Emit>
  void Clipped(Emit&& emit, const Style& style) {
    const std::size_t before = emitter_->Elements().size();
    emit();
    if (!clip_) return;
    // Clip geometry is area whatever its paint; elsewhere filled shapes are areas.
    const bool filled = clipGeometry_ || style.fill.has_value();
    const model::FillRule rule = clipGeometry_ ? style.clipRule : style.fillRule;
    svg::ClipElements(emitter_->Elements(), before, *clip_, filled, rule);
  }

  // The clip in force for an element's subtree: each narrowing lasts to the scope's end.
  class ClipScope {
   public:
    explicit ClipScope(Walker& walker) : walker_(walker), saved_(walker.clip_) {}
    ~ClipScope() { walker_.clip_ = saved_; }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

   private:
    Walker& walker_;
    std::shared_ptr<const model::PolygonSet> saved_;
  };

  // Narrows the clip to `area` (world); false when nothing stays visible.
  bool Narrow(const model::PolygonSet& area) {
    std::optional<model::PolygonSet> narrowed;
    if (clip_) {
      narrowed = svg::Intersect(area, *clip_);
    } else if (auto rings = model::Union(area)) {
      narrowed = model::PolygonSet{std::move(*rings), model::FillRule::NonZero};
    }
    if (!narrowed) return true;  // coordinates out of range: left unclipped
    if (narrowed->rings.empty()) return false;
    clip_ = std::make_shared<const model::PolygonSet>(std::move(*narrowed));
    return true;
  }

  // A viewport clips what lies outside it unless its overflow is visible.
  bool ClipToViewport(const xmlNode* node, double x, double y, double w, double h,
                      const Affine& ctm) {
    if (auto overflow = Property(node, "overflow")) {
      const std::string_view value = svg::Trim(*overflow);
      if (value == "visible" || value == "auto") return true;
    }
    return Narrow(RectangleArea(x, y, w, h, ctm));
  }

  // The clip path or mask an element names, applied; false when nothing of the element
  // shows. A reference to nothing, to the wrong element or back into a clip being drawn
  // leaves the element unclipped by it, as renderers draw it.
  bool ClipByReference(xmlNode* node, std::string_view property, const Affine& ctm,
                       const Style& style) {
    auto value = Property(node, property);
    if (!value) return true;
    const auto id = UrlId(*value);
    if (!id) return true;
    const auto found = ids_.find(*id);
    const bool mask = property == "mask";
    if (found == ids_.end() || Name(found->second) != (mask ? "mask" : "clipPath")) return true;
    xmlNode* source = found->second;
    // A picture in a mask shows in shades no cut can follow: such a mask hides nothing.
    if (mask && HoldsImage(source)) return true;
    // A reference back into a clip being drawn is left out, and the rest applies.
    if (std::find(activeClips_.begin(), activeClips_.end(), source) != activeClips_.end())
      return true;
    activeClips_.push_back(source);
    const auto area = ClipArea(node, source, ctm, style, mask);
    activeClips_.pop_back();
    return area && Narrow(*area);
  }

  // The area of a clip path's (or a mask's) content in the world: the union of its shapes,
  // each under its clip-rule. A mask's shades cannot be cut: what it paints in any colour
  // but black counts as shown, inside the mask's region.
  std::optional<model::PolygonSet> ClipArea(xmlNode* element, xmlNode* source, const Affine& ctm,
                                            const Style& elementStyle, bool mask) {
    Affine space = ctm;
    std::optional<model::FRect> box;
    auto boundingBox = [&]() -> std::optional<model::FRect> {
      if (!box) box = LocalBounds(element, elementStyle);
      return box;
    };
    auto units = [&](std::string_view attribute, bool objectByDefault) {
      const auto v = Attribute(source, attribute);
      return v ? svg::Trim(*v) == "objectBoundingBox" : objectByDefault;
    };
    // A clip path's transform applies in the element's user space; bounding-box units map
    // the content into the box before it.
    if (!mask) {
      if (auto transform = Property(source, "transform")) {
        if (auto local = svg::ParseTransform(*transform)) space = local->Then(space);
      }
    }
    const bool contentInBox = units(mask ? "maskContentUnits" : "clipPathUnits", false);
    if (contentInBox) {
      const auto b = boundingBox();
      if (!b) return std::nullopt;
      space = Affine{b->maxX - b->minX, 0, 0, b->maxY - b->minY, b->minX, b->minY}.Then(space);
    }
    const Style style = InheritedStyle(source);
    const bool alphaMask = mask && svg::Trim(Property(source, "mask-type").value_or("")) == "alpha";
    // The content draws into a scratch emitter, unclipped, as area.
    svg::ShapeEmitter scratch(emitter_->Flatness());
    svg::ShapeEmitter* const outer = emitter_;
    const auto outerClip = clip_;
    const bool outerGeometry = clipGeometry_;
    emitter_ = &scratch;
    clip_.reset();
    clipGeometry_ = true;
    model::PolygonSet area;
    try {
      ForEachNode(source->children, [&](xmlNode* child) {
        if (!IsSvgElement(child)) return;
        const std::string_view name = Name(child);
        // A clip path holds shapes, texts and uses of them; a mask holds anything.
        if (!mask && !ClipChild(name, child)) return;
        Style childStyle = style;
        ApplyStyle(child, childStyle);
        // Luminance masks hide where they paint black; alpha masks show wherever they paint.
        const auto paint = Color(childStyle);
        if (mask && !(paint && (alphaMask || *paint != 0))) return;
        const std::size_t before = scratch.Elements().size();
        Walk(child, space, style, 0);
        if (scratch.Elements().size() == before) return;
        const auto piece =
            svg::AreaOf(std::span(scratch.Elements()).subspan(before), childStyle.clipRule);
        if (auto joined = model::Union(area, piece)) area.rings = std::move(*joined);
      });
    } catch (...) {
      emitter_ = outer;
      clip_ = outerClip;
      clipGeometry_ = outerGeometry;
      throw;
    }
    emitter_ = outer;
    clip_ = outerClip;
    clipGeometry_ = outerGeometry;
    area.rule = model::FillRule::NonZero;
    if (mask) {
      // The mask's region: by default 10 % beyond the element's box on every side.
      const bool regionInBox = units("maskUnits", true);
      double x = 0, y = 0, w = 0, h = 0;
      Affine regionSpace = ctm;
      if (regionInBox) {
        const auto b = boundingBox();
        if (!b) return std::nullopt;
        auto fraction = [&](std::string_view attribute, double fallback) {
          const auto text = Attribute(source, attribute);
          if (!text) return fallback;
          const std::string_view t = svg::Trim(*text);
          if (t.ends_with("%")) return svg::ParseLength(t, 1.0).value_or(fallback);
          return svg::ParseLength(t).value_or(fallback);
        };
        x = fraction("x", -0.1), y = fraction("y", -0.1);
        w = fraction("width", 1.2), h = fraction("height", 1.2);
        regionSpace =
            Affine{b->maxX - b->minX, 0, 0, b->maxY - b->minY, b->minX, b->minY}.Then(ctm);
      } else {
        x = Length(source, "x", style, viewport_.x, -0.1 * viewport_.x);
        y = Length(source, "y", style, viewport_.y, -0.1 * viewport_.y);
        w = Length(source, "width", style, viewport_.x, 1.2 * viewport_.x);
        h = Length(source, "height", style, viewport_.y, 1.2 * viewport_.y);
      }
      if (auto clipped = svg::Intersect(area, RectangleArea(x, y, w, h, regionSpace)))
        area = std::move(*clipped);
    }
    // A clip path may itself be clipped.
    if (!mask) {
      if (auto value = Property(source, "clip-path")) {
        if (UrlId(*value)) {
          const auto saved = clip_;
          clip_.reset();
          const bool shows = ClipByReference(source, "clip-path", ctm, elementStyle);
          const auto further = clip_;
          clip_ = saved;
          if (!shows) return std::nullopt;
          if (further) {
            if (auto clipped = svg::Intersect(area, *further)) area = std::move(*clipped);
          }
        }
      }
    }
    return area;
  }

  // The style an element has where it stands in the file (its ancestors' and its own), for
  // elements drawn from elsewhere, as a clip path is.
  Style InheritedStyle(const xmlNode* node) {
    std::vector<const xmlNode*> chain;
    for (const xmlNode* up = node; up != nullptr && up->type == XML_ELEMENT_NODE; up = up->parent)
      chain.push_back(up);
    Style style;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) ApplyStyle(*it, style);
    return style;
  }

  bool HoldsImage(xmlNode* node) {
    bool found = false;
    ForEachNode(node->children, [&](xmlNode* child) {
      if (found || child->type != XML_ELEMENT_NODE) return;
      found = Name(child) == "image" || HoldsImage(child);
    });
    return found;
  }

  // What a clip path may hold: shapes and texts, and uses of them.
  bool ClipChild(std::string_view name, const xmlNode* child) {
    static constexpr std::string_view Shapes[] = {"path", "rect",     "circle",  "ellipse",
                                                  "line", "polyline", "polygon", "text"};
    for (std::string_view shape : Shapes)
      if (name == shape) return true;
    if (name != "use") return false;
    const xmlNode* target = UseTargetOf(child);
    return target != nullptr && Name(target) != "use" && ClipChild(Name(target), target);
  }

  // An element's bounding box in its own user space (objectBoundingBox units), from what it
  // draws there unclipped; nullopt when it draws nothing.
  std::optional<model::FRect> LocalBounds(xmlNode* node, const Style& style) {
    svg::ShapeEmitter scratch(emitter_->Flatness());
    svg::ShapeEmitter* const outer = emitter_;
    const auto outerClip = clip_;
    emitter_ = &scratch;
    clip_.reset();
    try {
      Draw(node, Name(node), Affine{}, style, 0);
    } catch (...) {
      emitter_ = outer;
      clip_ = outerClip;
      throw;
    }
    emitter_ = outer;
    clip_ = outerClip;
    model::FRect box;
    bool any = false;
    for (auto& element : scratch.Elements()) {
      element->RecalcBounds();
      const model::FRect& b = element->bounds;
      if (b.minX > b.maxX) continue;
      any = true;
      box.minX = std::min(box.minX, b.minX);
      box.minY = std::min(box.minY, b.minY);
      box.maxX = std::max(box.maxX, b.maxX);
      box.maxY = std::max(box.maxY, b.maxY);
    }
    if (!any || !(box.maxX > box.minX) || !(box.maxY > box.minY)) return std::nullopt;
    return box;
  }

  // A nested svg is a viewport: its content is clipped to it and measures percentages
  // against it. A use of it gives its width and height in place of the svg's own.
  void NestedSvg(xmlNode* node, const Affine& ctm, const Style& style, int useDepth) {
    const UseSize fromUse = std::exchange(useSize_, UseSize{});
    const double x = Length(node, "x", style, viewport_.x, 0);
    const double y = Length(node, "y", style, viewport_.y, 0);
    const double w = fromUse.width.value_or(Length(node, "width", style, viewport_.x, viewport_.x));
    const double h =
        fromUse.height.value_or(Length(node, "height", style, viewport_.y, viewport_.y));
    if (!(w > 0) || !(h > 0)) return;
    Affine inner = Affine::Translate(x, y);
    Vec2 inside{w, h};
    std::vector<Vec2> box;
    if (auto viewBox = Attribute(node, "viewBox")) box = svg::ParsePointList(*viewBox);
    if (box.size() == 2 && box[1].x > 0 && box[1].y > 0) {
      inner =
          ViewBoxMapping(box[0], box[1], w, h, Attribute(node, "preserveAspectRatio").value_or(""))
              .Then(inner);
      inside = box[1];
    }
    const ClipScope scope(*this);
    if (!ClipToViewport(node, x, y, w, h, ctm)) return;
    const Vec2 outerViewport = std::exchange(viewport_, inside);
    WalkChildren(node, inner.Then(ctm), style, useDepth);
    viewport_ = outerViewport;
  }

  void Use(xmlNode* node, const Affine& ctm, const Style& style, int useDepth) {
    xmlNode* target = UseTargetOf(node);
    if (target == nullptr || circularUses_.contains(node)) return;
    if (useDepth >= MaxUseDepth) throw SvgFault{"use elements nest too deeply"};
    const double x = Length(node, "x", style, viewport_.x, 0);
    const double y = Length(node, "y", style, viewport_.y, 0);
    const Affine placed = Affine::Translate(x, y).Then(ctm);
    UseTarget(node, target, placed, style, useDepth);
  }

  void UseTarget(xmlNode* node, xmlNode* target, const Affine& placed, const Style& style,
                 int useDepth) {
    if (Name(target) == "symbol") {
      Style inner = style;
      ApplyStyle(target, inner);
      if (!Displayed(target)) return;
      // The symbol's viewport is the use's width and height, 100 % unless given.
      Affine symbol;
      std::vector<Vec2> box;
      if (auto viewBox = Attribute(target, "viewBox")) box = svg::ParsePointList(*viewBox);
      const double w = Length(node, "width", style, viewport_.x, viewport_.x);
      const double h = Length(node, "height", style, viewport_.y, viewport_.y);
      if (!(w > 0) || !(h > 0)) return;
      Vec2 inside{w, h};
      if (box.size() == 2 && box[1].x > 0 && box[1].y > 0) {
        symbol = ViewBoxMapping(box[0], box[1], w, h,
                                Attribute(target, "preserveAspectRatio").value_or(""));
        inside = box[1];
      }
      const ClipScope scope(*this);
      if (!ClipToViewport(target, 0, 0, w, h, placed)) return;
      const Vec2 outerViewport = std::exchange(viewport_, inside);
      WalkChildren(target, symbol.Then(placed), inner, useDepth + 1);
      viewport_ = outerViewport;
      return;
    }
    if (!IsSvgElement(target)) return;
    if (Name(target) == "svg") {
      useSize_.width = OptionalLength(node, "width", style, viewport_.x);
      useSize_.height = OptionalLength(node, "height", style, viewport_.y);
    }
    Walk(target, placed, style, useDepth + 1);
    useSize_ = UseSize{};
  }

  std::optional<std::uint32_t> Color(const Style& style) const {
    if (style.stroke) return style.stroke;
    if (!style.fill && clipGeometry_) return 0;  // a clip path's shapes count whatever their paint
    return style.fill;
  }

  void Shape(xmlNode* node, std::string_view name, const Affine& ctm, const Style& style) {
    const auto color = Color(style);
    if (!color) return;  // neither filled nor stroked: nothing shows
    const double vw = viewport_.x, vh = viewport_.y;
    const double diagonal = std::hypot(vw, vh) / std::sqrt(2.0);
    auto length = [&](std::string_view attribute, double percentOf, double fallback) {
      return Length(node, attribute, style, percentOf, fallback);
    };
    if (name == "path") {
      if (auto d = Attribute(node, "d")) emitter_->Path(svg::ParsePathData(*d), ctm, *color);
    } else if (name == "rect") {
      emitter_->Rect(length("x", vw, 0), length("y", vh, 0), length("width", vw, 0),
                     length("height", vh, 0), length("rx", vw, -1), length("ry", vh, -1), ctm,
                     *color);
    } else if (name == "circle") {
      emitter_->Circle({length("cx", vw, 0), length("cy", vh, 0)}, length("r", diagonal, 0), ctm,
                       *color);
    } else if (name == "ellipse") {
      // SVG 2: a radius missing, negative or "auto" takes the other's value.
      auto rx = OptionalLength(node, "rx", style, vw), ry = OptionalLength(node, "ry", style, vh);
      if (rx && *rx < 0) rx.reset();
      if (ry && *ry < 0) ry.reset();
      if (!rx) rx = ry;
      if (!ry) ry = rx;
      if (rx && ry)
        emitter_->Ellipse({length("cx", vw, 0), length("cy", vh, 0)}, *rx, *ry, ctm, *color);
    } else if (name == "line") {
      const Vec2 points[] = {{length("x1", vw, 0), length("y1", vh, 0)},
                             {length("x2", vw, 0), length("y2", vh, 0)}};
      emitter_->Polyline(points, false, ctm, *color);
    } else if (name == "polyline" || name == "polygon") {
      if (auto list = Attribute(node, "points"))
        emitter_->Polyline(svg::ParsePointList(*list), name == "polygon", ctm, *color);
    }
  }

  // The characters of a text and its tspans, and where the first line starts.
  void CollectText(const xmlNode* node, std::string& text, std::optional<Vec2>& at) {
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
      if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
        if (child->content != nullptr) text += reinterpret_cast<const char*>(child->content);
      } else if (child->type == XML_ENTITY_REF_NODE) {
        text += EntityText(child->name);
      } else if (child->type == XML_ELEMENT_NODE &&
                 (Name(child) == "tspan" || Name(child) == "a")) {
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
      at = Vec2{Length(node, "x", style, viewport_.x, 0), Length(node, "y", style, viewport_.y, 0)};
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
      Anchor(*block, baseline, direction, style.anchor);
      emitter_->Add(std::move(block));
    } else {
      emitter_->Add(std::move(text));
    }
  }

  // Moves outlines laid out from the start point so that the point is their middle or end,
  // as text-anchor asks; the ink's extent along the baseline stands for the advance.
  static void Anchor(model::CBlockEle& block, Vec2 start, Vec2 direction, TextAnchor anchor) {
    const double length = std::hypot(direction.x, direction.y);
    if (anchor == TextAnchor::Start || !(length > 0)) return;
    const Vec2 unit{direction.x / length, direction.y / length};
    double first = std::numeric_limits<double>::infinity(), last = -first;
    for (int i = 0; i < block.MemberCount(); ++i) {
      for (const model::FPoint& p : block.MemberAt(i)->points) {
        const double along = (p.x - start.x) * unit.x + (p.y - start.y) * unit.y;
        first = std::min(first, along);
        last = std::max(last, along);
      }
    }
    if (!(first <= last)) return;
    const double shift = anchor == TextAnchor::Middle ? -(first + last) / 2 : -last;
    block.Move({0, 0}, {svg::ToFloat(shift * unit.x), svg::ToFloat(shift * unit.y)});
  }

  xmlDoc* doc_;
  svg::ShapeEmitter* emitter_;  // a scratch one while a clip path's area is drawn
  std::size_t budget_;
  std::size_t visits_ = 0;
  svg::StyleSheet sheet_;
  const xmlNode* styleNode_ = nullptr;
  std::string styleText_;
  const xmlNode* sheetNode_ = nullptr;
  std::string sheetDeclarations_;
  std::size_t maxVisits_ = MaxUseVisits;
  Vec2 viewport_{100, 100};
  Vec2 rootViewport_{100, 100};
  double rootFontSize_ = 16;
  std::unordered_map<std::string, xmlNode*> ids_;
  std::unordered_map<const xmlEntity*, int> entityGraphNode_;
  std::vector<const xmlNode*> graphNodes_;  // nullptr: an entity's elements
  std::vector<std::vector<int>> drawn_;
  std::unordered_map<const xmlNode*, int> graphIndex_;
  std::unordered_set<const xmlNode*> circularUses_;
  // The width and height a use gives the svg it draws.
  struct UseSize {
    std::optional<double> width;
    std::optional<double> height;
  };
  UseSize useSize_;
  // The area outside of which nothing shows (world), or none.
  std::shared_ptr<const model::PolygonSet> clip_;
  bool clipGeometry_ = false;  // drawing a clip path's content: every shape is area
  std::vector<const xmlNode*> activeClips_;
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
    const Vec2 page = walker.Run(root, scale_);
    pageMm_ = model::FPoint{svg::ToFloat(page.x), svg::ToFloat(page.y)};
  } catch (const SvgFault& fault) {
    return Fail(name, fault.what);
  } catch (const std::bad_alloc&) {
    return Fail(name, "not enough memory");
  }
  if (emitter.Overflowed()) return Fail(name, "the drawing is too large to import");
  auto& elements = emitter.Elements();
  if (elements.empty()) return Fail(name, NothingToCut);
  if (printable_) Place(elements, *printable_);
  for (auto& element : elements) {
    element->id = pattern.nextId++;
    pattern.AddElement(std::move(element));
  }
  return true;
}

}  // namespace kerf::import

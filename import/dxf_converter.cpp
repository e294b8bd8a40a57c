// The DXF conversion pass; see dxf_converter.h.
#include "import/dxf_converter.h"

#include <cmath>

#include "document/pattern.h"
#include "lettering/text_ele.h"
#include "model/arc_ele.h"
#include "model/block_ele.h"
#include "model/check.h"

namespace kerf::import {

namespace {

using model::FPoint;

// Folds A to Z only and leaves other bytes as they are, so the result does not depend on the
// process locale. The constructor and FindBlock both use it, which makes "Door" and "DOOR" the
// same key.
std::string LowerName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Callers test values after scaling, since a finite record can still overflow a float then: 2e38
// times 2.54 is infinity.
bool Finite(std::initializer_list<float> values) {
  for (float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

// Pattern, blocks and notifier are held by reference and must outlive the converter. The index
// stores positions in the block list, so that list must not change once this has run.
DxfConverter::DxfConverter(document::CPattern& pattern, const std::vector<CDxfEntitySet>& blocks,
                           float scale, Notifier& notifier)
    : pattern_(pattern), blocks_(blocks), scale_(scale), notifier_(notifier) {
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    blockIndex_.try_emplace(LowerName(blocks_[i].name), i);
  }
}

// The factory makes the text elements during Run, so the services have to be set before it.
void DxfConverter::SetTextServices(const lettering::TextServices* services) {
  factory_.SetTextServices(services);
}

void DxfConverter::Run(CDxfEntitySet& drawing) {
  // The drawing goes in twice, once to be read and once as the set whose vertices may be freed.
  ConvertSet(drawing, Target{&pattern_, nullptr, 0}, &drawing);
  if (leftOut_ > 0) {
    notifier_.Warning("DXF file error: " + std::to_string(leftOut_) +
                      " entities with numbers out of range were left out");
  }
}

void DxfConverter::ConvertSet(const CDxfEntitySet& set, const Target& target,
                              CDxfEntitySet* releasable) {
  for (const DxfArc& arc : set.arcs) ConvertArc(arc, target);
  for (const DxfLine& line : set.lines) ConvertLine(line, target);
  for (std::size_t i = 0; i < set.polylines.size(); ++i) {
    // Safe to free only after this call has copied the points into elements. Block definitions are
    // kept whole because each further insert reads them again.
    ConvertPolyline(set.polylines[i], target);
    // Vertices are the bulk of the records; freed as they go, the peak stays near the
    // larger of records and elements rather than their sum.
    if (releasable != nullptr) std::vector<DxfVertex>().swap(releasable->polylines[i].vertices);
  }
  for (const DxfText& text : set.texts) ConvertText(text, target);
  // Point records create nothing.
  for (const DxfInsert& insert : set.inserts) {
    // Inside a block, a nested insert adds its members to the same block instead of creating a
    // block within it.
    if (target.pattern == nullptr) {
      Expand(insert, Target{nullptr, target.block, target.depth + 1});
      continue;
    }
    std::unique_ptr<model::CElement> created = factory_.CreateByType(model::TypeBlock);
    // The document's factory makes every type code; the casts below rely on it.
    KERF_CHECK(created != nullptr && created->type == model::TypeBlock);
    auto* block = static_cast<model::CBlockEle*>(created.get());
    created->id = pattern_.nextId++;
    created->layer = model::VectorLayer;
    Expand(insert, Target{nullptr, block, 1});
    // Appended also when it stayed empty.
    pattern_.AddElement(std::move(created));
  }
}

// Takes ownership and numbers the element from its destination: pattern elements use the pattern's
// counter, block members the block's own. Only members count towards the expansion limit.
void DxfConverter::Add(const Target& target, std::unique_ptr<model::CElement> element) {
  element->layer = model::VectorLayer;
  if (target.pattern != nullptr) {
    element->id = target.pattern->nextId++;
    target.pattern->AddElement(std::move(element));
    return;
  }
  if (expanded_ >= limits_.maxExpandedElements) return;
  ++expanded_;
  element->id = target.block->nextChildId++;
  target.block->AddMember(std::move(element));
}

void DxfConverter::ConvertArc(const DxfArc& arc, const Target& target) {
  const float s = scale_;
  // Keeps the end angle from falling below the start when an arc crosses zero: 350 to 10 becomes
  // 350 to 370.
  const float end = arc.end < arc.start ? arc.end + 360.0f : arc.end;
  const FPoint centre{arc.cx * s, arc.cy * s};
  const float radius = arc.radius * s;
  if (!Finite({centre.x, centre.y, radius, arc.start, end})) return LeaveOut();
  auto element = std::make_unique<model::CArcEle>();
  element->SetCentre(centre.x, centre.y);
  element->radius = radius;
  element->startAngle = arc.start;
  element->endAngle = end;
  element->lineType = arc.dashed ? 1 : 0;
  Add(target, std::move(element));
}

void DxfConverter::ConvertLine(const DxfLine& line, const Target& target) {
  const float s = scale_;
  const FPoint a{line.x1 * s, line.y1 * s};
  const FPoint b{line.x2 * s, line.y2 * s};
  if (!Finite({a.x, a.y, b.x, b.y})) return LeaveOut();
  std::unique_ptr<model::CElement> poly = factory_.CreateByType(model::TypePoly);
  KERF_CHECK(poly != nullptr);
  poly->points = {a, b};
  poly->lineType = line.dashed ? 1 : 0;
  Add(target, std::move(poly));
}

void DxfConverter::ConvertText(const DxfText& text, const Target& target) {
  if (!text.text.empty() && text.text[0] == '#') return;
  const float s = scale_;
  // Between 0.5 and 3 cm high in the document.
  float height = text.height;
  // The limits are divided by the scale because the height is still in file units. With a scale of
  // 0.1, a height of 2 is raised to 5, which gives 0.5 cm below.
  if (height < 0.5f / s) height = 0.5f / s;
  if (height > 3.0f / s) height = 3.0f / s;
  const FPoint anchor{text.x * s, text.y * s};
  if (!Finite({anchor.x, anchor.y, height, text.angle})) return LeaveOut();
  std::unique_ptr<model::CElement> created = factory_.CreateByType(model::TypeText);
  KERF_CHECK(created != nullptr && created->type == model::TypeText);
  auto* element = static_cast<lettering::CTextEle*>(created.get());
  element->height = height * s;
  element->angle = text.angle;
  element->text = text.text;
  element->points.assign(1, anchor);
  element->font = textFont_;
  element->lineType = text.dashed ? 1 : 0;
  Add(target, std::move(created));
}

// Splits the path into straight runs and arcs, added in path order. With A, B, C, D and a bulge on
// B, the result is the polyline A-B, the arc B-C and the polyline C-D.
void DxfConverter::ConvertPolyline(const CDxfPolyline& polyline, const Target& target) {
  const std::vector<DxfVertex>& v = polyline.vertices;
  if (v.size() < 2) return;
  std::vector<DxfVertex> run;
  bool previousPlain = true;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    // A zero bulge, or one whose three points make no circle, is drawn straight. The arc
    // construction also refuses an arc whose middle lies within 0.005 cm of its end; real
    // drawings have such micro-fillets at rounded corners, and dropping them would leave
    // a gap in the cut outline, so they are kept as a straight segment instead.
    previousPlain = v[i].kind != BulgeVertex || v[i].bulge == 0.0f;
    run.push_back(v[i]);
    if (previousPlain) continue;
    // Measured in file units. An arc is tried only when the ends differ by more than 0.01 along an
    // axis, so the chord length that BuildBulgeArc divides by cannot be zero.
    const bool apart =
        std::fabs(v[i].x - v[i + 1].x) > 0.01f || std::fabs(v[i].y - v[i + 1].y) > 0.01f;
    if (apart) {
      auto arc = std::make_unique<model::CArcEle>();
      if (!BuildBulgeArc(v[i], v[i + 1], *arc)) {
        // The run still holds this vertex, so the next one joins it by a straight segment; the
        // flag does the same when this was the last segment.
        previousPlain = true;
        continue;
      }
      AddRun(run, polyline.dashed, target);
      arc->lineType = polyline.dashed ? 1 : 0;
      Add(target, std::move(arc));
    } else {
      AddRun(run, polyline.dashed, target);
    }
  }
  // After a closing arc the last vertex is already its end, and adding it again would start a
  // needless run.
  if (previousPlain) run.push_back(v.back());
  AddRun(run, polyline.dashed, target);
}

// Always leaves the run empty for the next piece. A single point draws nothing, and one bad vertex
// drops the whole run, counted once.
void DxfConverter::AddRun(std::vector<DxfVertex>& run, bool dashed, const Target& target) {
  if (run.size() >= 2) {
    const float s = scale_;
    std::unique_ptr<model::CElement> poly = factory_.CreateByType(model::TypePoly);
    KERF_CHECK(poly != nullptr);
    poly->points.reserve(run.size());
    for (const DxfVertex& vertex : run) {
      const FPoint p{vertex.x * s, vertex.y * s};
      if (!Finite({p.x, p.y})) {
        LeaveOut();
        run.clear();
        return;
      }
      poly->points.push_back(p);
    }
    poly->lineType = dashed ? 1 : 0;
    Add(target, std::move(poly));
  }
  run.clear();
}

bool DxfConverter::BuildBulgeArc(const DxfVertex& from, const DxfVertex& to, model::CArcEle& arc) {
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  const double c = std::hypot(dx, dy);
  const double h = c * from.bulge * 0.5;  // the sagitta
  // Moves the chord's midpoint sideways by the sagitta, to the right of the direction of travel
  // when the bulge is positive. From (0, 0) to (2, 0) with bulge 1, h is 1 and the arc passes
  // through (1, -1).
  const double mx = (static_cast<double>(from.x) + to.x) / 2.0 + dy * h / c;
  const double my = (static_cast<double>(from.y) + to.y) / 2.0 - dx * h / c;
  const double s = scale_;
  const FPoint p1{static_cast<float>(from.x * s), static_cast<float>(from.y * s)};
  const FPoint m{static_cast<float>(mx * s), static_cast<float>(my * s)};
  const FPoint p2{static_cast<float>(to.x * s), static_cast<float>(to.y * s)};
  // Not counted as left out here: the caller falls back to a straight segment, and AddRun does the
  // counting if that is out of range too.
  if (!Finite({p1.x, p1.y, m.x, m.y, p2.x, p2.y})) return false;
  return arc.SetFromThreePoints(p1, m, p2);
}

void DxfConverter::Expand(const DxfInsert& insert, const Target& target) {
  const CDxfEntitySet* definition = FindBlock(insert.block);
  if (definition == nullptr) return;
  // A top-level insert has depth 1, so with the default limit 32 levels expand and the 33rd is
  // refused.
  if (target.depth > limits_.maxInsertDepth) {
    if (!depthReported_) {
      depthReported_ = true;
      notifier_.Warning("DXF file error: blocks nest deeper than " +
                        std::to_string(limits_.maxInsertDepth) +
                        " levels (a block that inserts itself?); the deeper ones were left out");
    }
    return;
  }
  // Tested before descending, because refusing elements in Add alone would not stop the walk
  // through blocks that insert each other.
  if (expanded_ >= limits_.maxExpandedElements) {
    if (!budgetReported_) {
      budgetReported_ = true;
      notifier_.Warning("DXF file error: block references add more than " +
                        std::to_string(limits_.maxExpandedElements) +
                        " elements; the rest were left out");
    }
    return;
  }
  const FPoint to{insert.x * scale_, insert.y * scale_};
  if (!Finite({to.x, to.y, insert.angle})) return LeaveOut();

  // Members are gathered apart so that this insert's rotation and shift do not touch what the
  // target already holds. A nested insert lands in its parent's temporary and is then turned and
  // moved with it.
  model::CBlockEle temporary;
  ConvertSet(*definition, Target{nullptr, &temporary, target.depth});
  // The block's base point is not read; (0, 0) stands for it.
  temporary.Rotate({0.0f, 0.0f}, insert.angle);
  // Has to follow the rotation. With half a turn and an insert at (10, 0), a point at (1, 0) goes
  // to (-1, 0) and then (9, 0); moved first, it would end at (-11, 0).
  temporary.Move({0.0f, 0.0f}, to);
  for (const auto& member : temporary.Members()) {
    std::unique_ptr<model::CElement> copy = factory_.CreateByType(member->type);
    if (!copy) continue;
    copy->CopyFrom(*member);
    // Comes after CopyFrom, so the id and layer set by Add are the ones that stay.
    Add(target, std::move(copy));
  }
}

// The result points into the caller's block list; an unknown name gives null, and Expand then adds
// nothing.
const CDxfEntitySet* DxfConverter::FindBlock(const std::string& name) const {
  const auto found = blockIndex_.find(LowerName(name));
  return found == blockIndex_.end() ? nullptr : &blocks_[found->second];
}

}  // namespace kerf::import

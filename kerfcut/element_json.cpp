// The common element fields and the class-specific field writers of the model's shapes.
#include "kerfcut/element_json.h"

#include "kerfcut/image_json.h"
#include "kerfcut/text_json.h"
#include "model/arc_ele.h"
#include "model/block_ele.h"
#include "model/circle_ele.h"
#include "model/curve_ele.h"
#include "model/ellipse_ele.h"
#include "model/round_ele.h"

namespace kerf::cli {

// Writes a model element as one JSON object, with the fields common to all elements first and
// those of its class after them. WriteElementJson looks up the class name in a table and lets the
// matching writer add to the object while it is still open. A block's writer calls
// WriteElementJson again for its members, so nested blocks become nested objects. Coordinates are
// written as the model holds them, with no change of unit.
void WriteBoxJson(JsonWriter& json, const model::FRect& box) {
  json.BeginArray();
  json.Float(box.minX);
  json.Float(box.minY);
  json.Float(box.maxX);
  json.Float(box.maxY);
  json.EndArray();
}

namespace {

// The cast is unchecked here and in the writers below. It holds only because the table pairs each
// writer with the name of the class it casts to; a row with the wrong name would read fields that
// are not there.
void WriteCircle(const model::CElement& element, JsonWriter& json) {
  json.Field("radius", static_cast<const model::CCircleEle&>(element).radius);
}

void WriteRound(const model::CElement& element, JsonWriter& json) {
  json.Field("radius", static_cast<const model::CRoundEle&>(element).radius);
}

void WriteArc(const model::CElement& element, JsonWriter& json) {
  const auto& arc = static_cast<const model::CArcEle&>(element);
  json.Field("radius", arc.radius);
  json.Field("start", arc.startAngle);
  json.Field("end", arc.endAngle);
}

void WriteEllipse(const model::CElement& element, JsonWriter& json) {
  const auto& ellipse = static_cast<const model::CEllipseEle&>(element);
  json.Field("rx", ellipse.radiusX);
  json.Field("ry", ellipse.radiusY);
  json.Field("rotation", ellipse.rotation);
}

void WriteCurve(const model::CElement& element, JsonWriter& json) {
  json.Field("step", static_cast<const model::CCurveEle&>(element).step);
}

// Each member is written in full, common fields included, and a block without members gives an
// empty array. Every index below MemberCount must yield an element, since the pointer is
// dereferenced untested.
void WriteBlock(const model::CElement& element, JsonWriter& json) {
  const auto& block = static_cast<const model::CBlockEle&>(element);
  json.Field("nextId", block.nextChildId);
  json.Key("members");
  json.BeginArray();
  for (int i = 0; i < block.MemberCount(); ++i) WriteElementJson(*block.MemberAt(i), json);
  json.EndArray();
}

// One row per class with fields of its own.
constexpr ClassFields Table[] = {
    {"CCircleEle", WriteCircle},   {"CRoundEle", WriteRound},     {"CArcEle", WriteArc},
    {"CEllipseEle", WriteEllipse}, {"CCurveEle", WriteCurve},     {"CBlockEle", WriteBlock},
    {"CTextEle", WriteTextJson},   {"CImageEle", WriteImageJson},
};

}  // namespace

// The span points at a constant with static lifetime, so callers may keep it. A further class with
// fields of its own needs only a writer and a row.
std::span<const ClassFields> ClassFieldTable() {
  return Table;
}

void WriteElementJson(const model::CElement& element, JsonWriter& json) {
  const std::string_view className = element.ClassName();
  json.BeginObject();
  json.Field("class", className);
  json.Field("type", element.type);
  json.Field("id", element.id);
  json.Field("layer", element.layer);
  json.Field("lineType", element.lineType);
  json.Field("width", element.width);
  json.Field("color", element.color);
  json.Field("editMark", element.editMark);
  json.Key("bounds");
  WriteBoxJson(json, element.bounds);
  json.Key("points");
  json.BeginArray();
  // Each point is an array of its own: (1, 2) and (3, 4) give [[1,2],[3,4]], and no points give
  // [].
  for (const model::FPoint& point : element.points) {
    json.BeginArray();
    json.Float(point.x);
    json.Float(point.y);
    json.EndArray();
  }
  json.EndArray();
  // A class without a row simply keeps the common fields. The names in the table are distinct, so
  // at most one writer runs and no field is written twice.
  for (const ClassFields& row : ClassFieldTable()) {
    if (row.className == className) row.write(element, json);
  }
  json.EndObject();
}

}  // namespace kerf::cli

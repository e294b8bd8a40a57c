// Property rows of an element; see property_rows.h.
#include "editor/property_rows.h"

#include <algorithm>
#include <numbers>

#include "model/arc_ele.h"
#include "model/circle_ele.h"
#include "model/element.h"
#include "model/ellipse_ele.h"
#include "model/round_ele.h"

namespace kerf::editor {

namespace {

constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

PropertyRow Pair(int key, double a, double b) {
  return {key, 0, 2, a, b};
}
PropertyRow One(int key, double a) {
  return {key, 0, 1, a, 0};
}

float F(double value) {
  return static_cast<float>(value);
}

void AddCornerRows(const model::CElement& e, std::vector<PropertyRow>& rows) {
  const model::FRect& b = e.bounds;
  rows.push_back(Pair(1028, std::min(b.minX, b.maxX), std::min(b.minY, b.maxY)));
  rows.push_back(One(1029, b.maxX - b.minX));
  rows.push_back(One(1030, b.maxY - b.minY));
}

}  // namespace

std::vector<PropertyRow> PropertyRowsOf(const model::CElement& e) {
  std::vector<PropertyRow> rows;
  switch (e.type) {
    case model::TypeElement:
    case model::TypePoly:
    case model::TypeCurve:
      for (int i = 0; i < e.PointCount(); ++i)
        rows.push_back({0, i, 2, e.PointAt(i)->x, e.PointAt(i)->y});
      break;
    case model::TypeRect:
      AddCornerRows(e, rows);
      break;
    case model::TypeRound:
      AddCornerRows(e, rows);
      if (const auto* round = dynamic_cast<const model::CRoundEle*>(&e))
        rows.push_back(One(1032, round->radius));
      break;
    case model::TypeCircle:
      if (const auto* c = dynamic_cast<const model::CCircleEle*>(&e)) {
        rows.push_back(Pair(1014, c->GetCentre().x, c->GetCentre().y));
        rows.push_back(One(1015, c->radius));
      }
      break;
    case model::TypeArc:
      if (const auto* a = dynamic_cast<const model::CArcEle*>(&e)) {
        rows.push_back(Pair(1014, a->GetCentre().x, a->GetCentre().y));
        rows.push_back(One(1015, a->radius));
        rows.push_back(One(1017, a->startAngle));
        rows.push_back(One(1018, a->endAngle));
      }
      break;
    case model::TypeEllipse:
      if (const auto* el = dynamic_cast<const model::CEllipseEle*>(&e)) {
        rows.push_back(Pair(1014, el->GetCentre().x, el->GetCentre().y));
        rows.push_back(One(1020, el->radiusX));
        rows.push_back(One(1021, el->radiusY));
        rows.push_back(One(1022, el->rotation * DegreesPerRadian));
      }
      break;
    case model::TypeText:
      if (e.PointCount() > 0) rows.push_back(Pair(1026, e.PointAt(0)->x, e.PointAt(0)->y));
      break;
    case model::TypeBlock: {
      model::CNodeArray nodes;
      e.GetNodes(nodes);
      for (const model::NodeRecord& n : nodes) rows.push_back(Pair(1024, n.x, n.y));
      break;
    }
    default:
      break;
  }
  return rows;
}

void ApplyPropertyRows(model::CElement& e, const std::vector<PropertyRow>& rows, int edited) {
  if (edited < 0 || edited >= static_cast<int>(rows.size())) return;
  auto value = [&](int row, bool second = false) {
    return row < static_cast<int>(rows.size()) ? F(second ? rows[row].second : rows[row].first)
                                               : 0.0f;
  };
  switch (e.type) {
    case model::TypeElement:
    case model::TypePoly:
    case model::TypeCurve:
    case model::TypeBlock:
      e.MoveNode(edited, value(edited), value(edited, true));
      break;
    case model::TypeRect:
    case model::TypeRound: {
      const float x = value(0), y = value(0, true), w = value(1), h = value(2);
      e.points = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
      if (auto* round = dynamic_cast<model::CRoundEle*>(&e)) round->radius = value(3);
      break;
    }
    case model::TypeCircle:
      if (auto* c = dynamic_cast<model::CCircleEle*>(&e)) {
        c->SetCentre(value(0), value(0, true));
        c->radius = value(1);
      }
      break;
    case model::TypeArc:
      if (auto* a = dynamic_cast<model::CArcEle*>(&e)) {
        a->SetCentre(value(0), value(0, true));
        a->radius = value(1);
        a->startAngle = value(2);
        a->endAngle = value(3);
      }
      break;
    case model::TypeEllipse:
      if (auto* el = dynamic_cast<model::CEllipseEle*>(&e)) {
        el->SetCentre(value(0), value(0, true));
        el->radiusX = value(1);
        el->radiusY = value(2);
        el->rotation = static_cast<float>(value(3) / DegreesPerRadian);
      }
      break;
    case model::TypeText:
      if (e.PointCount() > 0) *e.PointAt(0) = {value(0), value(0, true)};
      break;
    default:
      return;
  }
  e.RecalcBounds();
}

}  // namespace kerf::editor

// Line, polyline and curve tools; see line_tools.h.
#include "editor/tools/line_tools.h"

namespace kerf::editor {

namespace {

// Status-bar prompts ("Messagebox" keys) of the steps.
enum Prompt {
  PolyNext = 1004,
  PolyStart = 1005,
  LineSecond = 1006,
  LineStart = 1007,
  CurveNext = 1012,
  CurveStart = 1013,
};

// Both the clicks and the mouse moves go through here, so the point that gets fixed obeys the same
// constraint as the preview showed.
model::FPoint Constrained(model::FPoint previous, model::FPoint point, bool constrain) {
  return constrain ? model::ConstrainDirection(previous, point) : point;
}

// A typed length (and optionally an angle in degrees) from `from`, along the way the
// band points now when no angle is given.
model::FPoint TypedFrom(model::FPoint from, model::FPoint toward, const model::TypedSize& size) {
  // Typed sizes are millimetres and the model works in centimetres: "500" becomes 50. With
  // "500,30" the second number is the angle, and `toward` is not used.
  const double length = size.first * CmPerMm;
  return size.second ? model::PointAtAngle(from, *size.second, length)
                     : model::PointAtLength(from, toward, length);
}

}  // namespace

CLineTool::CLineTool(CActionView* view) : CDrawTool(view, LineStart) {
  line_.editMark = model::EditMarkPreview;
}

// The first click stores the point twice: points[0] is the fixed start and points[1] the moving
// end. Follow, TypedPoint and LiveSize index both, so they depend on this having run.
void CLineTool::AddPoint(model::FPoint point, bool constrain) {
  if (state_ == State::Idle) {
    line_.points = {point, point};
    line_.RecalcBounds();
    state_ = State::SecondPoint;
    clicks_ = 1;
    ShowPrompt(LineSecond);
    return;
  }
  line_.points[1] = Constrained(line_.points[0], point, constrain);
  line_.RecalcBounds();
  // A new element takes just the points, so the preview's editMark does not reach the document.
  model::CPolyEle line;
  line.points = line_.points;
  // When the document refuses the line, the state stays SecondPoint and another click can try
  // again from the same start.
  if (Commit("Line", line)) state_ = State::Idle;
}

void CLineTool::Follow(model::FPoint point, bool constrain) {
  line_.points[1] = Constrained(line_.points[0], point, constrain);
  line_.RecalcBounds();
}

std::optional<model::FPoint> CLineTool::TypedPoint(const model::TypedSize& size) const {
  if (state_ != State::SecondPoint) return std::nullopt;
  return TypedFrom(line_.points[0], line_.points[1], size);
}

std::string CLineTool::LiveSize() const {
  return state_ == State::SecondPoint ? LengthAndAngle(line_.points[0], line_.points[1])
                                      : std::string();
}

CPolyTool::CPolyTool(CActionView* view) : CDrawTool(view, PolyStart) {
  poly_.editMark = model::EditMarkPreview;
  // A polyline closes by snapping onto its own first vertex.
  snapper_.SetOwnPreview(&poly_);
}

// The last entry of poly_.points is always the moving point, so the list is one longer than
// clicks_. Clicks at A and B give {A, A} and then {A, B, B}.
void CPolyTool::AddPoint(model::FPoint point, bool constrain) {
  if (state_ == State::Idle) {
    poly_.points = {point, point};
    state_ = State::NextPoint;
    clicks_ = 1;
  } else {
    // LastFixed reads the next-to-last entry, so it must be called before the push_back below
    // moves that position on.
    const model::FPoint fixed = Constrained(LastFixed(), point, constrain);
    poly_.points.back() = fixed;
    poly_.points.push_back(fixed);
    ++clicks_;
  }
  poly_.RecalcBounds();
  ShowPrompt(PolyNext);
}

void CPolyTool::Follow(model::FPoint point, bool constrain) {
  poly_.points.back() = Constrained(LastFixed(), point, constrain);
  poly_.RecalcBounds();
}

// One fixed point makes no segment, so the shape is cancelled and the start prompt comes back.
void CPolyTool::Finish() {
  if (clicks_ < 2) {
    Cancel();
    ShowStartPrompt();
    return;
  }
  model::CPolyEle poly;
  // Leaves out the moving point: {A, B, B} is added as {A, B}.
  poly.points.assign(poly_.points.begin(), poly_.points.end() - 1);
  if (Commit("Polyline", poly)) state_ = State::Idle;
}

std::optional<model::FPoint> CPolyTool::TypedPoint(const model::TypedSize& size) const {
  if (state_ != State::NextPoint) return std::nullopt;
  // The length is measured from the last fixed vertex, and the band's moving end gives the
  // direction when no angle is typed.
  return TypedFrom(LastFixed(), poly_.points.back(), size);
}

std::string CPolyTool::LiveSize() const {
  return state_ == State::NextPoint ? LengthAndAngle(LastFixed(), poly_.points.back())
                                    : std::string();
}

CCurveTool::CCurveTool(CActionView* view) : CDrawTool(view, CurveStart) {
  curve_.editMark = model::EditMarkPreview;
  snapper_.SetOwnPreview(&curve_);
}

// Keeps the same list as the polyline, with the moving point last, but ignores `constrain`:
// control points go exactly where they are given.
void CCurveTool::AddPoint(model::FPoint point, bool) {
  if (state_ == State::Idle) {
    curve_.points = {point, point};
    state_ = State::NextPoint;
    clicks_ = 1;
  } else {
    curve_.points.back() = point;
    curve_.points.push_back(point);
    ++clicks_;
  }
  curve_.RecalcBounds();
  ShowPrompt(CurveNext);
}

void CCurveTool::Follow(model::FPoint point, bool) {
  curve_.points.back() = point;
  curve_.RecalcBounds();
}

void CCurveTool::Finish() {
  if (clicks_ < 2) {
    Cancel();
    ShowStartPrompt();
    return;
  }
  model::CCurveEle curve;
  curve.CopyFrom(curve_);
  // The copy still ends with the moving point, which was never fixed by a click. Removing it from
  // the copy leaves curve_ whole in case Commit refuses.
  curve.points.pop_back();
  if (Commit("Curve", curve)) state_ = State::Idle;
}

}  // namespace kerf::editor

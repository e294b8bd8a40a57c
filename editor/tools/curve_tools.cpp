// Circle, arc and ellipse tools; see curve_tools.h.
#include "editor/tools/curve_tools.h"

#include <cmath>
#include <cstdio>

namespace kerf::editor {

namespace {

// Runs five round-shape tools as small state machines on top of CDrawTool. A click reaches
// AddPoint, which stores the point and advances state_ and clicks_ together; the last click passes
// the shape to Commit, whose ClearShape call returns state_ to Idle. Between clicks Follow
// reshapes the element that Preview returns. Where a tool has TypedPoint, it turns a typed size
// into the point a click would have given, and that point goes through AddPoint as well. Shapes
// are held in centimetres and typed lengths come in millimetres.
enum Prompt {
  RadiusCircleSecond = 1014,
  RadiusCircleStart = 1015,
  DiameterSecond = 1016,
  DiameterStart = 1017,
  Arc3Second = 1018,
  Arc3Third = 1019,
  Arc3Start = 1020,
  RadiusArcRadius = 1021,
  RadiusArcEnd = 1022,
  RadiusArcStart = 1023,
  EllipseAxis = 1024,
  EllipseSemiAxis = 1025,
  EllipseStart = 1026,
};

// A guide with equal ends is a valid start: it has no length until the cursor moves. The bounds
// are renewed each time because the overlay's repaint area is taken from them.
void SetGuide(model::CPolyEle& guide, model::FPoint from, model::FPoint to) {
  guide.points = {from, to};
  guide.RecalcBounds();
}

std::string AngleText(const char* label, double degrees) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %.1f\u00B0", label, degrees);
  return buffer;
}

}  // namespace

CRadiusCircleTool::CRadiusCircleTool(CActionView* view) : CDrawTool(view, RadiusCircleStart) {
  // The mark stays on this member for the tool's whole life; Commit clears it on the copy that
  // enters the document.
  circle_.editMark = model::EditMarkPreview;
}

void CRadiusCircleTool::AddPoint(model::FPoint point, bool) {
  if (state_ == State::Idle) {
    circle_.SetCentre(point.x, point.y);
    // circle_ is reused for one circle after another, so the previous radius must go before the
    // preview is drawn.
    circle_.SetRadius(0);
    circle_.RecalcBounds();
    cursorSeen_ = point;
    state_ = State::Radius;
    clicks_ = 1;
    ShowPrompt(RadiusCircleSecond);
    return;
  }
  // Measured again from the click itself, since a typed radius arrives without a mouse move. With
  // centre (1, 1) and point (4, 5) the radius is 5 cm.
  circle_.SetRadius(static_cast<float>(model::Distance(circle_.GetCentre(), point)));
  circle_.RecalcBounds();
  // If Commit fails, state_ stays at Radius and another click can try again.
  Commit("Circle", circle_);
}

void CRadiusCircleTool::Follow(model::FPoint point, bool) {
  cursorSeen_ = point;
  circle_.SetRadius(static_cast<float>(model::Distance(circle_.GetCentre(), point)));
  circle_.RecalcBounds();
}

std::optional<model::FPoint> CRadiusCircleTool::TypedPoint(const model::TypedSize& size) const {
  // Refuses a pair such as "500,300" and a radius of zero or less; the base class then reports
  // that it is not a size.
  if (state_ != State::Radius || size.second || size.first <= 0) return std::nullopt;
  // The direction comes from the last cursor position, but only the distance affects the circle:
  // 25 typed gives a radius of 2.5 cm.
  return model::PointAtLength(circle_.GetCentre(), cursorSeen_, size.first * CmPerMm);
}

CDiameterCircleTool::CDiameterCircleTool(CActionView* view) : CDrawTool(view, DiameterStart) {
  circle_.editMark = model::EditMarkPreview;
}

// Derives the whole circle from first_ and the given end, so first_ must be set before the call.
// Ends (0, 0) and (6, 8) give centre (3, 4) and radius 5. The sums are made in double and narrowed
// once, after halving.
void CDiameterCircleTool::SetDiameter(model::FPoint end) {
  end_ = end;
  circle_.SetCentre(static_cast<float>((double(first_.x) + end.x) / 2),
                    static_cast<float>((double(first_.y) + end.y) / 2));
  circle_.SetRadius(static_cast<float>(model::Distance(first_, end) / 2));
  circle_.RecalcBounds();
}

void CDiameterCircleTool::AddPoint(model::FPoint point, bool) {
  if (state_ == State::Idle) {
    first_ = point;
    SetDiameter(point);
    state_ = State::SecondEnd;
    clicks_ = 1;
    ShowPrompt(DiameterSecond);
    return;
  }
  SetDiameter(point);
  Commit("Circle", circle_);
}

void CDiameterCircleTool::Follow(model::FPoint point, bool) {
  SetDiameter(point);
}

std::optional<model::FPoint> CDiameterCircleTool::TypedPoint(const model::TypedSize& size) const {
  if (state_ != State::SecondEnd || size.second || size.first <= 0) return std::nullopt;
  // Here the direction matters: end_, the last cursor position, decides on which side of first_
  // the circle lies.
  return model::PointAtLength(first_, end_, size.first * CmPerMm);
}

CArc3PointsTool::CArc3PointsTool(CActionView* view) : CDrawTool(view, Arc3Start) {
  guide_.editMark = model::EditMarkPreview;
  arc_.editMark = model::EditMarkPreview;
}

void CArc3PointsTool::AddPoint(model::FPoint point, bool) {
  switch (state_) {
    case State::Idle:
      points_[0] = points_[1] = points_[2] = point;
      SetGuide(guide_, point, point);
      hasArc_ = false;
      state_ = State::SecondPoint;
      clicks_ = 1;
      ShowPrompt(Arc3Second);
      return;
    case State::SecondPoint:
      points_[1] = points_[2] = point;
      // The guide stays in the preview until a mouse move finds a third point that makes an arc.
      hasArc_ = false;
      state_ = State::ThirdPoint;
      clicks_ = 2;
      ShowPrompt(Arc3Third);
      return;
    case State::ThirdPoint: {
      // Coincident second and third points (or three in a row) give no arc: the click
      // is ignored and the tool waits for a usable third point.
      model::CArcEle arc;
      if (!arc.SetFromThreePoints(points_[0], points_[1], point)) return;
      points_[2] = point;
      Commit("Arc", arc);
      return;
    }
  }
}

void CArc3PointsTool::Follow(model::FPoint point, bool) {
  if (state_ == State::SecondPoint) {
    SetGuide(guide_, points_[0], point);
    return;
  }
  points_[2] = point;
  hasArc_ = arc_.SetFromThreePoints(points_[0], points_[1], point);
  // Without an arc the preview falls back to the straight line between the two fixed points.
  if (!hasArc_) SetGuide(guide_, points_[0], points_[1]);
}

const model::CElement* CArc3PointsTool::Preview() const {
  // Tests hasArc_ too, because arc_ is only worth showing after a successful SetFromThreePoints.
  if (state_ == State::ThirdPoint && hasArc_) return &arc_;
  return &guide_;
}

CRadiusArcTool::CRadiusArcTool(CActionView* view) : CDrawTool(view, RadiusArcStart) {
  guide_.editMark = model::EditMarkPreview;
  arc_.editMark = model::EditMarkPreview;
}

void CRadiusArcTool::AddPoint(model::FPoint point, bool) {
  switch (state_) {
    case State::Idle:
      centre_ = cursorSeen_ = point;
      SetGuide(guide_, point, point);
      state_ = State::Radius;
      clicks_ = 1;
      ShowPrompt(RadiusArcRadius);
      return;
    case State::Radius:
      arc_.SetCentre(centre_.x, centre_.y);
      arc_.radius = static_cast<float>(model::Distance(centre_, point));
      arc_.startAngle = model::DirectionDegrees(centre_, point);
      // Equal angles give no sweep until the cursor moves. This click fixes both the radius and
      // the start angle.
      arc_.endAngle = arc_.startAngle;
      arc_.RecalcBounds();
      state_ = State::EndAngle;
      clicks_ = 2;
      ShowPrompt(RadiusArcEnd);
      return;
    case State::EndAngle:
      // Only the direction of this point counts; its distance from the centre does not change the
      // radius.
      arc_.endAngle =
          model::EndAngleAbove(arc_.startAngle, model::DirectionDegrees(centre_, point));
      arc_.RecalcBounds();
      Commit("Arc", arc_);
      return;
  }
}

void CRadiusArcTool::Follow(model::FPoint point, bool) {
  cursorSeen_ = point;
  if (state_ == State::Radius) {
    SetGuide(guide_, centre_, point);
    return;
  }
  arc_.endAngle = model::EndAngleAbove(arc_.startAngle, model::DirectionDegrees(centre_, point));
  arc_.RecalcBounds();
}

const model::CElement* CRadiusArcTool::Preview() const {
  // The cast gives both branches a common pointer type; the arc and guide types are unrelated to
  // each other except through their base.
  return state_ == State::EndAngle ? static_cast<const model::CElement*>(&arc_) : &guide_;
}

std::optional<model::FPoint> CRadiusArcTool::TypedPoint(const model::TypedSize& size) const {
  if (size.second) return std::nullopt;
  if (state_ == State::Radius && size.first > 0)
    return model::PointAtLength(centre_, cursorSeen_, size.first * CmPerMm);
  // An angle may be zero or negative, unlike the radius. The point is placed on the arc's own
  // circle, and AddPoint reads its direction back.
  if (state_ == State::EndAngle) return model::PointAtAngle(centre_, size.first, arc_.radius);
  return std::nullopt;
}

std::string CRadiusArcTool::LiveSize() const {
  if (state_ == State::Radius) return RadiusText(model::Distance(centre_, cursorSeen_));
  // The sweep is the plain difference of the angles: a start of 30 and an end of 120 show 90.0.
  if (state_ == State::EndAngle)
    return RadiusText(arc_.radius) + "  " + AngleText("Sweep", arc_.endAngle - arc_.startAngle);
  return {};
}

CEllipseTool::CEllipseTool(CActionView* view) : CDrawTool(view, EllipseStart) {
  guide_.editMark = model::EditMarkPreview;
  ellipse_.editMark = model::EditMarkPreview;
}

void CEllipseTool::AddPoint(model::FPoint point, bool) {
  switch (state_) {
    case State::Idle:
      axisStart_ = cursorSeen_ = point;
      SetGuide(guide_, point, point);
      state_ = State::AxisEnd;
      clicks_ = 1;
      ShowPrompt(EllipseAxis);
      return;
    case State::AxisEnd: {
      const model::EllipseAxis axis = model::EllipseFromAxis(axisStart_, point);
      ellipse_.SetCentre(axis.centre.x, axis.centre.y);
      // Both semi-axes start equal, so the preview is a circle until Follow changes radiusY.
      ellipse_.radiusX = ellipse_.radiusY = axis.semiAxis;
      ellipse_.rotation = axis.rotation;
      ellipse_.RecalcBounds();
      state_ = State::SecondSemiAxis;
      clicks_ = 2;
      ShowPrompt(EllipseSemiAxis);
      return;
    }
    case State::SecondSemiAxis:
      // The plain distance from the centre is used whatever the rotation: with centre (0, 0), a
      // click at (3, 4) gives 5 cm.
      ellipse_.radiusY = static_cast<float>(model::Distance(ellipse_.GetCentre(), point));
      ellipse_.RecalcBounds();
      Commit("Ellipse", ellipse_);
      return;
  }
}

void CEllipseTool::Follow(model::FPoint point, bool) {
  cursorSeen_ = point;
  if (state_ == State::AxisEnd) {
    SetGuide(guide_, axisStart_, point);
    return;
  }
  ellipse_.radiusY = static_cast<float>(model::Distance(ellipse_.GetCentre(), point));
  ellipse_.RecalcBounds();
}

const model::CElement* CEllipseTool::Preview() const {
  return state_ == State::SecondSemiAxis ? static_cast<const model::CElement*>(&ellipse_) : &guide_;
}

std::optional<model::FPoint> CEllipseTool::TypedPoint(const model::TypedSize& size) const {
  if (size.second || size.first <= 0) return std::nullopt;
  // The first number is the full axis, the second a semi-axis: 100 puts the axis end 10 cm from
  // its start, and 30 then makes radiusY 3 cm.
  if (state_ == State::AxisEnd)
    return model::PointAtLength(axisStart_, cursorSeen_, size.first * CmPerMm);
  if (state_ == State::SecondSemiAxis)
    return model::PointAtLength(ellipse_.GetCentre(), cursorSeen_, size.first * CmPerMm);
  return std::nullopt;
}

std::string CEllipseTool::LiveSize() const {
  if (state_ == State::AxisEnd) return LengthAndAngle(axisStart_, cursorSeen_);
  if (state_ == State::SecondSemiAxis) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "Semi-axes %.1f mm, %.1f mm", ellipse_.radiusX / CmPerMm,
                  ellipse_.radiusY / CmPerMm);
    return buffer;
  }
  return {};
}

}  // namespace kerf::editor

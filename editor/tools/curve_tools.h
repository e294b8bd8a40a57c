// The tools for round shapes: circles by radius and by diameter ("Circle"), arcs through
// three points and by centre, radius and two directions ("Arc"), and the ellipse by one
// axis and the other semi-axis ("Ellipse"). Until a shape's size is fixed they show a
// guide line from the first point to the cursor.
#pragma once

#include "editor/tools/draw_tool.h"
#include "model/arc_ele.h"
#include "model/circle_ele.h"
#include "model/ellipse_ele.h"
#include "model/poly_ele.h"

namespace kerf::editor {

class CRadiusCircleTool : public CDrawTool {
 public:
  explicit CRadiusCircleTool(CActionView* view);
  int GetType() const override { return ToolCircle; }

 protected:
  void AddPoint(model::FPoint point, bool constrain) override;
  void Follow(model::FPoint point, bool constrain) override;
  const model::CElement* Preview() const override { return &circle_; }
  // The typed value is the radius.
  std::optional<model::FPoint> TypedPoint(const model::TypedSize& size) const override;
  std::string LiveSize() const override { return RadiusText(circle_.radius); }
  void ClearShape() override { state_ = State::Idle; }

 private:
  enum class State { Idle, Radius };
  State state_ = State::Idle;
  model::FPoint cursorSeen_;
  model::CCircleEle circle_;
};

class CDiameterCircleTool : public CDrawTool {
 public:
  explicit CDiameterCircleTool(CActionView* view);
  int GetType() const override { return ToolCircle; }

 protected:
  void AddPoint(model::FPoint point, bool constrain) override;
  void Follow(model::FPoint point, bool constrain) override;
  const model::CElement* Preview() const override { return &circle_; }
  // The typed value is the diameter.
  std::optional<model::FPoint> TypedPoint(const model::TypedSize& size) const override;
  std::string LiveSize() const override { return RadiusText(circle_.radius); }
  void ClearShape() override { state_ = State::Idle; }

 private:
  enum class State { Idle, SecondEnd };
  void SetDiameter(model::FPoint end);
  State state_ = State::Idle;
  model::FPoint first_;
  model::FPoint end_;
  model::CCircleEle circle_;
};

class CArc3PointsTool : public CDrawTool {
 public:
  explicit CArc3PointsTool(CActionView* view);
  int GetType() const override { return ToolArc; }

 protected:
  void AddPoint(model::FPoint point, bool constrain) override;
  void Follow(model::FPoint point, bool constrain) override;
  const model::CElement* Preview() const override;
  void ClearShape() override { state_ = State::Idle; }

 private:
  enum class State { Idle, SecondPoint, ThirdPoint };
  State state_ = State::Idle;
  model::FPoint points_[3];
  bool hasArc_ = false;  // the three points define an arc
  model::CPolyEle guide_;
  model::CArcEle arc_;
};

class CRadiusArcTool : public CDrawTool {
 public:
  explicit CRadiusArcTool(CActionView* view);
  int GetType() const override { return ToolArc; }

 protected:
  void AddPoint(model::FPoint point, bool constrain) override;
  void Follow(model::FPoint point, bool constrain) override;
  const model::CElement* Preview() const override;
  // First the radius (mm), then the end direction (degrees).
  std::optional<model::FPoint> TypedPoint(const model::TypedSize& size) const override;
  std::string LiveSize() const override;
  void ClearShape() override { state_ = State::Idle; }

 private:
  enum class State { Idle, Radius, EndAngle };
  State state_ = State::Idle;
  model::FPoint centre_;
  model::FPoint cursorSeen_;
  model::CPolyEle guide_;
  model::CArcEle arc_;
};

class CEllipseTool : public CDrawTool {
 public:
  explicit CEllipseTool(CActionView* view);
  int GetType() const override { return ToolEllipse; }

 protected:
  void AddPoint(model::FPoint point, bool constrain) override;
  void Follow(model::FPoint point, bool constrain) override;
  const model::CElement* Preview() const override;
  // First the axis length (mm), then the other semi-axis (mm).
  std::optional<model::FPoint> TypedPoint(const model::TypedSize& size) const override;
  std::string LiveSize() const override;
  void ClearShape() override { state_ = State::Idle; }

 private:
  enum class State { Idle, AxisEnd, SecondSemiAxis };
  State state_ = State::Idle;
  model::FPoint axisStart_;
  model::FPoint cursorSeen_;
  model::CPolyEle guide_;
  model::CEllipseEle ellipse_;
};

}  // namespace kerf::editor

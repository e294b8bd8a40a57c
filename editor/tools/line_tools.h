// The tools that draw through points: the line (two points, "Line"), the polyline (any
// number, "Polyline") and the curve through control points ("Curve"). Shift or Control
// holds a line or polyline segment to the nearest of eight directions.
#pragma once

#include "editor/tools/draw_tool.h"
#include "model/curve_ele.h"
#include "model/poly_ele.h"

namespace kerf::editor {

class CLineTool : public CDrawTool {
 public:
  explicit CLineTool(CActionView* view);
  int GetType() const override { return ToolLine; }

 protected:
  void AddPoint(model::FPoint point, bool constrain) override;
  void Follow(model::FPoint point, bool constrain) override;
  const model::CElement* Preview() const override { return &line_; }
  std::optional<model::FPoint> TypedPoint(const model::TypedSize& size) const override;
  std::string LiveSize() const override;
  void ClearShape() override {
    line_.points.clear();
    state_ = State::Idle;
  }

 private:
  enum class State { Idle, SecondPoint };
  State state_ = State::Idle;
  model::CPolyEle line_;
};

class CPolyTool : public CDrawTool {
 public:
  explicit CPolyTool(CActionView* view);
  int GetType() const override { return ToolPoly; }

 protected:
  void AddPoint(model::FPoint point, bool constrain) override;
  void Follow(model::FPoint point, bool constrain) override;
  // With two or more fixed points the moving one is dropped and the polyline added.
  void Finish() override;
  const model::CElement* Preview() const override { return &poly_; }
  std::optional<model::FPoint> TypedPoint(const model::TypedSize& size) const override;
  std::string LiveSize() const override;
  void ClearShape() override {
    poly_.points.clear();
    state_ = State::Idle;
  }

 private:
  enum class State { Idle, NextPoint };
  model::FPoint LastFixed() const { return poly_.points[poly_.points.size() - 2]; }
  State state_ = State::Idle;
  model::CPolyEle poly_;
};

class CCurveTool : public CDrawTool {
 public:
  explicit CCurveTool(CActionView* view);
  int GetType() const override { return ToolCurve; }

 protected:
  void AddPoint(model::FPoint point, bool constrain) override;
  void Follow(model::FPoint point, bool constrain) override;
  void Finish() override;
  const model::CElement* Preview() const override { return &curve_; }
  void ClearShape() override {
    curve_.points.clear();
    state_ = State::Idle;
  }

 private:
  enum class State { Idle, NextPoint };
  State state_ = State::Idle;
  model::CCurveEle curve_;
};

}  // namespace kerf::editor

// The rectangle tools: two clicks at opposite corners give a rectangle ("Rect") or a
// rounded rectangle with the preview's corner radius ("Round").
#pragma once

#include <memory>

#include "editor/tools/draw_tool.h"

namespace kerf::editor {

class CRectTool : public CDrawTool {
 public:
  explicit CRectTool(CActionView* view) : CRectTool(view, false) {}
  int GetType() const override { return ToolRect; }

 protected:
  CRectTool(CActionView* view, bool rounded);
  void AddPoint(model::FPoint point, bool constrain) override;
  void Follow(model::FPoint point, bool constrain) override;
  const model::CElement* Preview() const override { return preview_.get(); }
  // "500" gives a square, "500,300" width and height, towards the cursor's side.
  std::optional<model::FPoint> TypedPoint(const model::TypedSize& size) const override;
  std::string LiveSize() const override;
  void ClearShape() override;

 private:
  enum class State { Idle, OppositeCorner };
  void SetCorners(model::FPoint first, model::FPoint opposite);
  State state_ = State::Idle;
  bool rounded_;
  std::unique_ptr<model::CElement> preview_;
};

class CRoundRectTool : public CRectTool {
 public:
  explicit CRoundRectTool(CActionView* view) : CRectTool(view, true) {}
};

}  // namespace kerf::editor

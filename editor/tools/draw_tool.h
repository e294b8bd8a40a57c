// CDrawTool: what every drawing tool shares. Shapes are drawn by successive clicks:
// the left button fixes the next point, the mouse moves the preview (drawn inverted over
// the cached picture), the right button cancels or finishes. While a shape is under way
// the status bar shows its live size, and a size typed on the keyboard ("500" or
// "500,300", millimetres, then Enter) fixes the next point at exactly that size.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editor/tool.h"
#include "editor/tools/snapper.h"
#include "model/tool_geometry.h"

namespace kerf::model {
class CElement;
}

namespace kerf::editor {

// Millimetres, as the documents give sizes to users.
inline constexpr double CmPerMm = 0.1;

class CDrawTool : public CTool {
 public:
  CDrawTool(CActionView* view, int startPrompt);

  ToolResult OnLButtonDown(const ToolEvent& event) override;
  ToolResult OnMouseMove(const ToolEvent& event) override;
  ToolResult OnRButtonDown(const ToolEvent& event) override;
  ToolResult OnKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
  void Cancel() override;
  std::optional<QCursor> Cursor() const override { return QCursor(Qt::CrossCursor); }
  void DrawOverlay(QtDrawContext& context) const override;
  QRect OverlayBounds() const override;

  // How many points of the current shape are fixed; 0 while idle.
  int Clicks() const { return clicks_; }
  const CSnapper& Snapper() const { return snapper_; }
  // What is typed so far (empty when nothing).
  const std::string& Typed() const { return typed_; }
  // Shows the tool's start prompt ("Messagebox" key).
  void ShowStartPrompt();

 protected:
  // A point fixed by a click (or a typed size), already snapped; `constrain` when Shift
  // or Control was held.
  virtual void AddPoint(model::FPoint point, bool constrain) = 0;
  // The cursor moved to `point` while a shape is under way.
  virtual void Follow(model::FPoint point, bool constrain) = 0;
  // Right button with a shape under way: cancels it unless the tool finishes instead.
  virtual void Finish() { Cancel(); }
  // The preview drawn while a shape is under way; null: none.
  virtual const model::CElement* Preview() const = 0;
  // Where a typed size puts the next point; nullopt: the tool takes no typed size now.
  virtual std::optional<model::FPoint> TypedPoint(const model::TypedSize&) const {
    return std::nullopt;
  }
  // The shape's live size for the status bar; empty: nothing to show.
  virtual std::string LiveSize() const { return {}; }
  // Drops the shape's own state; the base has reset the click count.
  virtual void ClearShape() {}

  // Adds the finished element as one named undo step, with the current line setting.
  // False, with the tool unchanged, when the document refused it.
  bool Commit(const char* name, const model::CElement& shape, bool takeLineSetting = true);
  void ShowPrompt(int key);
  void ShowText(const std::string& text);

  int clicks_ = 0;
  CSnapper snapper_;
  model::FPoint cursor_;  // the last acquired point

 private:
  void ShowLiveSize();
  void ApplyTyped();

  int startPrompt_;
  std::string typed_;
};

// "Length 12.5 mm  Angle 30.0°" and its kin, for the status bar.
std::string LengthAndAngle(model::FPoint from, model::FPoint to);
std::string WidthAndHeight(model::FPoint a, model::FPoint b);
std::string RadiusText(double radiusCm);

}  // namespace kerf::editor

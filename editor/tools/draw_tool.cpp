// The drawing tools' shared clicks, preview band, commit, live size and typed sizes;
// see draw_tool.h.
#include "editor/tools/draw_tool.h"

#include <QPainter>
#include <cmath>
#include <cstdio>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "editor/action_view.h"
#include "editor/view_mapping.h"
#include "language/language.h"
#include "model/element.h"

namespace kerf::editor {

namespace {

// Turns mouse and key events into points for a shape tool, and the finished shape into an entry of
// the edit history. A click is snapped and passed to AddPoint, a move goes to Follow, and a typed
// size becomes a point in ApplyTyped and takes the AddPoint path too. The shared sign of a gesture
// in progress is clicks_: while it is zero, typing is ignored, no preview is drawn and a right
// click ends the tool. Commit and Cancel set it back to zero together with the tool's own state.
std::string Format(const char* format, double a, double b) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

}  // namespace

std::string LengthAndAngle(model::FPoint from, model::FPoint to) {
  return Format("Length %.1f mm  Angle %.1f\u00B0", model::Distance(from, to) / CmPerMm,
                model::DirectionDegrees(from, to));
}

std::string WidthAndHeight(model::FPoint a, model::FPoint b) {
  // The coordinates are subtracted in double, and the corners may come in either order.
  return Format("Width %.1f mm  Height %.1f mm", std::abs(double(b.x) - a.x) / CmPerMm,
                std::abs(double(b.y) - a.y) / CmPerMm);
}

std::string RadiusText(double radiusCm) {
  // Takes centimetres: 2.5 gives "Radius 25.0 mm  Diameter 50.0 mm".
  return Format("Radius %.1f mm  Diameter %.1f mm", radiusCm / CmPerMm, 2 * radiusCm / CmPerMm);
}

CDrawTool::CDrawTool(CActionView* view, int startPrompt)
    : CTool(view), snapper_(view), startPrompt_(startPrompt) {}

void CDrawTool::ShowPrompt(int key) {
  ShowText(language::LookUpText(view_->Attribute(), "Messagebox", key));
}

void CDrawTool::ShowStartPrompt() {
  ShowPrompt(startPrompt_);
}

void CDrawTool::ShowText(const std::string& text) {
  if (view_->Host()) view_->Host()->ShowStatusText(QString::fromStdString(text));
}

ToolResult CDrawTool::OnLButtonDown(const ToolEvent& event) {
  // A click replaces a half-typed size, so its digits cannot leak into the next point.
  typed_.clear();
  cursor_ = snapper_.Acquire(event);
  AddPoint(cursor_, event.Shift() || event.Control());
  return ToolResult::Continue;
}

ToolResult CDrawTool::OnMouseMove(const ToolEvent& event) {
  snapper_.Update(event);
  cursor_ = snapper_.Acquire(event);
  if (clicks_ > 0) {
    Follow(cursor_, event.Shift() || event.Control());
    ShowLiveSize();
  }
  return ToolResult::Continue;
}

ToolResult CDrawTool::OnRButtonDown(const ToolEvent&) {
  typed_.clear();
  // With a shape begun, the right click ends only the shape, through Finish, and the tool stays.
  if (clicks_ == 0) return ToolResult::Finished;
  Finish();
  return ToolResult::Continue;
}

void CDrawTool::Cancel() {
  clicks_ = 0;
  typed_.clear();
  ClearShape();
}

ToolResult CDrawTool::OnKeyDown(int key, Qt::KeyboardModifiers) {
  if (clicks_ == 0) return ToolResult::Continue;
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Period || key == Qt::Key_Comma ||
      key == Qt::Key_Minus || key == Qt::Key_Space || key == Qt::Key_Semicolon) {
    // For these keys the Qt code equals the ASCII code (Key_5 is 0x35, '5'), so the cast yields
    // the character. Input past 40 characters is dropped.
    if (typed_.size() < 40) typed_.push_back(static_cast<char>(key));
  } else if (key == Qt::Key_Backspace) {
    if (!typed_.empty()) typed_.pop_back();
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    ApplyTyped();
    return ToolResult::Continue;
  } else if (key == Qt::Key_Escape) {
    Cancel();
    ShowStartPrompt();
    return ToolResult::Continue;
  } else {
    return ToolResult::Continue;
  }
  ShowLiveSize();
  return ToolResult::Continue;
}

void CDrawTool::ApplyTyped() {
  // Copied before clearing, so the message below can still quote what was typed.
  const std::string typed = typed_;
  typed_.clear();
  if (typed.empty()) return;
  const auto size = model::ParseTypedSize(typed);
  const auto point = size ? TypedPoint(*size) : std::nullopt;
  // Text that does not parse and a size the tool refuses end here alike; the shape so far is kept
  // and another size can be typed.
  if (!point) {
    ShowText("Not a size: \"" + typed + "\" (type millimetres, as 500 or 500,300)");
    return;
  }
  cursor_ = *point;
  // The point is neither snapped nor constrained, so the typed size stays exact.
  AddPoint(*point, false);
  // After the last point Commit has set clicks_ to zero and shown the start prompt, which must not
  // be overwritten.
  if (clicks_ > 0) ShowLiveSize();
}

void CDrawTool::ShowLiveSize() {
  std::string text = LiveSize();
  // The underscore stands as a caret: typing 500 shows "Size: 500_".
  if (!typed_.empty()) text += (text.empty() ? "" : "    ") + ("Size: " + typed_ + "_");
  if (!text.empty()) ShowText(text);
}

bool CDrawTool::Commit(const char* name, const model::CElement& shape, bool takeLineSetting) {
  document::CCutDoc& doc = view_->Document();
  std::unique_ptr<model::CElement> element = doc.Pattern().NewElement(shape.type);
  if (!element) return false;
  element->CopyFrom(shape);
  const document::CAttribute& attribute = view_->Attribute();
  // Has to follow CopyFrom, which would otherwise put the preview's own line values back.
  if (takeLineSetting) {
    element->lineType = attribute.lineType;
    element->width = attribute.width;
    element->layer = static_cast<std::int16_t>(attribute.layer);
    element->color = attribute.color;
  }
  element->editMark = 0;
  element->RecalcBounds();
  // On failure the method returns before the reset, so the gesture stays open with its points.
  if (!doc.EditHistory().Add(std::make_unique<document::CAddAction>(doc, name, std::move(element))))
    return false;
  clicks_ = 0;
  ClearShape();
  ShowStartPrompt();
  return true;
}

QRect CDrawTool::OverlayBounds() const {
  // Has to cover all that DrawOverlay paints, or traces of the old preview stay on the view.
  QRect bounds = snapper_.MarkerBounds();
  const model::CElement* preview = clicks_ > 0 ? Preview() : nullptr;
  // Bounds with minX above maxX are empty and add nothing.
  if (preview && preview->bounds.minX <= preview->bounds.maxX) {
    // Pens and node marks reach a few pixels past the bounds.
    bounds |= ToQRect(view_->Mapping().WorldToDevice(preview->bounds)).adjusted(-6, -6, 6, 6);
  }
  return bounds;
}

void CDrawTool::DrawOverlay(QtDrawContext& context) const {
  snapper_.DrawMarker(context);
  const model::CElement* preview = clicks_ > 0 ? Preview() : nullptr;
  if (preview && context.Painter()) preview->Draw(context);
}

}  // namespace kerf::editor

// Rectangle and rounded rectangle tools; see rect_tools.h.
#include "editor/tools/rect_tools.h"

#include "model/rect_ele.h"
#include "model/round_ele.h"

namespace kerf::editor {

namespace {

enum Prompt { RectSecond = 1008, RectStart = 1009, RoundSecond = 1010, RoundStart = 1011 };

}  // namespace

// `rounded` chooses both the start prompt and the element type. The preview is made once here and
// reused for every shape the tool draws.
CRectTool::CRectTool(CActionView* view, bool rounded)
    : CDrawTool(view, rounded ? RoundStart : RectStart), rounded_(rounded) {
  if (rounded)
    preview_ = std::make_unique<model::CRoundEle>();
  else
    preview_ = std::make_unique<model::CRectEle>();
  preview_->editMark = model::EditMarkPreview;
}

// The other methods rely on the resulting order: points[0] is the first corner and points[2] the
// opposite one.
void CRectTool::SetCorners(model::FPoint first, model::FPoint opposite) {
  const auto corners = model::RectangleCorners(first, opposite);
  preview_->points.assign(corners.begin(), corners.end());
  preview_->RecalcBounds();
}

void CRectTool::AddPoint(model::FPoint point, bool) {
  if (state_ == State::Idle) {
    SetCorners(point, point);
    state_ = State::OppositeCorner;
    clicks_ = 1;
    ShowPrompt(rounded_ ? RoundSecond : RectSecond);
    return;
  }
  // SetCorners takes its points by value, so points[0] can be passed even though the same list is
  // then overwritten.
  SetCorners(preview_->points[0], point);
  Commit(rounded_ ? "Round" : "Rect", *preview_);
}

void CRectTool::Follow(model::FPoint point, bool) {
  SetCorners(preview_->points[0], point);
}

// With the points gone, points[0] may be read only after a new first click has set the state to
// OppositeCorner.
void CRectTool::ClearShape() {
  preview_->points.clear();
  state_ = State::Idle;
}

std::optional<model::FPoint> CRectTool::TypedPoint(const model::TypedSize& size) const {
  // Zero or negative sizes give no point. A missing second number is fine and means a square.
  if (state_ != State::OppositeCorner || size.first <= 0 || (size.second && *size.second <= 0))
    return std::nullopt;
  const double width = size.first * CmPerMm;
  // "500" gives 50 by 50 cm and "500,300" gives 50 by 30 cm.
  const double height = (size.second ? *size.second : size.first) * CmPerMm;
  return model::CornerTowards(preview_->points[0], preview_->points[2], width, height);
}

std::string CRectTool::LiveSize() const {
  return state_ == State::OppositeCorner ? WidthAndHeight(preview_->points[0], preview_->points[2])
                                         : std::string();
}

}  // namespace kerf::editor

// The paste tools: the group follows the cursor over the cached picture and a click adds
// it through one paste record. See paste_tool.h.
#include "editor/tools/paste_tool.h"

#include <QPainter>
#include <algorithm>

#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "editor/action_view.h"
#include "editor/view_mapping.h"
#include "language/language.h"
#include "model/element.h"
#include "model/rect_ops.h"

namespace kerf::editor {

namespace {

// "Pick a place to paste" in the status bar's language.
constexpr int PastePrompt = 1029;
// Grown beyond the group's box so that line widths and picture frames are covered.
constexpr int OverlayMargin = 6;

// The union of the elements' boxes; false when none has one.
bool UniteBounds(const std::vector<std::unique_ptr<model::CElement>>& elements, model::FRect& out) {
  // Starting from the empty rectangle makes the first real box the initial union. Elements with an
  // empty box are skipped, so `out` stays empty when there is nothing to measure.
  out = model::EmptyRect;
  for (const auto& element : elements) {
    if (!model::IsEmpty(element->bounds)) model::Unite(out, element->bounds);
  }
  return !model::IsEmpty(out);
}

}  // namespace

// Fills the grid row by row from the bottom, and within a cell keeps the order of `elements`. The
// result is empty when no element has a box or when nx or ny is below 1.
std::vector<std::unique_ptr<model::CElement>> MultiPasteGrid(
    const std::vector<std::unique_ptr<model::CElement>>& elements, int nx, int ny, float gx,
    float gy) {
  std::vector<std::unique_ptr<model::CElement>> grid;
  model::FRect box;
  if (!UniteBounds(elements, box)) return grid;
  const double w = editor::Width(box);
  const double h = editor::Height(box);
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      // The step is the box size plus the gap: with W = 4 and gx = 1, column 2 is shifted by 10. A
      // gap of -W would put the columns on top of each other.
      const model::FPoint offset{static_cast<float>(i * (w + gx)),
                                 static_cast<float>(j * (h + gy))};
      for (const auto& element : elements) {
        std::unique_ptr<model::CElement> copy = model::FreshCopy(*element);
        // Cell (0, 0) keeps the original position. Move takes a from and a to point, so going from
        // the origin to `offset` is a plain shift.
        if (i != 0 || j != 0) {
          copy->Move({0.0f, 0.0f}, offset);
          copy->RecalcBounds();
        }
        grid.push_back(std::move(copy));
      }
    }
  }
  return grid;
}

CPasteTool::CPasteTool(CActionView* view, std::vector<std::unique_ptr<model::CElement>> elements)
    : CTool(view), group_(std::move(elements)) {
  // The boxes are recalculated before they are united, because the corner of bounds_ is the anchor
  // for every later move.
  for (auto& element : group_) element->RecalcBounds();
  hasBounds_ = UniteBounds(group_, bounds_);
}

CPasteTool::~CPasteTool() = default;

void CPasteTool::ShowStartPrompt() {
  if (view_->Host()) {
    view_->Host()->ShowStatusText(QString::fromStdString(
        language::LookUpText(view_->Attribute(), "Messagebox", PastePrompt)));
  }
}

// Shifts by the difference between the group's present corner and `point`, so calls can follow one
// another without a remembered start. A group without a box has no corner to place and stays where
// it is.
void CPasteTool::MoveTo(model::FPoint point) {
  if (!hasBounds_) return;
  const model::FPoint from{bounds_.minX, bounds_.minY};
  if (from.x == point.x && from.y == point.y) return;
  for (auto& element : group_) element->Move(from, point);
  // The union is taken afresh from the moved elements, so the next call starts from where they
  // really are.
  hasBounds_ = UniteBounds(group_, bounds_);
}

ToolResult CPasteTool::OnMouseMove(const ToolEvent& event) {
  MoveTo(event.snapped);
  state_ = State::Following;
  return ToolResult::Continue;
}

ToolResult CPasteTool::OnLButtonDown(const ToolEvent& event) {
  // The group is moved to the click itself, so it lands correctly even if no mouse move came
  // before.
  MoveTo(event.snapped);
  // An empty group adds no record, so it leaves no undo step without effect; the tool finishes all
  // the same.
  if (!group_.empty()) {
    std::vector<const model::CElement*> source;
    source.reserve(group_.size());
    // The record receives plain pointers; group_ still owns the elements while it is built.
    for (const auto& element : group_) source.push_back(element.get());
    document::CCutDoc& doc = view_->Document();
    doc.EditHistory().Add(std::make_unique<document::CPasteAction>(doc, source));
  }
  state_ = State::Waiting;
  return ToolResult::Finished;
}

// Ends the tool without adding anything to the document; Escape does the same.
ToolResult CPasteTool::OnRButtonDown(const ToolEvent&) {
  return ToolResult::Finished;
}

ToolResult CPasteTool::OnKeyDown(int key, Qt::KeyboardModifiers) {
  return key == Qt::Key_Escape ? ToolResult::Finished : ToolResult::Continue;
}

// Hides the band but keeps the group, which shows again at the next mouse move.
void CPasteTool::Cancel() {
  state_ = State::Waiting;
}

QRect CPasteTool::OverlayBounds() const {
  // Before the first mouse move the group still lies at its original place, so nothing is shown
  // until the state is Following.
  if (state_ != State::Following || !hasBounds_) return {};
  return ToQRect(view_->Mapping().WorldToDevice(bounds_))
      .adjusted(-OverlayMargin, -OverlayMargin, OverlayMargin, OverlayMargin);
}

void CPasteTool::DrawOverlay(QtDrawContext& context) const {
  QPainter* painter = context.Painter();
  if (!painter || state_ != State::Following) return;
  painter->setPen(QPen(Qt::black, 1));
  painter->setBrush(Qt::NoBrush);
  for (const auto& element : group_) {
    if (element->type == model::TypeImage) {
      // Pictures follow as their outline, as in a move.
      painter->drawRect(QRectF(ToQRect(view_->Mapping().WorldToDevice(element->bounds)))
                            .adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
      element->Draw(context, 0);
    }
  }
}

}  // namespace kerf::editor

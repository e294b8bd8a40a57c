// The view history records; see view_actions.h.
#include "editor/view_actions.h"

#include "editor/action_view.h"

namespace kerf::editor {

// Moves a view between two recorded states; Do has to run before Redo, and each step returns false
// once the view is gone.
CViewAction::CViewAction(std::string name, CActionView* view, const ViewState& before,
                         const FRect& after)
    : CAction(std::move(name)), view_(view), before_(before) {
  after_.visible = after;
}

bool CViewAction::Do() {
  if (!view_) return false;
  view_->ShowVisible(after_.visible);
  // Read back because the constructor set only the area, and Redo restores the scroll states too.
  after_ = view_->CurrentViewState();
  return true;
}

bool CViewAction::Undo() {
  if (!view_) return false;
  view_->RestoreViewState(before_);
  return true;
}

bool CViewAction::Redo() {
  if (!view_) return false;
  view_->RestoreViewState(after_);
  return true;
}

}  // namespace kerf::editor

// The records of the view history: every change of the visible area (zoom, wheel, pan,
// scroll) is one record that can be stepped back with View Last. A record refers to its
// view through a guarded pointer, so a record that outlives its window does nothing.
#pragma once

#include <QPointer>

#include "document/action.h"
#include "editor/view_mapping.h"

namespace kerf::editor {

class CActionView;

struct ViewState {
  FRect visible;
  ScrollState horizontal;
  ScrollState vertical;
};

// "Zoom In", "Zoom Out", "Zoom All", "Wheel", "Pan", "Scroll": one class serves all, as
// they differ only in their name and in how the new area was found.
class CViewAction : public document::CAction {
 public:
  CViewAction(std::string name, CActionView* view, const ViewState& before, const FRect& after);

  bool Do() override;
  bool Undo() override;
  bool Redo() override;

  const ViewState& Before() const { return before_; }
  const ViewState& After() const { return after_; }

 private:
  QPointer<CActionView> view_;
  ViewState before_;
  ViewState after_;
};

}  // namespace kerf::editor

// CSelectTool: the view's permanent tool. It selects by clicking and by a rubber band into
// the document's selection (document/selection.h), moves the whole selection (one "Modify"
// step) and drags single nodes (one "Move" step). Each gesture works both ways: click, then
// click (a click picks up or opens the band, the next puts down or closes it), or press,
// drag and release. A press that the mouse leaves by less than the desktop's drag distance
// is a click.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "editor/tool.h"
#include "editor/tools/snapper.h"

namespace kerf::model {
class CElement;
}

namespace kerf::editor {

class CSelectTool : public CTool {
 public:
  enum class State { Idle, RubberBand, NodeDrag, Moving };
  // How near a click must come to an element or a node, in device-independent pixels.
  static constexpr int HitTolerance = 4;

  explicit CSelectTool(CActionView* view);
  ~CSelectTool() override;

  int GetType() const override { return ToolSelect; }
  ToolResult OnLButtonDown(const ToolEvent& event) override;
  ToolResult OnLButtonUp(const ToolEvent& event) override;
  // The first press of a double click already did what a click does: the second one only
  // puts back a move or node drag that the first picked up, so none is left pending.
  ToolResult OnLButtonDblClk(const ToolEvent& event) override;
  ToolResult OnMouseMove(const ToolEvent& event) override;
  ToolResult OnRButtonDown(const ToolEvent& event) override;
  ToolResult OnKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
  // Closes an open rubber band (the wheel, the middle button, navigation commands). A move
  // or node drag goes on: its copies are in world units, so the view may zoom meanwhile.
  void Cancel() override;
  void DrawOverlay(QtDrawContext& context) const override;
  QRect OverlayBounds() const override;

  // Ends any gesture and empties the selection (Escape, editing commands, before
  // elements leave the document).
  void Reset();
  // Ends any gesture without a change and keeps the selection: a save stores what the
  // view shows, never a half-done move.
  void CancelGesture();
  // Empties the document's selection; an open rubber band stays.
  void ClearSelection();
  // Selects every element a click could pick (locked layers left out); true when any.
  bool SelectAll();
  // Adds these elements to the selection (what a command has just made).
  void Select(const std::vector<int>& ids);
  // Closes an open rubber band without selecting; every editing command does this first.
  void CloseRubberBand();

  State GetState() const { return state_; }
  // The document's selection, in the order it was made.
  std::vector<const model::CElement*> Selection() const;
  int SelectedCount() const;

  bool ImagesLocked() const { return imagesLocked_; }
  bool VectorLocked() const { return vectorLocked_; }
  void SetImagesLocked(bool locked) { imagesLocked_ = locked; }
  void SetVectorLocked(bool locked) { vectorLocked_ = locked; }

  // Called whenever the selection changes, for the attribute bar's element list.
  void SetSelectionListener(std::function<void()> listener) { listener_ = std::move(listener); }

  // The element under a view point, skipping locked layers; null when none. First by its
  // outline (layer 2 first, then layer 1, then pictures), then, where no outline is near,
  // by what it covers: a text's box or a closed shape's area, the topmost first.
  const model::CElement* HitTest(QPoint device) const;

 private:
  // Ends a move or node drag without a change; the selection stays.
  void DropGesture();
  // Whether a click, a band or Select All may pick `e`: its layer or kind is not locked.
  bool Selectable(const model::CElement& e) const;
  struct Locks {
    bool images;
    bool vector;
  };
  const model::CElement* HitTest(QPoint device, Locks locks) const;
  void SelectInside(const QRect& band);
  void PickUp(const model::CElement& element, const ToolEvent& event);
  // Copies of the selection follow the mouse from `from` till the drop.
  void PickUpSelection(model::FPoint from);
  void DropNode(const ToolEvent& event);
  // A drop where the move began changes nothing. A click-then-click move leaves nothing
  // selected, as it always did; a dragged one keeps its selection for the next drag.
  void DropMove(const ToolEvent& event, bool keepSelection);
  // Ends the band, node drag or move under way at `event`: by a second click, or by the
  // release of a drag.
  void EndGesture(const ToolEvent& event, bool dragged);
  // Whether the press under way has become a drag (the left button held past the
  // desktop's drag distance).
  bool BecomesDrag(const ToolEvent& event);
  // The working copy with the dragged node at `point`.
  void ReshapeWorkingCopy(model::FPoint point, bool keepAspect);
  void Notify();
  // Shows what the next click does once the gesture's state has changed (not mid-press:
  // a drag is told by what it shows).
  void UpdatePrompt();
  float Tolerance() const;

  State state_ = State::Idle;
  State promptState_ = State::Idle;  // the state the status line speaks of
  bool imagesLocked_ = true;
  bool vectorLocked_ = false;
  QPoint bandAnchor_;
  QPoint bandCorner_;
  model::FPoint last_;      // world point where the move was last updated
  model::FPoint moveFrom_;  // world point where the move began
  // The press of a gesture that a drag may finish: where, and whether it has been dragged.
  bool pressed_ = false;
  bool dragging_ = false;
  QPoint pressDevice_;
  model::FPoint pressWorld_;
  // An element the press selected: a drag from there moves the selection.
  int pressedHit_ = -1;
  int nodeIndex_ = -1;
  int draggedId_ = -1;
  std::unique_ptr<model::CElement> working_;
  std::vector<std::unique_ptr<model::CElement>> moveCopies_;
  CSnapper snapper_;
  std::function<void()> listener_;
};

}  // namespace kerf::editor

// The select and move tool; see select_tool.h.
#include "editor/tools/select_tool.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "document/pattern.h"
#include "editor/cut_view.h"
#include "editor/view_mapping.h"
#include "model/element.h"
#include "model/element_area.h"
#include "model/hit_test.h"
#include "model/tool_geometry.h"

namespace kerf::editor {

namespace {

// Whether `p` lies in a text's box or inside the closed outlines of a shape (even-odd, so
// a ring's hole is not inside).
bool Covers(const model::CElement& e, model::FPoint p) {
  const model::FRect& box = e.bounds;
  // The box is a cheap first test that spares most elements the joining of their cut paths.
  if (!(p.x >= box.minX && p.x <= box.maxX && p.y >= box.minY && p.y <= box.maxY)) return false;
  if (e.type == model::TypeText) return true;
  // Each outline around the point flips the answer: in the body of a ring one flip gives true, in
  // its hole two flips give false.
  bool inside = false;
  for (model::Polyline ring : model::JoinedCutPaths(e).closed) {
    if (ring.size() < 3) continue;
    // `ring` is a copy made by the loop, so repeating its first point to close it does not touch
    // the element.
    ring.push_back(ring.front());
    if (model::PointInPolygon(ring.data(), static_cast<int>(ring.size()), p)) inside = !inside;
  }
  return inside;
}

// Edges that touch count as inside. The first comparison rejects an inverted, empty box, which
// could otherwise pass the other tests.
bool Inside(const model::FRect& inner, const model::FRect& outer) {
  return inner.minX <= inner.maxX && inner.minX >= outer.minX && inner.maxX <= outer.maxX &&
         inner.minY >= outer.minY && inner.maxY <= outer.maxY;
}

}  // namespace

CSelectTool::CSelectTool(CActionView* view) : CTool(view), snapper_(view) {}
CSelectTool::~CSelectTool() = default;

// The tolerance is fixed in pixels and converted at the current zoom, so picking feels the same at
// every scale.
float CSelectTool::Tolerance() const {
  return static_cast<float>(view_->Mapping().PixelsToWorld(HitTolerance));
}

const model::CElement* CSelectTool::HitTest(QPoint device) const {
  return HitTest(device, Locks{imagesLocked_, vectorLocked_});
}

// Outlines near the point win over areas around it. The order is vector layer, other shapes on the
// image layer, pictures, and then covering shapes by layer. Locks leave out whole groups; shapes
// on the image layer that are not pictures can always be hit.
const model::CElement* CSelectTool::HitTest(QPoint device, Locks locks) const {
  if (!view_->Mapping().IsValid()) return nullptr;
  const model::FPoint p = view_->Mapping().DeviceToWorld(QPointF(device));
  const float tolerance = Tolerance();
  const document::CPattern& pattern = view_->Document().Pattern();
  // Runs from the start of the document, so among several outlines in reach the earliest element
  // is taken, unlike the search from the end further down.
  auto firstHit = [&](auto&& wanted) -> const model::CElement* {
    for (int i = 0; i < pattern.Count(); ++i) {
      const model::CElement* e = pattern.GetAt(i);
      if (wanted(*e) && e->HitTest(p, tolerance)) return e;
    }
    return nullptr;
  };
  const auto isImage = [](const model::CElement& e) { return e.type == model::TypeImage; };
  if (!locks.vector) {
    if (auto* hit = firstHit(
            [&](const model::CElement& e) { return e.layer == model::VectorLayer && !isImage(e); }))
      return hit;
  }
  if (auto* hit = firstHit(
          [&](const model::CElement& e) { return e.layer == model::ImageLayer && !isImage(e); }))
    return hit;
  if (!locks.images)
    if (auto* hit = firstHit(isImage)) return hit;
  // Nothing's outline is near: what the point lies on, as drawn (layer 2 over layer 1, later
  // over earlier). Lettering is picked by its box, so a click on a letter's body or between
  // its letters finds its text.
  auto topmostCovering = [&](model::Layer layer) -> const model::CElement* {
    for (int i = pattern.Count() - 1; i >= 0; --i) {
      const model::CElement* e = pattern.GetAt(i);
      if (e->layer == layer && !isImage(*e) && Covers(*e, p)) return e;
    }
    return nullptr;
  };
  if (!locks.vector)
    if (auto* hit = topmostCovering(model::VectorLayer)) return hit;
  return topmostCovering(model::ImageLayer);
}

// A press starts a gesture when idle and ends one otherwise, which allows both click-move-click
// and press-drag-release. Empty canvas opens a band, a selected element is picked up, and an
// unselected one is only selected.
ToolResult CSelectTool::OnLButtonDown(const ToolEvent& event) {
  if (const auto* cut = dynamic_cast<const CCutView*>(view_); cut && cut->Preview())
    return ToolResult::Continue;
  switch (state_) {
    case State::Idle: {
      // Only a gesture begun here may end with the release; a second click ends its own.
      pressed_ = true;
      dragging_ = false;
      pressDevice_ = event.device;
      pressWorld_ = event.world;
      pressedHit_ = -1;
      const model::CElement* hit = HitTest(event.device);
      if (!hit) {
        // Both corners start at the press, so the band has no stale extent before the first mouse
        // move.
        bandAnchor_ = bandCorner_ = event.device;
        state_ = State::RubberBand;
        // Asks again with both locks off: a hit now means that only a lock kept the element from
        // being picked.
        if ((imagesLocked_ || vectorLocked_) && HitTest(event.device, Locks{false, false})) {
          // The band opens as on empty canvas, but the status line says why nothing was hit.
          view_->ShowPrompt(LockedPrompt);
          // Recording the state as already announced keeps UpdatePrompt from replacing the message
          // with the ordinary band prompt on release.
          promptState_ = State::RubberBand;
        }
      } else if (view_->Document().Selection().Contains(hit->id)) {
        PickUp(*hit, event);
      } else {
        view_->Document().Selection().Add(hit->id);
        // The state stays Idle; the remembered id lets OnMouseMove turn this same press into a
        // move if the mouse is dragged on.
        pressedHit_ = hit->id;
        Notify();
      }
      break;
    }
    case State::RubberBand:
    case State::NodeDrag:
    case State::Moving:
      EndGesture(event, false);
      break;
  }
  UpdatePrompt();
  return ToolResult::Continue;
}

// Shared end of a gesture for a second click and for the release of a drag. `dragged` matters only
// for a move, where it decides whether the selection survives.
void CSelectTool::EndGesture(const ToolEvent& event, bool dragged) {
  switch (state_) {
    case State::RubberBand:
      bandCorner_ = event.device;
      state_ = State::Idle;
      SelectInside(QRect(bandAnchor_, event.device).normalized());
      Notify();
      break;
    case State::NodeDrag:
      DropNode(event);
      break;
    case State::Moving:
      DropMove(event, dragged);
      break;
    case State::Idle:
      break;
  }
}

// Qt sends this in place of the second press. If that press lands where an element was just picked
// up, the user meant no move, so the gesture is dropped without an undo step. Elsewhere it counts
// as an ordinary click and ends the gesture.
ToolResult CSelectTool::OnLButtonDblClk(const ToolEvent& event) {
  const bool wherePickedUp =
      (event.device - pressDevice_).manhattanLength() < QApplication::startDragDistance();
  if (state_ == State::Idle) return ToolResult::Continue;
  if ((state_ == State::Moving || state_ == State::NodeDrag) && wherePickedUp) {
    DropGesture();
    Notify();
    UpdatePrompt();
    return ToolResult::Continue;
  }
  return OnLButtonDown(event);
}

ToolResult CSelectTool::OnLButtonUp(const ToolEvent& event) {
  // Read before the flags are cleared. They are cleared before UpdatePrompt runs, since it stays
  // silent while pressed_ is set.
  const bool dragged = pressed_ && dragging_;
  pressed_ = dragging_ = false;
  pressedHit_ = -1;
  if (!dragged) {  // a click: the next click ends the gesture
    UpdatePrompt();
    return ToolResult::Continue;
  }
  EndGesture(event, true);
  UpdatePrompt();
  return ToolResult::Continue;
}

// Once the distance is reached, dragging_ stays set until the release, even if the mouse comes
// back. Distance is horizontal plus vertical: with a limit of 10, a move of 6 by 5 pixels counts
// 11 and is a drag.
bool CSelectTool::BecomesDrag(const ToolEvent& event) {
  if (!pressed_) return false;
  if (!(event.buttons & Qt::LeftButton)) {
    // The release went elsewhere (a dialog took the mouse): the gesture is a click.
    pressed_ = false;
    pressedHit_ = -1;
    return false;
  }
  if (!dragging_ &&
      (event.device - pressDevice_).manhattanLength() >= QApplication::startDragDistance())
    dragging_ = true;
  return dragging_;
}

std::vector<const model::CElement*> CSelectTool::Selection() const {
  return view_->Document().Selection().Elements();
}

int CSelectTool::SelectedCount() const {
  return view_->Document().Selection().Count();
}

// A node under the cursor takes precedence over moving the whole selection. The element is
// remembered by id and looked up again for each reshape, while working_ holds the changed state.
void CSelectTool::PickUp(const model::CElement& element, const ToolEvent& event) {
  nodeIndex_ = model::NodeIndexAt(element, event.world, Tolerance());
  if (nodeIndex_ >= 0) {
    draggedId_ = element.id;
    working_ = model::FreshCopy(element);
    snapper_.Clear();
    state_ = State::NodeDrag;
    return;
  }
  PickUpSelection(event.world);
}

void CSelectTool::PickUpSelection(model::FPoint from) {
  document::ElementSelection& selection = view_->Document().Selection();
  moveCopies_.clear();
  moveCopies_.reserve(static_cast<std::size_t>(selection.Count()));
  for (const model::CElement* selected : selection.Elements())
    moveCopies_.push_back(model::FreshCopy(*selected));
  // The copies show the selection while it moves; the elements stay, plain, till the drop.
  selection.ShowMarks(false);
  // moveFrom_ keeps the start for the whole move, while last_ advances with the mouse.
  last_ = moveFrom_ = from;
  state_ = State::Moving;
}

// Pictures obey only the image lock, whatever their layer. Other elements are held back only by
// the vector lock, and only on the vector layer.
bool CSelectTool::Selectable(const model::CElement& e) const {
  if (e.type == model::TypeImage) return !imagesLocked_;
  return !(vectorLocked_ && e.layer == model::VectorLayer);
}

// Replaces the selection rather than adding to it, and passes over locked elements. False means
// that nothing could be selected.
bool CSelectTool::SelectAll() {
  CloseRubberBand();
  ClearSelection();
  std::vector<int> ids;
  const document::CPattern& pattern = view_->Document().Pattern();
  for (int i = 0; i < pattern.Count(); ++i) {
    const model::CElement* e = pattern.GetAt(i);
    if (Selectable(*e)) ids.push_back(e->id);
  }
  view_->Document().Selection().Add(ids);
  Notify();
  return !view_->Document().Selection().Empty();
}

void CSelectTool::Select(const std::vector<int>& ids) {
  view_->Document().Selection().Add(ids);
  Notify();
}

// Adds the elements that lie wholly in the band to the present selection; a band that catches
// nothing clears it instead.
void CSelectTool::SelectInside(const QRect& band) {
  const model::FRect world = view_->Mapping().DeviceToWorld(
      model::DeviceRect{band.left(), band.top(), band.right(), band.bottom()});
  // The conversion may swap low and high, as device and world axes can run in opposite directions,
  // and Inside needs them in order.
  const model::FRect area{std::min(world.minX, world.maxX), std::min(world.minY, world.maxY),
                          std::max(world.minX, world.maxX), std::max(world.minY, world.maxY)};
  std::vector<int> images;
  std::vector<int> others;
  const document::CPattern& pattern = view_->Document().Pattern();
  for (int i = 0; i < pattern.Count(); ++i) {
    const model::CElement* e = pattern.GetAt(i);
    if (!Selectable(*e) || !Inside(e->bounds, area)) continue;
    (e->type == model::TypeImage ? images : others).push_back(e->id);
  }
  if (images.empty() && others.empty()) {
    ClearSelection();
    return;
  }
  // Pictures first, then the rest, each in document order.
  images.insert(images.end(), others.begin(), others.end());
  view_->Document().Selection().Add(images);
}

void CSelectTool::ReshapeWorkingCopy(model::FPoint point, bool keepAspect) {
  // From the document element each time, so that a drag never accumulates rounding.
  const model::CElement* dragged = view_->Document().Pattern().FindById(draggedId_);
  if (!dragged) return;
  working_->CopyFrom(*dragged);
  working_->selected = false;
  const std::int32_t mark = working_->editMark;
  // editMark carries the keep-aspect wish into MoveNode for this one call and is then put back, so
  // it does not stay on the copy that DropNode records.
  working_->editMark = keepAspect ? model::EditMarkKeepAspect : 0;
  working_->MoveNode(nodeIndex_, point.x, point.y);
  working_->editMark = mark;
}

void CSelectTool::DropNode(const ToolEvent& event) {
  // Reshapes once more at the release point, so the result does not depend on where the last mouse
  // move was.
  ReshapeWorkingCopy(snapper_.Acquire(event), event.Shift() || event.Control());
  document::CCutDoc& doc = view_->Document();
  // The record is built while working_ still exists. The tool is back to idle before the record is
  // added and the listener told.
  auto record = std::make_unique<document::CModifyAction>(doc, "Move", *working_);
  working_.reset();
  draggedId_ = -1;
  snapper_.Clear();
  state_ = State::Idle;
  doc.EditHistory().Add(std::move(record));
  Notify();
}

void CSelectTool::DropMove(const ToolEvent& event, bool keepSelection) {
  // Without a change of position there is nothing to undo, so no record is made. The gesture is
  // dropped, and a plain click also clears the selection.
  if (event.world == moveFrom_) {
    DropGesture();
    if (!keepSelection) ClearSelection();
    Notify();
    return;
  }
  // Covers only the stretch since the last mouse move: picked up at x = 0 and last seen at 3, a
  // drop at 5 shifts the copies by 2, for 5 in all.
  for (auto& copy : moveCopies_) copy->Move(last_, event.world);
  std::vector<const model::CElement*> states;
  states.reserve(moveCopies_.size());
  for (const auto& copy : moveCopies_) states.push_back(copy.get());
  document::CCutDoc& doc = view_->Document();
  doc.EditHistory().Add(std::make_unique<document::CModifyAction>(doc, "Modify", states));
  if (keepSelection) {
    // Must run while the state is still Moving, because that is what makes DropGesture turn the
    // selection marks back on.
    DropGesture();
    Notify();
    return;
  }
  moveCopies_.clear();
  // Being idle already keeps DropGesture, called by Reset, from showing marks on a selection that
  // is about to be cleared.
  state_ = State::Idle;
  // The moved elements end up unselected.
  Reset();
}

ToolResult CSelectTool::OnMouseMove(const ToolEvent& event) {
  // BecomesDrag comes first because it also updates the press flags and must run on every move,
  // whatever the state.
  if (BecomesDrag(event) && state_ == State::Idle && pressedHit_ >= 0) {
    // A press on an element it selected, dragged on: the selection moves from the press.
    pressedHit_ = -1;
    // Starting from the press point makes the Moving case below, in this same event, carry the
    // copies over the whole distance dragged so far.
    PickUpSelection(pressWorld_);
  }
  switch (state_) {
    case State::RubberBand:
      bandCorner_ = event.device;
      break;
    case State::NodeDrag:
      snapper_.Update(event);
      ReshapeWorkingCopy(snapper_.Acquire(event), event.Shift() || event.Control());
      break;
    case State::Moving:
      // The copies move step by step from last_, which must then advance, or the next event would
      // repeat this distance.
      for (auto& copy : moveCopies_) copy->Move(last_, event.world);
      last_ = event.world;
      break;
    case State::Idle:
      break;
  }
  return ToolResult::Continue;
}

// Closes an open band without selecting. A node drag or a move goes on.
ToolResult CSelectTool::OnRButtonDown(const ToolEvent&) {
  if (state_ == State::RubberBand) state_ = State::Idle;
  UpdatePrompt();
  return ToolResult::Continue;
}

ToolResult CSelectTool::OnKeyDown(int key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_Escape) Reset();
  return ToolResult::Continue;
}

// Closes just the band; a node drag or a move stays under way. CancelGesture ends those too, and
// Reset also clears the selection.
void CSelectTool::Cancel() {
  CloseRubberBand();
}

// Returns every gesture field to its idle value without touching the document. The state is tested
// first and reset last, since the marks depend on it.
void CSelectTool::DropGesture() {
  // The picked-up elements were shown by their copies; they stay where they were.
  if (state_ == State::Moving) view_->Document().Selection().ShowMarks(true);
  pressed_ = dragging_ = false;
  pressedHit_ = -1;
  moveCopies_.clear();
  working_.reset();
  draggedId_ = -1;
  snapper_.Clear();
  state_ = State::Idle;
}

void CSelectTool::CloseRubberBand() {
  if (state_ == State::RubberBand) state_ = State::Idle;
  UpdatePrompt();
}

void CSelectTool::ClearSelection() {
  view_->Document().Selection().Clear();
}

// A closed band leaves the tool idle and the selection as it was, so the listener hears only of a
// dropped move or node drag.
void CSelectTool::CancelGesture() {
  CloseRubberBand();
  if (state_ == State::Idle) return;
  DropGesture();
  Notify();
  UpdatePrompt();
}

void CSelectTool::Reset() {
  DropGesture();
  ClearSelection();
  Notify();
  UpdatePrompt();
}

void CSelectTool::Notify() {
  if (listener_) listener_();
}

void CSelectTool::UpdatePrompt() {
  // While the button is down it is still open whether this is a click or a drag, so the prompt
  // waits for the release. An unchanged state shows nothing again, which also preserves the locked
  // message.
  if (pressed_ || state_ == promptState_) return;
  promptState_ = state_;
  switch (state_) {
    case State::Idle:
      view_->ShowIdlePrompt();
      break;
    case State::RubberBand:
      view_->ShowPrompt(BandPrompt);
      break;
    case State::NodeDrag:
      view_->ShowPrompt(NodePrompt);
      break;
    case State::Moving:
      view_->ShowPrompt(MovePrompt);
      break;
  }
}

QRect CSelectTool::OverlayBounds() const {
  switch (state_) {
    case State::RubberBand:
      return QRect(bandAnchor_, bandCorner_).normalized();
    // working_ exists for as long as the state is NodeDrag, so it is used without a test here and
    // in DrawOverlay.
    case State::NodeDrag:
      return (ToQRect(view_->Mapping().WorldToDevice(working_->bounds)).adjusted(-6, -6, 6, 6)) |
             snapper_.MarkerBounds();
    case State::Moving: {
      QRect bounds;
      for (const auto& copy : moveCopies_)
        bounds |= ToQRect(view_->Mapping().WorldToDevice(copy->bounds));
      return bounds.adjusted(-6, -6, 6, 6);
    }
    case State::Idle:
      break;
  }
  return {};
}

void CSelectTool::DrawOverlay(QtDrawContext& context) const {
  QPainter* painter = context.Painter();
  if (!painter) return;
  painter->setPen(QPen(Qt::black, 1));
  painter->setBrush(Qt::NoBrush);
  switch (state_) {
    case State::RubberBand:
      painter->drawRect(
          QRectF(QRect(bandAnchor_, bandCorner_).normalized()).adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    case State::NodeDrag:
      working_->Draw(context);
      snapper_.DrawMarker(context);
      break;
    case State::Moving:
      for (const auto& copy : moveCopies_) {
        if (copy->type == model::TypeImage) {
          // Pictures move as their outline.
          painter->setPen(QPen(Qt::black, 1));
          painter->setBrush(Qt::NoBrush);
          painter->drawRect(QRectF(ToQRect(view_->Mapping().WorldToDevice(copy->bounds)))
                                .adjusted(0.5, 0.5, -0.5, -0.5));
        } else {
          copy->Draw(context);
        }
      }
      break;
    case State::Idle:
      break;
  }
}

}  // namespace kerf::editor

// CSnapper: where a click or move of a drawing tool (or a node drag) lands. With snap to
// grid on, the grid point; otherwise the hot point, a node of an element near the
// cursor that the tool marks with a small inverted square, so that shapes can start and
// end exactly on existing nodes; otherwise the plain world point.
#pragma once

#include <optional>

#include <QRect>

#include "editor/tool.h"
#include "model/geometry_types.h"

namespace kerf::model {
class CElement;
}

namespace kerf::editor {

class CActionView;
class QtDrawContext;

class CSnapper {
 public:
  // Half the marker's side and the catch distance, in device-independent pixels.
  static constexpr int HotPointPixels = 8;

  explicit CSnapper(CActionView* view) : view_(view) {}

  // The tool's own preview, tried when no document element offers a node (a polyline or
  // curve closing on its first vertex). Not owned; null: none.
  void SetOwnPreview(const model::CElement* preview) { ownPreview_ = preview; }

  // Follows the cursor: keeps the hot point while the cursor stays within its square,
  // drops it once the cursor leaves, and takes a new one when none is held. Nothing
  // while grid snap is on.
  void Update(const ToolEvent& event);
  // The grid point, else the hot point, else the plain world point.
  model::FPoint Acquire(const ToolEvent& event) const;
  void Clear() { hot_.reset(); }
  std::optional<model::FPoint> HotPoint() const { return hot_; }

  void DrawMarker(QtDrawContext& context) const;
  QRect MarkerBounds() const;

 private:
  bool GridSnapOn() const;
  std::optional<model::FPoint> FindCandidate(model::FPoint world, float tolerance) const;

  CActionView* view_;
  const model::CElement* ownPreview_ = nullptr;
  std::optional<model::FPoint> hot_;
};

}  // namespace kerf::editor

// The weeding check in the view: the parts of what the design cuts that are narrower than
// a minimum width, found again after every edit (on the next paint that needs them) and
// drawn as a red wash over the design and the cut preview.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "model/geometry_types.h"
#include "output/weeding_check.h"

class QPainter;

namespace kerf::document {
class CPattern;
}

namespace kerf::editor {

class ViewMapping;

class ThinPartsOverlay {
 public:
  // Starts showing parts narrower than `minWidth` cm (above 0); 0 stops.
  void Show(double minWidth);
  double MinWidth() const { return minWidth_; }
  bool Shown() const { return minWidth_ > 0; }
  // The design changed: the parts are found again when next asked for.
  void Invalidate() { stale_ = true; }
  // The thin parts of the pattern's cut layer; nothing when a coordinate is out of range.
  const std::optional<std::vector<output::ThinPart>>& Parts(const document::CPattern& pattern);
  // Washes the parts that reach the world `areas` in red.
  void Draw(QPainter& painter, const ViewMapping& mapping, const document::CPattern& pattern,
            std::span<const model::FRect> areas);

 private:
  double minWidth_ = 0;
  bool stale_ = true;
  std::optional<std::vector<output::ThinPart>> parts_;
};

}  // namespace kerf::editor

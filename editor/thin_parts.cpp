// The weeding check's overlay; see thin_parts.h.
#include "editor/thin_parts.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "document/pattern.h"
#include "editor/cut_view.h"
#include "editor/view_mapping.h"

namespace kerf::editor {

// Keeps the last search result and paints it. Show sets the width, with zero or less turning the
// overlay off, and drops the old parts. Draw asks Parts on each paint, and Parts searches again
// only when stale_ is set, which Show and Invalidate do.
void ThinPartsOverlay::Show(double minWidth) {
  minWidth_ = minWidth > 0 ? minWidth : 0;
  stale_ = true;
  parts_.reset();
}

const std::optional<std::vector<output::ThinPart>>& ThinPartsOverlay::Parts(
    const document::CPattern& pattern) {
  if (!Shown()) {
    parts_.reset();
    return parts_;
  }
  if (stale_) {
    std::vector<const model::CElement*> elements;
    elements.reserve(pattern.Elements().size());
    for (const auto& element : pattern.Elements()) elements.push_back(element.get());
    parts_ = output::FindThinParts(output::ClosedCuts(elements), minWidth_);
    // Cleared even if the search returned nothing, so a failed search is not repeated until the
    // next Show or Invalidate.
    stale_ = false;
  }
  return parts_;
}

void ThinPartsOverlay::Draw(QPainter& painter, const ViewMapping& mapping,
                            const document::CPattern& pattern,
                            std::span<const model::FRect> areas) {
  const auto& parts = Parts(pattern);
  if (!parts) return;
  // A part thinner than a pixel still shows: its outline is drawn as well as its inside.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Width 0 is a cosmetic pen: one pixel at any zoom.
  painter.setPen(QPen(QColor(220, 0, 0), 0));
  painter.setBrush(QColor(255, 0, 0, 110));
  // Two pixels of margin in world units, for outlines that reach just past their bounds.
  const double slack = mapping.PixelsToWorld(2);
  for (const output::ThinPart& part : *parts) {
    if (std::ranges::none_of(
            areas, [&](const model::FRect& area) { return MayShow(part.bounds, area, slack); }))
      continue;
    QPainterPath path;
    // Odd-even filling leaves a ring inside another ring open as a hole.
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& ring : part.outline) {
      if (ring.empty()) continue;
      path.moveTo(mapping.WorldToDeviceF(ring.front().x, ring.front().y));
      for (const model::FPoint p : ring) path.lineTo(mapping.WorldToDeviceF(p.x, p.y));
      path.closeSubpath();
    }
    painter.drawPath(path);
  }
  painter.restore();
}

}  // namespace kerf::editor

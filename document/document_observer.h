// What a document tells the windows that show it while its edit records run: which
// world area to repaint, that elements are about to leave the pattern, and that the
// selection changed. It keeps the
// core free of any toolkit; the editor's view implements it.
#pragma once

#include "model/geometry_types.h"

namespace kerf::document {

class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;
  // The picture of `world` (cm) changed; `growPixels` widens it for pens and node marks.
  virtual void OnAreaChanged(const model::FRect& world, int growPixels) = 0;
  // Elements are about to be removed or replaced: drop every pointer into the pattern
  // (a selection, a drag in progress) before they go.
  virtual void OnElementsRemoved() = 0;
  // The selection changed or its marks were shown or hidden; `marks` (cm, maybe empty)
  // is where elements changed their look, to be grown by DefaultGrowPixels.
  virtual void OnSelectionChanged(const model::FRect& marks) { (void)marks; }
  // The edit or view history changed: what Undo, Redo, View Last and View Next offer.
  virtual void OnHistoryChanged() {}
};

}  // namespace kerf::document

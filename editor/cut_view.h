// CCutView: the design view. It paints a document in its fixed order (pictures, grid,
// page with shadow, printable area, origin and feed marks, layer 1, layer 2), drawing
// only the elements whose bounds reach the visible area, and prints at true size. It
// watches its document so that every edit repaints what it changed.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include <QRegion>

#include "document/document_observer.h"
#include "editor/action_view.h"
#include "editor/plot_preview.h"
#include "editor/thin_parts.h"

class QPrinter;

namespace kerf::document {
class CPattern;
}
namespace kerf::model {
class CElement;
}

namespace kerf::editor {

class CSelectTool;

class CCutView : public CActionView, private document::DocumentObserver {
 public:
  CCutView(document::CCutDoc& doc, document::CAttribute& attribute, QWidget* parent = nullptr);
  ~CCutView() override;

  // The plot preview, shown in place of the document's layers; null shows the document
  // again. Repaints.
  void SetPreview(std::unique_ptr<PlotPreview> preview);
  const PlotPreview* Preview() const { return preview_.get(); }
  // Hands the preview back (to change it and set it again); the document shows meanwhile.
  std::unique_ptr<PlotPreview> TakePreview();
  // Over the preview, the preview's blade path (where the drag knife's tip travels) in blue.
  bool showBladePath = false;

  // Paints the whole design as the view shows it; also used for benchmarks and tests.
  void PaintDesign(QPainter& painter);
  // The same, for the part of the view inside `area` (device pixels) only.
  void PaintDesign(QPainter& painter, const QRegion& area);
  // Prints at true size: pictures, origin mark and layer 1 (the cutter cuts layer 2).
  void Print(QPrinter& printer, bool preview = false);
  // The view's select tool: the selection, the locks, the gestures on elements.
  CSelectTool& Selector();
  // How many elements the last paint drew (after culling).
  int LastDrawnCount() const { return lastDrawn_; }
  // The weeding check: parts of the cut design narrower than `minWidth` cm washed in red
  // over the design and the cut preview; 0 stops it.
  void ShowThinParts(double minWidth);
  ThinPartsOverlay& ThinParts() { return thinParts_; }

 protected:
  void OnDraw(QPainter& painter, const QRegion& dirty) override;
  // Deletes the selection as one "Delete" step.
  void OnDeleteKey() override;
  bool SelectorBusy() const override;

 private:
  void DrawBackground(QPainter& painter);
  void DrawBladePath(QPainter& painter, std::span<const FRect> areas);
  // The elements of a pattern that can show in any of the world `areas`, in document
  // order, sorted into the groups a paint draws in turn. One pass over the pattern: on a
  // large design, reaching every element once per group cost more than culling itself.
  struct PaintGroups {
    std::vector<const model::CElement*> pictures;  // loaded pictures, on either layer
    std::vector<const model::CElement*> layer1;
    std::vector<const model::CElement*> layer2;
  };
  PaintGroups SortForPainting(const document::CPattern& pattern, bool pictures, bool layer1,
                              bool layer2, std::span<const FRect> areas) const;
  void DrawGroup(std::span<const model::CElement* const> group);

  // The document's edits: repaint their area; before elements go, the select tool drops
  // its selection so no pointer outlives its element.
  void OnAreaChanged(const model::FRect& world, int growPixels) override;
  void OnElementsRemoved() override;
  void OnSelectionChanged(const model::FRect& marks) override;

  int lastDrawn_ = 0;
  std::unique_ptr<PlotPreview> preview_;
  ThinPartsOverlay thinParts_;
};

// Paints the grid, page, printable area and marks of `doc` through `context`, the origin
// mark where the document keeps it. Shared by the view and the benchmark.
void DrawPageBackground(QPainter& painter, const ViewMapping& mapping, const document::CCutDoc& doc,
                        const document::CAttribute& attribute);

// Whether an element with `bounds` can show inside `visible` grown by `margin` cm. An
// element without usable bounds is always drawn.
bool MayShow(const FRect& bounds, const FRect& visible, double margin);

}  // namespace kerf::editor

// CRectEle: an axis-aligned rectangle kept as its five corners P0 ... P4 (P4 = P0), so
// that its points already form the closed outline that is drawn and cut.
#pragma once

#include "model/element.h"

namespace kerf::model {

class CRectEle : public CElement {
 public:
  CRectEle() { type = TypeRect; }

  const char* ClassName() const override { return "CRectEle"; }
  std::unique_ptr<CElement> CreateEmpty() const override;

  int GetNodes(CNodeArray& nodes) const override;
  bool MoveNode(int index, float x, float y) override;
  void Draw(CDrawContext& context, std::uint32_t colorOverride = NoColorOverride) const override;
  ElementProperties Properties() const override;
  void SetProperties(const ElementProperties& values, int edited) override;
};

// Drags corner `index` (0 ... 4) of a five-corner rectangle to (x, y), moving the two
// neighbouring corners along so the outline stays axis-aligned. Other indices and lists
// of fewer than five corners are left alone.
void MoveRectCorner(CPointArray& corners, int index, float x, float y);

// The five corners of the axis-aligned rectangle spanned by two opposite corners.
CPointArray RectCorners(FPoint a, FPoint b);

}  // namespace kerf::model

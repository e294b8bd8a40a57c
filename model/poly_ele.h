// CPolyEle: an open polyline (a straight line is one with two points). Its points are
// its path; the last two are provisional while a drawing tool previews it.
#pragma once

#include "model/element.h"

namespace kerf::model {

class CPolyEle : public CElement {
 public:
  CPolyEle() { type = TypePoly; }

  const char* ClassName() const override { return "CPolyEle"; }
  std::unique_ptr<CElement> CreateEmpty() const override;

  int GetNodes(CNodeArray& nodes) const override;
  bool MoveNode(int index, float x, float y) override;
  void Draw(CDrawContext& context, std::uint32_t colorOverride = NoColorOverride) const override;
};

// Points a tool may edit: all but the two provisional ones of a preview (editMark 9999).
int EditablePointCount(const CElement& element);

}  // namespace kerf::model

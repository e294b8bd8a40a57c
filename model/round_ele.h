// CRoundEle: a rectangle with rounded corners, kept as the rectangle's five corners plus
// the corner radius. The cutter output builds the same outline (RoundRectOutline).
#pragma once

#include "model/element.h"

namespace kerf::model {

class CRoundEle : public CElement {
 public:
  CRoundEle() { type = TypeRound; }

  const char* ClassName() const override { return "CRoundEle"; }
  std::unique_ptr<CElement> CreateEmpty() const override;
  void Serialize(ArchiveWriter& archive) const override;
  void Serialize(ArchiveReader& archive) override;

  void Scale(float factor) override;
  int GetNodes(CNodeArray& nodes) const override;
  bool MoveNode(int index, float x, float y) override;
  bool HitTest(FPoint point, float tolerance) const override;
  void CopyFrom(const CElement& source) override;
  void Draw(CDrawContext& context, std::uint32_t colorOverride = NoColorOverride) const override;
  void CutPaths(CPathSink& sink) const override;
  ElementProperties Properties() const override;
  void SetProperties(const ElementProperties& values, int edited) override;
  bool NodesInsideBounds() const override { return false; }

  // The radius handle: (min(P0.x, P2.x) + r, min(P0.y, P2.y) + r); false without P2.
  bool RadiusHandle(FPoint& out) const;

  float radius = 0.3f;  // cm
};

}  // namespace kerf::model

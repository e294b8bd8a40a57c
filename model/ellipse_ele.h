// CEllipseEle: an ellipse kept as its centre (P0), two semi-axes and a rotation in radians
// that turns it counter-clockwise about the centre.
#pragma once

#include "model/element.h"

namespace kerf::model {

class CEllipseEle : public CElement {
 public:
  CEllipseEle() { type = TypeEllipse; }

  const char* ClassName() const override { return "CEllipseEle"; }
  std::unique_ptr<CElement> CreateEmpty() const override;
  void Serialize(ArchiveWriter& archive) const override;
  void Serialize(ArchiveReader& archive) override;

  void Clear() override;
  void Scale(float factor) override;
  int GetNodes(CNodeArray& nodes) const override;
  bool MoveNode(int index, float x, float y) override;
  bool HitTest(FPoint point, float tolerance) const override;
  void CopyFrom(const CElement& source) override;
  void RecalcBounds() override;
  void Draw(CDrawContext& context, std::uint32_t colorOverride = NoColorOverride) const override;
  void CutPaths(CPathSink& sink) const override;
  ElementProperties Properties() const override;
  void SetProperties(const ElementProperties& values, int edited) override;

  void SetCentre(float x, float y);
  FPoint GetCentre() const;  // (0, 0) when there is no point
  // Appends the path to `out`.
  void GetPath(CPointArray& out) const;

  float radiusX = 0.0f;   // cm
  float radiusY = 0.0f;   // cm
  float rotation = 0.0f;  // radians
};

}  // namespace kerf::model

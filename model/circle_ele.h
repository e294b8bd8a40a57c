// CCircleEle: a circle kept as its centre (P0) and radius. Its path is 181 points, one
// every 2 degrees; rotating or mirroring moves only the centre.
#pragma once

#include "model/element.h"

namespace kerf::model {

class CCircleEle : public CElement {
 public:
  CCircleEle() { type = TypeCircle; }

  const char* ClassName() const override { return "CCircleEle"; }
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

  // P0 := (x, y), appended when there is no point yet.
  void SetCentre(float x, float y);
  FPoint GetCentre() const;  // (0, 0) when there is no point
  float GetRadius() const { return radius; }
  void SetRadius(float r) { radius = r; }
  // Appends the path to `out`.
  void GetPath(CPointArray& out) const;

  float radius = 0.0f;  // cm
};

// Sets P0 of an element to (x, y), appending it to an empty point list.
void SetFirstPoint(CElement& element, float x, float y);

}  // namespace kerf::model

// CArcEle: a circular arc kept as its centre (P0), radius and start and end angles in
// degrees; it runs counter-clockwise from start to end. After node editing the points also
// hold the first end, the middle and the second end (P1, P2, P3).
#pragma once

#include "model/element.h"

namespace kerf::model {

// The bounds of the arc path (AppendArcPath) of the given arc, bit for bit what uniting
// every point of that path gives, but computed from the path's ends and the few steps next
// to the axis directions instead of from every 2-degree step.
FRect ArcPathBounds(FPoint centre, float radius, float startDeg, float endDeg);

class CArcEle : public CElement {
 public:
  CArcEle() { type = TypeArc; }

  const char* ClassName() const override { return "CArcEle"; }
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

  // The arc through A, B and C (A and C are its ends). False, with nothing changed, when B
  // and C are within 0.005 of each other or the three points do not define one circle.
  bool SetFromThreePoints(FPoint a, FPoint b, FPoint c);

  float radius = 0.0f;      // cm
  float startAngle = 0.0f;  // degrees
  float endAngle = 0.0f;    // degrees, above startAngle

 private:
  // [first end, middle, second end] at the start, mean and end angles.
  void EndPoints(FPoint out[3]) const;
};

}  // namespace kerf::model

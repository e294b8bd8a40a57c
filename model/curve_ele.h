// CCurveEle: a smooth curve through its knots. The knots are its points; its path is the
// spline through them flattened with the curve's own step (0.05 cm unless a file says so).
#pragma once

#include "model/element.h"

namespace kerf::model {

class CCurveEle : public CElement {
 public:
  static constexpr float DefaultStep = 0.05f;

  CCurveEle() { type = TypeCurve; }

  const char* ClassName() const override { return "CCurveEle"; }
  std::unique_ptr<CElement> CreateEmpty() const override;
  void Serialize(ArchiveWriter& archive) const override;
  void Serialize(ArchiveReader& archive) override;

  int GetNodes(CNodeArray& nodes) const override;
  bool MoveNode(int index, float x, float y) override;
  void CopyFrom(const CElement& source) override;
  void RecalcBounds() override;
  void Draw(CDrawContext& context, std::uint32_t colorOverride = NoColorOverride) const override;
  void CutPaths(CPathSink& sink) const override;
  bool NodesInsideBounds() const override { return false; }

  float GetStep() const { return step; }
  // The flattened path; replaces `out`.
  void GetPath(CPointArray& out) const;

  float reserved[2] = {0.0f, 0.0f};  // kept only for the record layout
  float step = DefaultStep;          // chord length of the flattening, cm
};

}  // namespace kerf::model

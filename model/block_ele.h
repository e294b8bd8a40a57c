// CBlockEle: an element that owns other elements (members may be blocks again) and moves,
// scales, draws, hits and is archived as one. Members keep their own ids, handed out from
// the block's own counter.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "model/element.h"

namespace kerf::model {

class ElementFactory;

class CBlockEle : public CElement {
 public:
  CBlockEle() { type = TypeBlock; }

  const char* ClassName() const override { return "CBlockEle"; }
  std::unique_ptr<CElement> CreateEmpty() const override;
  void Serialize(ArchiveWriter& archive) const override;
  // Members are read with ReadList, so their tags keep the archive's index numbering.
  void Serialize(ArchiveReader& archive) override;

  void Clear() override;
  void Move(FPoint from, FPoint to) override;
  void Rotate(FPoint centre, float degrees) override;
  void Mirror(float x1, float y1, float x2, float y2) override;
  void Scale(float factor) override;
  int GetNodes(CNodeArray& nodes) const override;
  bool MoveNode(int index, float x, float y) override;
  bool HitTest(FPoint point, float tolerance) const override;
  // Clears this block, then copies the base fields, the id counter and every member; a
  // member whose class cannot be created ends the copy there.
  void CopyFrom(const CElement& source) override;
  void RecalcBounds() override;
  void Draw(CDrawContext& context, std::uint32_t colorOverride = NoColorOverride) const override;
  void CutPaths(CPathSink& sink) const override;
  ElementProperties Properties() const override;
  bool NodesInsideBounds() const override { return false; }

  // A new element of type 3 ... 12 (else nullptr), not yet a member. id -1 takes the next
  // child id, which then advances; another id is refused (nullptr) when a member has it.
  std::unique_ptr<CElement> CreateMember(const ElementFactory& factory, int typeCode, int id);
  // Recomputes the member's box, appends it and unites the box into the block's.
  CElement* AddMember(std::unique_ptr<CElement> member);
  // Unlinks member `index` (nullptr when out of range) and recomputes the block's box.
  std::unique_ptr<CElement> TakeMember(int index);

  CElement* MemberAt(int index) const;  // nullptr when out of range
  int MemberCount() const { return static_cast<int>(members_.size()); }
  std::span<const std::unique_ptr<CElement>> Members() const { return members_; }
  CElement* FindMember(int memberId) const;

  std::int32_t nextChildId = 1;

 private:
  std::vector<std::unique_ptr<CElement>> members_;
};

}  // namespace kerf::model

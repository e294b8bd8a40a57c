// The block element; see block_ele.h.
#include "model/block_ele.h"

#include "model/archive.h"
#include "model/check.h"
#include "model/element_draw.h"
#include "model/path_sink.h"
#include "model/rect_ops.h"

namespace kerf::model {

// Treats a group of owned elements as one: a change to the block goes to its own points and to
// each member, then RecalcBounds rebuilds the shared box from the members. Since members may be
// blocks, most of these calls recurse. Node handling and hit testing work from that box, so it has
// to be current before they run. A new member comes from CreateMember and belongs to the block
// once AddMember takes it.
std::unique_ptr<CElement> CBlockEle::CreateEmpty() const {
  return std::make_unique<CBlockEle>();
}

// The fields carry no names or lengths, so the reading overload must take them in exactly this
// order: base, counter, four box edges, members.
void CBlockEle::Serialize(ArchiveWriter& archive) const {
  CElement::Serialize(archive);
  archive.WriteI32(nextChildId);
  archive.WriteFloat(bounds.minX);
  archive.WriteFloat(bounds.minY);
  archive.WriteFloat(bounds.maxX);
  archive.WriteFloat(bounds.maxY);
  archive.WriteList(members_);
}

void CBlockEle::Serialize(ArchiveReader& archive) {
  CElement::Serialize(archive);
  nextChildId = archive.ReadI32();
  bounds.minX = archive.ReadFloat();
  bounds.minY = archive.ReadFloat();
  bounds.maxX = archive.ReadFloat();
  bounds.maxY = archive.ReadFloat();
  // The list replaces any members held before. The box stays as read from the archive and is not
  // recomputed here.
  members_ = archive.ReadList();
}

void CBlockEle::Clear() {
  CElement::Clear();
  nextChildId = 1;
  bounds = EmptyRect;
  members_.clear();
}

void CBlockEle::Move(FPoint from, FPoint to) {
  CElement::Move(from, to);
  for (const auto& member : members_) member->Move(from, to);
  RecalcBounds();
}

// The box is rebuilt from the turned members, because turning the old box would not give the tight
// box of what is inside.
void CBlockEle::Rotate(FPoint centre, float degrees) {
  TurnPoints(centre, degrees);
  for (const auto& member : members_) member->Rotate(centre, degrees);
  RecalcBounds();
}

void CBlockEle::Mirror(float x1, float y1, float x2, float y2) {
  ReflectPoints(x1, y1, x2, y2);
  for (const auto& member : members_) member->Mirror(x1, y1, x2, y2);
  RecalcBounds();
}

void CBlockEle::Scale(float factor) {
  MultiplyPoints(factor);
  for (const auto& member : members_) member->Scale(factor);
  RecalcBounds();
}

int CBlockEle::GetNodes(CNodeArray& nodes) const {
  nodes.clear();
  const FPoint c = Centre(bounds);
  nodes.push_back({NodeCentre, c.x, c.y});
  return 1;
}

bool CBlockEle::MoveNode(int, float x, float y) {
  // The single node sits at the box centre, so the index does not matter. With a box from (0, 0)
  // to (4, 2), dropping the node on (5, 5) moves the block from (2, 1) to (5, 5).
  Move(Centre(bounds), {x, y});
  return true;
}

bool CBlockEle::HitTest(FPoint point, float tolerance) const {
  // A point in a gap between members hits too, since the box alone decides.
  return Contains(Grown(bounds, tolerance), point);
}

void CBlockEle::CopyFrom(const CElement& source) {
  // Clear would destroy the members about to be copied if the source were this block.
  if (&source == this) return;
  Clear();
  CopyBaseFrom(source);
  const auto* block = dynamic_cast<const CBlockEle*>(&source);
  // A source of another class gives its base fields only; the block stays without members.
  if (block == nullptr) return;
  nextChildId = block->nextChildId;
  for (const auto& sourceMember : block->members_) {
    std::unique_ptr<CElement> member = sourceMember->CreateEmpty();
    if (!member) break;
    // Created "with id -1": the counter advances even though the copy then takes the
    // source member's id.
    ++nextChildId;
    member->CopyFrom(*sourceMember);
    members_.push_back(std::move(member));
  }
}

void CBlockEle::RecalcBounds() {
  bounds = EmptyRect;
  for (const auto& member : members_) {
    // Members are refreshed first, so a nested block has rebuilt its own box before it is united
    // here.
    member->RecalcBounds();
    Unite(bounds, member->bounds);
  }
  // Without a usable member box, a small square around the first point stands in: point (2, 3)
  // gives 1.9 to 2.1 by 2.9 to 3.1. With no points either, the box stays empty.
  if (IsEmpty(bounds) && !points.empty()) {
    const FPoint p = points[0];
    bounds = {p.x - 0.1f, p.y - 0.1f, p.x + 0.1f, p.y + 0.1f};
  }
}

void CBlockEle::Draw(CDrawContext& context, std::uint32_t colorOverride) const {
  for (const auto& member : members_) {
    const bool wasSelected = member->selected;
    const std::int16_t wasNodeMode = member->nodeMode;
    // Members take on the block's selection for this one call and get their own flags back
    // afterwards, so drawing leaves no lasting change. A nested block passes the borrowed
    // selection on to its members in the same way.
    member->selected = selected;
    if (selected) member->nodeMode = 2;
    member->Draw(context, colorOverride);
    member->selected = wasSelected;
    member->nodeMode = wasNodeMode;
  }
}

std::unique_ptr<CElement> CBlockEle::CreateMember(const ElementFactory& factory, int typeCode,
                                                  int memberId) {
  if (typeCode < TypePoly || typeCode > TypeBlock) return nullptr;
  if (memberId != -1 && FindMember(memberId) != nullptr) return nullptr;
  std::unique_ptr<CElement> member = factory.CreateByType(typeCode);
  // Checked before an id is handed out, so a failed creation does not use up a number.
  if (!member) return nullptr;
  if (memberId == -1) {
    member->id = nextChildId++;
  } else {
    member->id = memberId;
  }
  return member;
}

CElement* CBlockEle::AddMember(std::unique_ptr<CElement> member) {
  KERF_CHECK(member != nullptr);  // callers check what a factory gave them
  member->RecalcBounds();
  // Adding can only enlarge the box, so uniting is enough; TakeMember may shrink it and needs the
  // full recalculation.
  Unite(bounds, member->bounds);
  members_.push_back(std::move(member));
  // The pointer survives later growth of the list, which moves the owning pointers and not the
  // elements. It ends with the member.
  return members_.back().get();
}

std::unique_ptr<CElement> CBlockEle::TakeMember(int index) {
  if (index < 0 || index >= MemberCount()) return nullptr;
  std::unique_ptr<CElement> member = std::move(members_[static_cast<std::size_t>(index)]);
  members_.erase(members_.begin() + index);
  RecalcBounds();
  return member;
}

CElement* CBlockEle::MemberAt(int index) const {
  if (index < 0 || index >= MemberCount()) return nullptr;
  return members_[static_cast<std::size_t>(index)].get();
}

// Looks at direct members only, because each nested block numbers its own.
CElement* CBlockEle::FindMember(int memberId) const {
  for (const auto& member : members_) {
    if (member->id == memberId) return member.get();
  }
  return nullptr;
}

// Members are cut whatever their own layer or selection: the block was chosen as a whole.
void CBlockEle::CutPaths(CPathSink& sink) const {
  for (const auto& member : members_) {
    if (member) member->CutPaths(sink);
  }
}

ElementProperties CBlockEle::Properties() const {
  CNodeArray nodes;
  GetNodes(nodes);
  ElementProperties out;
  for (const NodeRecord& n : nodes) out.push_back(PairProperty(PropertyKind::Node, n.x, n.y));
  return out;
}

}  // namespace kerf::model

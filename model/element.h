// CElement: the base of every object of a design. It carries the attributes all
// elements share (type, layer, line type, width, colour, identity), the point list
// that holds the geometry, and the operations through which documents,
// the editor, undo records, the clipboard and the cutter treat all elements alike.
#pragma once

#include <cstdint>
#include <memory>

#include "model/element_property.h"
#include "model/geometry_types.h"

namespace kerf::model {

class ArchiveReader;
class ArchiveWriter;
class CDrawContext;
class CPathSink;

enum ElementType : std::int16_t {
  TypeElement = 2,
  TypePoly = 3,
  TypeRect = 4,
  TypeRound = 5,
  TypeCurve = 6,
  TypeCircle = 7,
  TypeArc = 8,
  TypeEllipse = 9,
  TypeText = 10,
  TypeImage = 11,
  TypeBlock = 12,
};

enum Layer : std::int16_t { ImageLayer = 1, VectorLayer = 2 };

// editMark values: a drawing tool's rubber-band preview, and a node drag that keeps
// an image's aspect ratio.
inline constexpr std::int32_t EditMarkPreview = 9999;
inline constexpr std::int32_t EditMarkKeepAspect = 1000;

inline constexpr std::uint32_t NoColorOverride = 0xFFFFFFFFu;  // the "-1" override

class CElement {
 public:
  CElement() = default;
  virtual ~CElement() = default;
  CElement(const CElement&) = delete;
  CElement& operator=(const CElement&) = delete;

  // Archived class name ("CPolyEle", ...), the key of the archive's class map.
  virtual const char* ClassName() const { return "CElement"; }

  // A new element of this very class with default fields and id -1: how a block copies
  // members of any class, lettering's and images' included. Every subclass overrides it;
  // the base creates a bare CElement only for a bare CElement and returns nullptr for a
  // subclass that forgot, so a copy stops rather than slicing.
  virtual std::unique_ptr<CElement> CreateEmpty() const;

  // Archive record: the base fields, then each class appends its own.
  virtual void Serialize(ArchiveWriter& archive) const;
  virtual void Serialize(ArchiveReader& archive);

  // The element operations. Hits default to the paths the element cuts; bounds, nodes
  // and the rest are overridden where a kind of shape really differs.
  virtual void Clear();
  virtual void Move(FPoint from, FPoint to);
  virtual void Rotate(FPoint centre, float degrees);
  virtual void Mirror(float x1, float y1, float x2, float y2);
  virtual void Scale(float factor);
  virtual int GetNodes(CNodeArray& nodes) const;
  virtual bool MoveNode(int index, float x, float y);
  virtual bool HitTest(FPoint point, float tolerance) const;
  virtual void CopyFrom(const CElement& source);
  virtual void RecalcBounds();
  virtual void Draw(CDrawContext& context, std::uint32_t colorOverride = NoColorOverride) const;

  // Hands the sink the paths the knife cuts for this element, in order. The base cuts the
  // stored points as they are (a bare element, a polyline, a rectangle's closed corners);
  // shapes hand their computed path, a block its members', an image nothing.
  virtual void CutPaths(CPathSink& sink) const;

  // What the attribute table lists for this element (the base: every point), and the
  // element rebuilt from those entries after entry `edited` changed (the base: that point
  // moved as a node). The caller recomputes the bounds afterwards.
  virtual ElementProperties Properties() const;
  virtual void SetProperties(const ElementProperties& values, int edited);

  // Whether every node lies within the bounds, so that a search for a node near a point
  // may pass over an element whose box is far from it. Shapes with control points or
  // handles outside their outline, and groups, say no.
  virtual bool NodesInsideBounds() const { return true; }

  int PointCount() const { return static_cast<int>(points.size()); }
  FPoint* PointAt(int index) { return &points[static_cast<std::size_t>(index)]; }
  const FPoint* PointAt(int index) const { return &points[static_cast<std::size_t>(index)]; }
  FPoint* PointData() { return points.data(); }
  const FPoint* PointData() const { return points.data(); }

  std::int16_t nodeMode = 1;  // 2: a block suppresses node marks of its members while drawing
  bool selected = false;
  std::int16_t type = TypeElement;
  std::int16_t layer = VectorLayer;
  std::int32_t id = -1;
  std::int32_t lineType = 0;
  float width = 0.25f;  // points
  std::uint32_t color = 0;
  FRect bounds;
  std::int32_t editMark = 0;
  CPointArray points;

 protected:
  // Copies the base fields; subclasses' CopyFrom call it, then copy their own.
  void CopyBaseFrom(const CElement& source);

  // The point work of Rotate, Mirror and Scale without the bounds recomputation, for
  // subclasses whose RecalcBounds is costly or that have more to move first.
  void TurnPoints(FPoint centre, float degrees);
  void ReflectPoints(float x1, float y1, float x2, float y2);
  void MultiplyPoints(float factor);
};

// A new element of the source's class given its values, as the editor's tools and commands
// copy: CreateEmpty, then CopyFrom (so a group's member counter advances on the way). A
// copy is a new element and comes out unselected. Null only for a class without CreateEmpty.
std::unique_ptr<CElement> FreshCopy(const CElement& source);

}  // namespace kerf::model

// Turns SVG geometry, already mapped to the design's centimetres, into elements: exact
// circles, ellipses, arcs, rectangles and rounded rectangles where the model has the same
// shape, else polylines flattened to a stated tolerance.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "import/svg_path_data.h"
#include "import/svg_values.h"
#include "model/element.h"

namespace kerf::import::svg {

// How far a flattened curve may stray from the drawn one: 0.01 mm, a tenth of what a
// cutter's knife itself holds.
inline constexpr double DefaultFlatness = 0.001;  // cm

// Bounds that keep a hostile file from exhausting memory.
inline constexpr std::size_t MaxImportPoints = 20'000'000;

class ShapeEmitter {
 public:
  explicit ShapeEmitter(double flatness = DefaultFlatness) : flatness_(flatness) {}
  double Flatness() const { return flatness_; }

  // Each call maps user units to centimetres with `toWorld` and gives its elements
  // `color`.
  void Path(std::span<const PathSegment> segments, const Affine& toWorld, std::uint32_t color);
  void Circle(Vec2 centre, double r, const Affine& toWorld, std::uint32_t color);
  void Ellipse(Vec2 centre, double rx, double ry, const Affine& toWorld, std::uint32_t color);
  void Rect(double x, double y, double w, double h, double rx, double ry, const Affine& toWorld,
            std::uint32_t color);
  void Polyline(std::span<const Vec2> points, bool closed, const Affine& toWorld,
                std::uint32_t color);
  // An element made elsewhere (text outlines), counted against the limits.
  void Add(std::unique_ptr<model::CElement> element);

  // True once the limits were reached; later shapes are dropped.
  bool Overflowed() const { return overflowed_; }
  std::vector<std::unique_ptr<model::CElement>>& Elements() { return elements_; }

 private:
  struct WorldArc;
  void Subpath(std::span<const PathSegment> segments, Vec2 start, const Affine& toWorld,
               std::uint32_t color);
  bool ExactArcs(std::span<const WorldArc> arcs, std::uint32_t color);
  void FlattenArc(const WorldArc& arc, std::vector<Vec2>& out) const;
  void FullEllipse(Vec2 centre, double m[4], std::uint32_t color);
  void AddPolyline(const std::vector<Vec2>& points, std::uint32_t color);
  bool Room(std::size_t points);

  double flatness_;
  std::size_t pointCount_ = 0;
  bool overflowed_ = false;
  std::vector<std::unique_ptr<model::CElement>> elements_;
};

}  // namespace kerf::import::svg

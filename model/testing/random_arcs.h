// Random arcs for checking the arc's fast bounds against its full path: ordinary drawing
// sizes mixed with the corners (tiny and huge radii, negative radii, angles exactly on the
// axes, long windings, far-off starts) where a shortcut would first go wrong.
#pragma once

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "model/arc_ele.h"
#include "model/rect_ops.h"
#include "model/shape_paths.h"

namespace kerf::model::testing {

struct RandomArc {
  FPoint centre;
  float radius;
  float startDeg;
  float endDeg;
};

class RandomArcs {
 public:
  explicit RandomArcs(unsigned seed) : engine_(seed) {}

  RandomArc Next() {
    RandomArc arc{};
    arc.centre = {Coordinate(), Coordinate()};
    arc.radius = Radius();
    arc.startDeg = Start();
    arc.endDeg = arc.startDeg + Sweep();
    return arc;
  }

 private:
  float Pick(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine_); }
  int Choice(int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine_); }

  float Coordinate() {
    switch (Choice(4)) {
      case 0:
        return 0.0f;
      case 1:
        return Pick(-1e5f, 1e5f);
      default:
        return Pick(-300.0f, 300.0f);
    }
  }
  float Radius() {
    switch (Choice(6)) {
      case 0:
        return std::pow(10.0f, Pick(-8.0f, 6.0f));
      case 1:
        return -Pick(0.001f, 50.0f);
      case 2:
        return std::numeric_limits<float>::denorm_min();
      default:
        return Pick(0.001f, 100.0f);
    }
  }
  float Start() {
    switch (Choice(6)) {
      case 0:
        return 90.0f * static_cast<float>(Choice(9) - 4);  // exactly on an axis
      case 1:
        return Pick(-1e6f, 1e6f);
      default:
        return Pick(-720.0f, 720.0f);
    }
  }
  float Sweep() {
    switch (Choice(8)) {
      case 0:
        return Pick(-3.0f, 4.0f);  // nothing or the end point only
      case 1:
        return 90.0f * static_cast<float>(Choice(9));
      case 2:
        return Pick(360.0f, 3000.0f);
      default:
        return Pick(0.0f, 360.0f);
    }
  }

  std::mt19937 engine_;
};

// The bounds united point by point over the whole path, the way they are defined.
inline FRect BoundsOfEveryStep(const RandomArc& arc) {
  CPointArray path;
  AppendArcPath(arc.centre, arc.radius, arc.startDeg, arc.endDeg, path);
  FRect box = EmptyRect;
  for (const FPoint& p : path) Unite(box, FRect{p.x, p.y, p.x, p.y});
  return box;
}

inline bool SameBits(const FRect& a, const FRect& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace kerf::model::testing

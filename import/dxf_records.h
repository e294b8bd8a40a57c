// The intermediate records of the DXF import: what the parse pass keeps of each entity, in
// drawing units, before the conversion pass turns the records into elements. One entity
// set holds the drawing itself, one more each block definition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kerf::import {

inline constexpr std::uint16_t PlainVertex = 0xFFFF;
inline constexpr std::uint16_t BulgeVertex = 42;  // a bulge segment starts here

struct DxfVertex {
  std::uint16_t kind = PlainVertex;
  float x = 0.0f;
  float y = 0.0f;
  float bulge = 0.0f;
};

struct CDxfPolyline {
  bool dashed = false;
  bool closed = false;
  std::vector<DxfVertex> vertices;
};

struct DxfPoint {
  float x = 0.0f;
  float y = 0.0f;
};

struct DxfText {
  bool dashed = false;
  float x = 0.0f;
  float y = 0.0f;
  float height = 0.8f;
  float angle = 0.0f;  // degrees
  std::string text;
};

struct DxfArc {
  bool dashed = false;
  float cx = 0.0f;
  float cy = 0.0f;
  float radius = 0.0f;
  float start = 0.0f;  // degrees
  float end = 0.0f;    // degrees
};

struct DxfLine {
  bool dashed = false;
  float x1 = 0.0f;
  float y1 = 0.0f;
  float x2 = 0.0f;
  float y2 = 0.0f;
};

struct DxfInsert {
  std::string block;
  float x = 0.0f;
  float y = 0.0f;
  float angle = 0.0f;  // degrees
};

struct CDxfEntitySet {
  std::string name;  // "" for the drawing itself
  std::vector<DxfPoint> points;
  std::vector<DxfText> texts;
  std::vector<DxfArc> arcs;
  std::vector<DxfLine> lines;
  std::vector<CDxfPolyline> polylines;
  std::vector<DxfInsert> inserts;
};

}  // namespace kerf::import

// The DXF parse pass: sections, block definitions and the entity parsers; see dxf_parser.h.
#include "import/dxf_parser.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "import/c_numbers.h"
#include "import/dxf_curves.h"

namespace kerf::import {

namespace {

// Reads the DXF groups once, front to back, and files entities as records in the drawing's set or
// in a block's set. Run finds the sections, ReadBlocks and ReadEntities walk them, and ParseEntity
// hands each known entity to its parser. They all share the one current group in groups_: an
// entity parser stops on the next code 0 group and leaves it current, so the caller must test that
// group before calling Next, or an entity would be lost. When the groups run out, this travels up
// to Run, which gives false.
float Number(const std::string& value) {
  // Values beyond the float range become inf here (a plain conversion would be undefined)
  // and, like inf and nan themselves, are left out when converted.
  const double number = AtoF(value);
  // With nan both comparisons are false, so it passes through the cast as nan. A value of 1e39
  // exceeds FLT_MAX, about 3.4e38, and gives inf.
  if (number > FLT_MAX) return std::numeric_limits<float>::infinity();
  if (number < -FLT_MAX) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(number);
}

// Any line type name but CONTINUOUS counts as dashed: "HIDDEN" gives true, while an empty name or
// "Continuous" gives false.
bool IsDashed(const std::string& lineTypeName) {
  return !lineTypeName.empty() && !SameName(lineTypeName, "CONTINUOUS");
}

bool StartsWithName(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

bool EndsWithName(std::string_view text, std::string_view suffix) {
  // The size test must come first: with a text shorter than the suffix the subtraction would wrap
  // round and substr would throw.
  return text.size() >= suffix.size() && SameName(text.substr(text.size() - suffix.size()), suffix);
}

// Group 42: the vertex starts a bulge segment, and it takes the place of the vertex just
// appended when that one lies at the same spot (the bulge came after the coordinates).
void ApplyBulge(DxfVertex& vertex, float bulge, CDxfPolyline& polyline) {
  vertex.kind = BulgeVertex;
  vertex.bulge = bulge;
  if (polyline.vertices.empty()) return;
  DxfVertex& last = polyline.vertices.back();
  if (std::fabs(last.x - vertex.x) <= 0.1f && std::fabs(last.y - vertex.y) <= 0.1f) last = vertex;
}

}  // namespace

// Ends at (0, 0) and (0, 0.05) count as met; with ends at (0, 0) and (0, 0.2) a full copy of the
// first vertex is added, kind and bulge included. A single vertex is its own last one, so nothing
// is added.
void CloseIfMarked(CDxfPolyline& polyline) {
  if (!polyline.closed || polyline.vertices.empty()) return;
  const DxfVertex first = polyline.vertices.front();
  const DxfVertex& last = polyline.vertices.back();
  if (std::fabs(first.x - last.x) > 0.1f || std::fabs(first.y - last.y) > 0.1f) {
    polyline.vertices.push_back(first);
  }
}

// A section's name is the group 2 right after (0, SECTION). Names elsewhere, such as a
// layer called "Entities" in the tables, start nothing.
bool DxfParser::Run() {
  if (!groups_.Next()) return false;
  while (!groups_.IsKeyword("EOF")) {
    if (groups_.IsKeyword("SECTION")) {
      if (!groups_.Next()) return false;
      // Going round without calling Next keeps a code 0 group found here, such as EOF or another
      // SECTION, from being skipped.
      if (groups_.Code() != 2) continue;  // a section without a name: look at this group afresh
      if (!ReadSection()) return false;
    }
    if (!groups_.Next()) return false;
  }
  return true;
}

bool DxfParser::ReadSection() {
  // Is rather than IsKeyword, because the section name comes with code 2 and IsKeyword accepts
  // only code 0.
  if (groups_.Is("BLOCKS")) return ReadBlocks();
  if (groups_.Is("ENTITIES")) return groups_.Next() && ReadEntities(drawing_, "ENDSEC");
  // Other sections are read over group by group until the next SECTION.
  return true;
}

bool DxfParser::ReadBlocks() {
  if (!groups_.Next()) return false;
  while (!groups_.IsKeyword("ENDSEC")) {
    if (groups_.IsKeyword("BLOCK")) {
      if (!ReadBlock()) return false;
    }
    if (!groups_.Next()) return false;
  }
  return true;
}

bool DxfParser::ReadBlock() {
  // The reference stays valid because blocks_ gets no further element until this block has been
  // read.
  CDxfEntitySet& set = blocks_.emplace_back();
  while (true) {
    if (!groups_.Next()) return false;
    if (groups_.IsKeyword("ENDBLK")) return true;
    if (groups_.Code() == 2) break;
  }
  set.name = groups_.Value();
  if (!groups_.Next()) return false;
  return ReadEntities(set, "ENDBLK");
}

// After a parsed entity the loop tests the current group without reading on, since the parser has
// already moved to the next code 0 group. Next is called only when no parser took the group, which
// steps over unknown entities one group at a time.
bool DxfParser::ReadEntities(CDxfEntitySet& set, std::string_view end) {
  while (!groups_.IsKeyword(end)) {
    bool ended = false;
    if (ParseEntity(set, ended)) {
      if (ended) return false;
    } else if (!groups_.Next()) {
      return false;
    }
  }
  return true;
}

// The result tells whether a parser ran, not whether it reached the entity's end. Each parser
// reads at least one group, so ReadEntities cannot stay on the same group for ever.
bool DxfParser::ParseEntity(CDxfEntitySet& set, bool& ended) {
  if (groups_.Code() != 0) return false;
  bool complete = true;
  if (groups_.Is("TEXT")) {
    complete = ParseText(set, false);
  } else if (groups_.Is("MTEXT")) {
    complete = ParseText(set, true);
  } else if (groups_.Is("POLYLINE")) {
    complete = ParsePolyline(set);
  } else if (groups_.Is("SPLINE")) {
    complete = ParseSpline(set);
  } else if (groups_.Is("HATCH")) {
    complete = ParseHatch(set);
  } else if (groups_.Is("LWPOLYLINE")) {
    complete = ParseLwPolyline(set);
  } else if (groups_.Is("POINT")) {
    complete = ParsePoint(set);
  } else if (groups_.Is("LINE")) {
    complete = ParseLine(set);
  } else if (groups_.Is("ARC")) {
    complete = ParseArc(set, false);
  } else if (groups_.Is("CIRCLE")) {
    complete = ParseArc(set, true);
  } else if (groups_.Is("ELLIPSE")) {
    complete = ParseEllipse(set);
  } else if (groups_.Is("INSERT")) {
    complete = ParseInsert(set);
  } else {
    return false;
  }
  ended = !complete;
  return true;
}

// Entities of fixed fields that the end of the file cuts off are left out; those that
// grow vertex by vertex keep what was read.

bool DxfParser::ParseLine(CDxfEntitySet& set) {
  // The record is appended only when the next code 0 shows that the entity is over. Coordinates
  // the file leaves out stay 0, and the groups may come in any order.
  DxfLine line;
  while (groups_.Next()) {
    const std::string& v = groups_.Value();
    switch (groups_.Code()) {
      case 0:
        set.lines.push_back(line);
        return true;
      case 6:
        line.dashed = IsDashed(v);
        break;
      case 10:
        line.x1 = Number(v);
        break;
      case 20:
        line.y1 = Number(v);
        break;
      case 11:
        line.x2 = Number(v);
        break;
      case 21:
        line.y2 = Number(v);
        break;
      default:
        break;
    }
  }
  return false;
}

bool DxfParser::ParseArc(CDxfEntitySet& set, bool circle) {
  DxfArc arc;
  // A circle is stored as an arc from 0 to 360 degrees. Groups 50 and 51 are ignored for it below,
  // so a stray angle cannot cut it open.
  if (circle) arc.end = 360.0f;
  while (groups_.Next()) {
    const std::string& v = groups_.Value();
    switch (groups_.Code()) {
      case 0:
        set.arcs.push_back(arc);
        return true;
      case 6:
        arc.dashed = IsDashed(v);
        break;
      case 10:
        arc.cx = Number(v);
        break;
      case 20:
        arc.cy = Number(v);
        break;
      case 40:
        arc.radius = Number(v);
        break;
      case 50:
        if (!circle) arc.start = Number(v);
        break;
      case 51:
        if (!circle) arc.end = Number(v);
        break;
      default:
        break;
    }
  }
  return false;
}

bool DxfParser::ParsePoint(CDxfEntitySet& set) {
  DxfPoint point;
  while (groups_.Next()) {
    switch (groups_.Code()) {
      case 0:
        set.points.push_back(point);
        return true;
      case 10:
        point.x = Number(groups_.Value());
        break;
      case 20:
        point.y = Number(groups_.Value());
        break;
      default:
        break;
    }
  }
  return false;
}

void DxfParser::NoteText(const std::string& text) {
  // Whatever stands between the two words is accepted, so "Units: English" sets the flag. It is
  // never cleared again: one such text is enough for the whole drawing.
  if (StartsWithName(text, "UNITS") && EndsWithName(text, "ENGLISH")) englishUnits_ = true;
}

bool DxfParser::ParseText(CDxfEntitySet& set, bool mtext) {
  DxfText text;
  while (groups_.Next()) {
    const std::string& v = groups_.Value();
    switch (groups_.Code()) {
      case 0:
        set.texts.push_back(std::move(text));
        return true;
      case 1: {
        NoteText(v);
        text.text = v;
        if (mtext && !StartsWithName(v, "UNITS")) {
          // Formatting codes come before the last ';'; the words follow it.
          const std::size_t semicolon = v.rfind(';');
          // "\H2.5;PLATE" becomes "PLATE". A value that ends in ';' has no words after it and is
          // kept whole, as is one without any ';'.
          if (semicolon != std::string::npos && semicolon + 1 < v.size()) {
            text.text = v.substr(semicolon + 1);
          }
        }
        break;
      }
      case 6:
        text.dashed = IsDashed(v);
        break;
      case 10:
        text.x = Number(v);
        break;
      case 20:
        text.y = Number(v);
        break;
      case 40:
        text.height = Number(v);
        break;
      case 50:
        text.angle = Number(v);
        break;
      default:
        break;
    }
  }
  return false;
}

bool DxfParser::ParseInsert(CDxfEntitySet& set) {
  DxfInsert insert;
  while (groups_.Next()) {
    const std::string& v = groups_.Value();
    switch (groups_.Code()) {
      case 0:
        set.inserts.push_back(std::move(insert));
        return true;
      case 2:
        // The block is kept by name only; nothing checks here that it is defined.
        insert.block = v;
        break;
      case 10:
        insert.x = Number(v);
        break;
      case 20:
        insert.y = Number(v);
        break;
      case 50:
        insert.angle = Number(v);
        break;
      default:
        break;
    }
  }
  return false;
}

bool DxfParser::ParsePolyline(CDxfEntitySet& set) {
  CDxfPolyline polyline;
  bool complete = false;
  while (groups_.Next()) {
    // The header ends at the first code 0 group. Its own groups 10 and 20 are not read, so they
    // add no vertex.
    if (groups_.Code() == 0) {
      complete = true;
      break;
    }
    if (groups_.Code() == 6) polyline.dashed = IsDashed(groups_.Value());
    // Only the lowest bit means closed: 129 gives true, 128 gives false.
    if (groups_.Code() == 70) polyline.closed = (AtoI(groups_.Value()) & 1) != 0;
  }
  while (complete && groups_.IsKeyword("VERTEX")) complete = ParseVertex(polyline);
  // The SEQEND (or whatever ended the vertices) stays current.
  CloseIfMarked(polyline);
  set.polylines.push_back(std::move(polyline));
  return complete;
}

bool DxfParser::ParseVertex(CDxfPolyline& polyline) {
  DxfVertex vertex;
  while (groups_.Next()) {
    const std::string& v = groups_.Value();
    switch (groups_.Code()) {
      case 0:
        return true;
      case 10:
        vertex.kind = PlainVertex;
        vertex.x = Number(v);
        break;
      case 20:
        vertex.y = Number(v);
        // Group 20 completes the vertex, so x must come before y; a VERTEX without group 20 adds
        // no vertex.
        polyline.vertices.push_back(vertex);
        break;
      case 42:
        ApplyBulge(vertex, Number(v), polyline);
        break;
      default:
        break;
    }
  }
  return false;
}

bool DxfParser::ParseLwPolyline(CDxfEntitySet& set) {
  CDxfPolyline polyline;
  // One vertex serves the whole polyline, so group 10 has to reset the kind that a bulge left
  // behind. Groups 10=0, 20=0, 42=1, 10=5, 20=0 give a bulge vertex at (0, 0) and a plain one at
  // (5, 0).
  DxfVertex vertex;
  bool complete = false;
  while (!complete && groups_.Next()) {
    const std::string& v = groups_.Value();
    switch (groups_.Code()) {
      case 0:
        complete = true;
        break;
      case 6:
        polyline.dashed = IsDashed(v);
        break;
      case 70:
        polyline.closed = (AtoI(v) & 1) != 0;
        break;
      case 10:
        vertex.kind = PlainVertex;
        vertex.x = Number(v);
        break;
      case 20:
        vertex.y = Number(v);
        polyline.vertices.push_back(vertex);
        break;
      case 42:
        ApplyBulge(vertex, Number(v), polyline);
        break;
      default:
        break;
    }
  }
  CloseIfMarked(polyline);
  set.polylines.push_back(std::move(polyline));
  return complete;
}

bool DxfParser::ParseSpline(CDxfEntitySet& set) {
  CDxfPolyline polyline;
  DxfVertex vertex;
  bool complete = false;
  while (!complete && groups_.Next()) {
    const std::string& v = groups_.Value();
    switch (groups_.Code()) {
      case 0:
        complete = true;
        break;
      case 6:
        polyline.dashed = IsDashed(v);
        break;
      case 10:
        vertex.x = Number(v);
        break;
      case 20:
        vertex.y = Number(v);
        polyline.vertices.push_back(vertex);
        break;
      default:
        break;
    }
  }
  // Up to here the vertices are the control points. The sampled curve takes their place, so the
  // record looks like that of any other polyline.
  polyline.vertices = SampleQuadraticSpline(polyline.vertices);
  set.polylines.push_back(std::move(polyline));
  return complete;
}

bool DxfParser::ParseHatch(CDxfEntitySet& set) {
  CDxfPolyline polyline;
  DxfVertex vertex;
  // Coordinates count only while this is set. Groups 10=0, 20=0, 30=0, 10=4, 20=3, 97=0, 10=9,
  // 20=9 keep only (4, 3): the first pair comes before group 30 switches collecting on, the last
  // after 97 switches it off.
  bool collecting = false;
  bool complete = false;
  while (!complete && groups_.Next()) {
    const std::string& v = groups_.Value();
    switch (groups_.Code()) {
      case 0:
        complete = true;
        break;
      case 6:
        polyline.dashed = IsDashed(v);
        break;
      case 30:
      case 40:
        collecting = true;
        break;
      case 75:
      case 76:
      case 97:
      case 98:
        collecting = false;
        break;
      case 10:
        vertex.x = Number(v);
        break;
      case 20:
        vertex.y = Number(v);
        if (collecting) polyline.vertices.push_back(vertex);
        break;
      default:
        break;
    }
  }
  set.polylines.push_back(std::move(polyline));
  return complete;
}

bool DxfParser::ParseEllipse(CDxfEntitySet& set) {
  DxfEllipse ellipse;
  while (groups_.Next()) {
    const std::string& v = groups_.Value();
    switch (groups_.Code()) {
      case 0: {
        // Without a major axis there is no ellipse to draw, not even a small one.
        if (ellipse.majorX == 0.0f && ellipse.majorY == 0.0f) return true;
        CDxfPolyline polyline;
        // Flattening waits for code 0 because the centre, axis, ratio and parameters may come in
        // any order.
        FlattenEllipse(ellipse, polyline.vertices);
        set.polylines.push_back(std::move(polyline));
        return true;
      }
      case 10:
        ellipse.cx = Number(v);
        break;
      case 20:
        ellipse.cy = Number(v);
        break;
      case 11:
        ellipse.majorX = Number(v);
        break;
      case 21:
        ellipse.majorY = Number(v);
        break;
      case 40:
        ellipse.ratio = Number(v);
        break;
      case 41:
        ellipse.start = Number(v);
        break;
      case 42:
        ellipse.end = Number(v);
        break;
      default:
        break;
    }
  }
  return false;
}

}  // namespace kerf::import

// The parse pass of the DXF import: reads the BLOCKS and ENTITIES sections into entity
// sets, one entity parser per entity kind, and notices the units marker text.
#pragma once

#include <vector>

#include "import/dxf_group_reader.h"
#include "import/dxf_records.h"

namespace kerf::import {

class DxfParser {
 public:
  explicit DxfParser(DxfGroupReader& groups) : groups_(groups) {}

  // True when the file ended with "EOF"; false when it ended before it, or inside the
  // blocks section. What was read so far stays in the sets either way.
  bool Run();

  CDxfEntitySet& Drawing() { return drawing_; }
  std::vector<CDxfEntitySet>& Blocks() { return blocks_; }
  // A TEXT or MTEXT reading "UNITS ... ENGLISH" was seen: drawing units are inches.
  bool EnglishUnits() const { return englishUnits_; }

 private:
  // The section whose name group is current; false at the end of the file.
  bool ReadSection();
  bool ReadBlocks();
  bool ReadBlock();
  // From the current group up to the value `end` (ENDSEC, ENDBLK); false at the end of
  // the file.
  bool ReadEntities(CDxfEntitySet& set, std::string_view end);
  // Runs the parser the current group names; false when none does. `ended` is set when the
  // file ended inside the entity.
  bool ParseEntity(CDxfEntitySet& set, bool& ended);

  // Each reads the groups after the entity's name up to the next code 0, which stays
  // current; false when the file ends first.
  bool ParseLine(CDxfEntitySet& set);
  bool ParseArc(CDxfEntitySet& set, bool circle);
  bool ParsePoint(CDxfEntitySet& set);
  bool ParseText(CDxfEntitySet& set, bool mtext);
  bool ParseInsert(CDxfEntitySet& set);
  bool ParsePolyline(CDxfEntitySet& set);
  bool ParseVertex(CDxfPolyline& polyline);
  bool ParseLwPolyline(CDxfEntitySet& set);
  bool ParseSpline(CDxfEntitySet& set);
  bool ParseHatch(CDxfEntitySet& set);
  bool ParseEllipse(CDxfEntitySet& set);

  void NoteText(const std::string& text);

  DxfGroupReader& groups_;
  CDxfEntitySet drawing_;
  std::vector<CDxfEntitySet> blocks_;
  bool englishUnits_ = false;
};

// Closes a polyline marked closed whose ends lie more than 0.1 apart.
void CloseIfMarked(CDxfPolyline& polyline);

}  // namespace kerf::import

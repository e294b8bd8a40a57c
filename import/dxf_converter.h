// The conversion pass of the DXF import: turns the entity records into elements of the
// pattern in a fixed order (arcs, lines, polylines, texts, points, inserts), with every
// insert expanded into one block element.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/element_factory.h"
#include "import/dxf_records.h"
#include "lettering/log_font.h"
#include "model/notifier.h"

namespace kerf::model {
class CArcEle;
class CBlockEle;
class CElement;
}  // namespace kerf::model
namespace kerf::document {
class CPattern;
}

namespace kerf::import {

struct DxfConversionLimits {
  // A block that inserts itself, directly or through others, stops here.
  int maxInsertDepth = 32;
  // Elements that block references may add in all; a few lines of blocks that insert
  // each other twice per level would otherwise ask for billions.
  std::int64_t maxExpandedElements = 2'000'000;
};

class DxfConverter {
 public:
  DxfConverter(document::CPattern& pattern, const std::vector<CDxfEntitySet>& blocks, float scale,
               Notifier& notifier);

  void SetTextFont(const lettering::LogFont& font) { textFont_ = font; }
  void SetTextServices(const lettering::TextServices* services);
  void SetLimits(const DxfConversionLimits& limits) { limits_ = limits; }

  // Appends the elements of `drawing` to the pattern, freeing its polyline vertices as it
  // goes. Throws std::bad_alloc when memory runs out; elements already added stay.
  void Run(CDxfEntitySet& drawing);

 private:
  // Where converted elements go: the pattern, or a block while inside an insert.
  struct Target {
    document::CPattern* pattern = nullptr;
    model::CBlockEle* block = nullptr;
    int depth = 0;  // inserts being expanded around this target
  };

  // `releasable` (the drawing itself, never a block definition) may be emptied on the way.
  void ConvertSet(const CDxfEntitySet& set, const Target& target,
                  CDxfEntitySet* releasable = nullptr);
  void Add(const Target& target, std::unique_ptr<model::CElement> element);
  void ConvertArc(const DxfArc& arc, const Target& target);
  void ConvertLine(const DxfLine& line, const Target& target);
  void ConvertText(const DxfText& text, const Target& target);
  void ConvertPolyline(const CDxfPolyline& polyline, const Target& target);
  void AddRun(std::vector<DxfVertex>& run, bool dashed, const Target& target);
  // The arc of a bulge segment, through the sagitta's end; false when there is none.
  bool BuildBulgeArc(const DxfVertex& from, const DxfVertex& to, model::CArcEle& arc);
  void Expand(const DxfInsert& insert, const Target& target);
  const CDxfEntitySet* FindBlock(const std::string& name) const;
  void LeaveOut() { ++leftOut_; }

  document::CPattern& pattern_;
  const std::vector<CDxfEntitySet>& blocks_;
  std::unordered_map<std::string, std::size_t> blockIndex_;  // lower-case name, first one
  float scale_;
  Notifier& notifier_;
  document::FullElementFactory factory_;
  lettering::LogFont textFont_ = lettering::DefaultTextFont();
  DxfConversionLimits limits_;
  std::int64_t expanded_ = 0;
  std::int64_t leftOut_ = 0;
  bool depthReported_ = false;
  bool budgetReported_ = false;
};

}  // namespace kerf::import

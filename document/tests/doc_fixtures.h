// Small helpers the document tests share: scratch folders, whole-file bytes and
// patterns built from polylines and blocks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "document/cut_doc.h"
#include "document/element_factory.h"
#include "document/pattern.h"
#include "model/archive.h"
#include "model/block_ele.h"
#include "model/element.h"
#include "testing/test_files.h"

namespace kerf::document::testing {

using Bytes = std::vector<std::uint8_t>;

using kerf::testing::MatchesGolden;
using kerf::testing::WriteBytes;

inline std::filesystem::path ScratchDir(const std::string& name) {
  return kerf::testing::ScratchFolder("document/" + name);
}

inline Bytes FileBytes(const std::filesystem::path& path) {
  return kerf::testing::ReadBytes(path);
}

inline std::filesystem::path DataFile(const std::string& name) {
  return kerf::testing::SourcePath("document/tests/data") / name;
}

// A polyline with the next id of `pattern`, not yet added.
inline std::unique_ptr<model::CElement> Polyline(CPattern& pattern,
                                                 std::initializer_list<model::FPoint> points) {
  auto element = pattern.CreateElement(model::TypePoly, -1);
  element->points.assign(points);
  return element;
}

inline model::CElement* AddPolyline(CPattern& pattern,
                                    std::initializer_list<model::FPoint> points) {
  return pattern.AddElement(Polyline(pattern, points));
}

// The bytes a save of the document would write.
inline Bytes DocBytes(const CCutDoc& doc) {
  model::ArchiveWriter archive;
  doc.Serialize(archive);
  return archive.TakeBytes();
}

// The ids of the document's elements, in list order.
inline std::vector<int> Ids(const CCutDoc& doc) {
  std::vector<int> ids;
  for (const auto& element : doc.Pattern().Elements()) ids.push_back(element->id);
  return ids;
}

// Reads a document from bytes; throws model::ArchiveError like a load does.
inline DocumentContent ReadContent(const Bytes& bytes) {
  const FullElementFactory factory;
  model::ArchiveReader archive(bytes, factory);
  DocumentContent content;
  ReadDocument(archive, content);
  return content;
}

}  // namespace kerf::document::testing

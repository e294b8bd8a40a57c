// Small helpers the document tests share: scratch folders, whole-file bytes and
// patterns built from polylines and blocks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "document/cut_doc.h"
#include "document/element_factory.h"
#include "document/pattern.h"
#include "model/archive.h"
#include "model/block_ele.h"
#include "model/element.h"

namespace kerf::document::testing {

using Bytes = std::vector<std::uint8_t>;

inline std::filesystem::path ScratchDir(const std::string& name) {
  const auto dir = std::filesystem::path(KERF_TEST_TMP) / "document" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline Bytes FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path DataFile(const std::string& name) {
  return std::filesystem::path(KERF_SOURCE_DIR) / "document/tests/data" / name;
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

// Reads a document from bytes; throws model::ArchiveError like a load does.
inline DocumentContent ReadContent(const Bytes& bytes) {
  const FullElementFactory factory;
  model::ArchiveReader archive(bytes, factory);
  DocumentContent content;
  ReadDocument(archive, content);
  return content;
}

}  // namespace kerf::document::testing

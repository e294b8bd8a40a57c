// Single-line fonts for two-byte (GB2312) lettering: each glyph is a small pen program
// that CStrokeFont finds through the file's index and decodes into strokes of integer
// font units (y up), which the text layout scales and places.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/geometry_types.h"
#include "model/notifier.h"
#include "model/open_file.h"

namespace kerf::lettering {

// Paths below the program folder; pass them to kerf::DataPath.
inline constexpr std::string_view FangSongFontFile = "/Fonts/hzsfs.fon";
inline constexpr std::string_view KaiFontFile = "/Fonts/hzskt.fon";

struct StrokePoint {
  std::int16_t x = 0;
  std::int16_t y = 0;

  friend bool operator==(StrokePoint, StrokePoint) = default;
};

// Ends one stroke in the decoded points.
inline constexpr StrokePoint StrokeSeparator{-1000, -1000};

class CStrokeFont {
 public:
  explicit CStrokeFont(Notifier& notifier);
  ~CStrokeFont();
  CStrokeFont(const CStrokeFont&) = delete;
  CStrokeFont& operator=(const CStrokeFont&) = delete;

  // Reports a file that cannot be opened ("Faild to open file %s") or whose descriptor
  // is damaged or has height 0, once per call, and then returns false.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }

  // The descriptor's byte h: glyph coordinates run from 0 to about h.
  int Height() const { return height_; }
  const std::string& Name() const { return name_; }

  // Decodes one two-byte character into Points(). A character missing from the index
  // reports "Can not fine text"; a record outside the file is refused with a message.
  bool Decode(std::uint8_t lead, std::uint8_t trail);

  // Strokes of the last decoded character, each ended by StrokeSeparator.
  const std::vector<StrokePoint>& Points() const { return points_; }

  // The same strokes as polylines in font units; strokes of fewer than two points are
  // left out because they draw nothing.
  std::vector<model::CPointArray> Strokes() const;

 private:
  struct IndexEntry {
    std::int16_t length = 0;
    std::uint32_t offset = 0;
  };

  bool ReadAt(std::uint64_t offset, void* data, std::size_t size, std::size_t* got);
  bool ReadDescriptor();
  void ReadIndex(std::uint32_t descriptorOffset);
  bool FindRecord(std::uint8_t lead, std::uint8_t trail);
  void RunCode();
  void MoveBy(int dx, int dy);
  void Fail(std::string_view what);

  Notifier& notifier_;
  FileHandle file_;
  std::string path_;
  std::uint64_t fileSize_ = 0;
  std::unordered_map<std::uint16_t, IndexEntry> index_;
  std::vector<std::uint8_t> record_;
  std::uint32_t codeStart_ = 0;
  int height_ = 0;
  bool twoByteSubshapes_ = false;
  std::string name_;
  bool penDown_ = false;
  std::int16_t x_ = 0;
  std::int16_t y_ = 0;
  std::vector<StrokePoint> points_;
};

}  // namespace kerf::lettering

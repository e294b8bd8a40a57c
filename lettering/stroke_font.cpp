// Reading and decoding of the stroke-font files. Every read is checked against the
// file's size, so a damaged font costs a message and a missing glyph, never a read
// outside the file.
#include "lettering/stroke_font.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kerf::lettering {

namespace {

constexpr std::uint64_t DescriptorOffsetAt = 39;
constexpr std::uint64_t IndexStart = 43;
constexpr std::size_t IndexEntrySize = 8;
constexpr std::size_t DescriptorSize = 256;

std::uint32_t ReadU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

// The steps of the sixteen vector directions, in units of L (2 = L, 1 = L/2).
struct Step {
  int dx;
  int dy;
};
constexpr std::array<Step, 16> VectorSteps{{{2, 0},
                                            {2, 1},
                                            {2, 2},
                                            {1, 2},
                                            {0, 2},
                                            {-1, 2},
                                            {-2, 2},
                                            {-2, 1},
                                            {-2, 0},
                                            {-2, -1},
                                            {-2, -2},
                                            {-1, -2},
                                            {0, -2},
                                            {1, -2},
                                            {2, -2},
                                            {2, -1}}};

int StepLength(int unit, int length) {
  const int half = length / 2;
  switch (unit) {
    case 2:
      return length;
    case 1:
      return half;
    case -1:
      return -half;
    case -2:
      return -length;
    default:
      return 0;
  }
}

}  // namespace

CStrokeFont::CStrokeFont(Notifier& notifier) : notifier_(notifier) {}

CStrokeFont::~CStrokeFont() = default;

bool CStrokeFont::Open(const std::string& path) {
  file_.reset();
  index_.clear();
  name_.clear();
  height_ = 0;
  codeStart_ = 0;
  twoByteSubshapes_ = false;
  path_ = path;

  file_ = OpenForReading(path, notifier_, {.reportMissing = false});
  if (!file_) return false;
  if (std::fseek(file_.get(), 0, SEEK_END) != 0) {
    Fail("Damaged stroke font file ");
    return false;
  }
  const long size = std::ftell(file_.get());
  if (size < 0) {
    Fail("Damaged stroke font file ");
    return false;
  }
  fileSize_ = std::uint64_t(size);
  if (!ReadDescriptor()) {
    Fail("Damaged stroke font file ");
    return false;
  }
  return true;
}

void CStrokeFont::Fail(std::string_view what) {
  notifier_.Warning(std::string(what) + path_);
  file_.reset();
  index_.clear();
}

bool CStrokeFont::ReadAt(std::uint64_t offset, void* data, std::size_t size, std::size_t* got) {
  *got = 0;
  if (offset >= fileSize_) return size == 0;
  const std::size_t available = std::size_t(std::min<std::uint64_t>(size, fileSize_ - offset));
  if (std::fseek(file_.get(), long(offset), SEEK_SET) != 0) return false;
  *got = std::fread(data, 1, available, file_.get());
  return *got == size;
}

// The descriptor may be the last thing in the file, so fewer than 256 bytes after its
// offset are acceptable as long as the name, its terminator and the height are there.
bool CStrokeFont::ReadDescriptor() {
  std::uint8_t offsetBytes[4];
  std::size_t got = 0;
  if (!ReadAt(DescriptorOffsetAt, offsetBytes, sizeof offsetBytes, &got)) return false;
  const std::uint32_t descriptorOffset = ReadU32(offsetBytes);

  std::array<std::uint8_t, DescriptorSize> descriptor{};
  ReadAt(descriptorOffset, descriptor.data(), descriptor.size(), &got);
  const auto end = descriptor.begin() + std::ptrdiff_t(got);
  const auto terminator = std::find(descriptor.begin(), end, std::uint8_t(0));
  if (terminator == end || terminator + 1 == end) return false;
  name_.assign(descriptor.begin(), terminator);
  height_ = *(terminator + 1);
  // The layout divides by the height.
  if (height_ == 0) return false;

  if (name_ == "HZDFS") {
    codeStart_ = 3;
  } else if (name_ == "HZDCFS") {
    codeStart_ = 3;
    twoByteSubshapes_ = true;
  }
  ReadIndex(descriptorOffset);
  return true;
}

// The format does not count its index entries. The index ends at the end of the file,
// at the descriptor when that follows it, or at the first glyph record, whichever comes
// first; only the first entry of a character counts, as in a front-to-back search.
void CStrokeFont::ReadIndex(std::uint32_t descriptorOffset) {
  std::uint64_t end = fileSize_;
  if (descriptorOffset >= IndexStart) end = std::min<std::uint64_t>(end, descriptorOffset);

  std::vector<std::uint8_t> chunk(IndexEntrySize * 4096);
  std::uint64_t position = IndexStart;
  while (position + IndexEntrySize <= end) {
    const std::uint64_t wanted =
        std::min<std::uint64_t>(chunk.size(), (end - position) / IndexEntrySize * IndexEntrySize);
    std::size_t got = 0;
    ReadAt(position, chunk.data(), std::size_t(wanted), &got);
    if (got < IndexEntrySize) return;
    for (std::size_t at = 0; at + IndexEntrySize <= got; at += IndexEntrySize) {
      if (position + IndexEntrySize > end) return;
      const std::uint8_t* entry = chunk.data() + at;
      const auto code = std::uint16_t(entry[1] << 8 | entry[0]);
      const auto length = std::int16_t(std::uint16_t(entry[3] << 8 | entry[2]));
      const std::uint32_t offset = ReadU32(entry + 4);
      index_.try_emplace(code, IndexEntry{length, offset});
      position += IndexEntrySize;
      if (length > 0 && offset >= IndexStart) end = std::min<std::uint64_t>(end, offset);
    }
  }
}

bool CStrokeFont::FindRecord(std::uint8_t lead, std::uint8_t trail) {
  record_.clear();
  const auto found = index_.find(std::uint16_t(lead << 8 | trail));
  if (found == index_.end()) {
    notifier_.Warning("Can not fine text");
    return false;
  }
  const IndexEntry entry = found->second;
  if (entry.length < 0 || std::uint64_t(entry.offset) + std::uint64_t(entry.length) > fileSize_) {
    notifier_.Warning("Damaged glyph in stroke font file " + path_);
    return false;
  }
  record_.resize(std::size_t(entry.length));
  std::size_t got = 0;
  if (!ReadAt(entry.offset, record_.data(), record_.size(), &got)) {
    notifier_.Warning("Damaged glyph in stroke font file " + path_);
    record_.clear();
    return false;
  }
  return true;
}

bool CStrokeFont::Decode(std::uint8_t lead, std::uint8_t trail) {
  x_ = 0;
  y_ = 0;
  points_.clear();
  if (!file_) return false;
  if (!FindRecord(lead, trail)) return false;
  RunCode();
  points_.push_back(StrokeSeparator);
  return true;
}

void CStrokeFont::MoveBy(int dx, int dy) {
  // Positions wrap as 16-bit numbers, as the format's readers always did.
  x_ = std::int16_t(std::uint16_t(x_ + dx));
  y_ = std::int16_t(std::uint16_t(y_ + dy));
  if (!penDown_) points_.push_back(StrokeSeparator);
  points_.push_back({x_, y_});
}

// Operands that run past the end of the record read as 0, so a truncated move stays
// inside the record and a 0x09 run without its (0, 0) ends there.
void CStrokeFont::RunCode() {
  const std::size_t size = record_.size();
  auto byteAt = [&](std::size_t i) -> std::uint8_t { return i < size ? record_[i] : 0; };
  auto signedAt = [&](std::size_t i) { return int(std::int8_t(byteAt(i))); };

  for (std::size_t i = codeStart_; i < size;) {
    const std::uint8_t code = record_[i++];
    if (code >= 0x10) {
      const int length = code >> 4;
      const Step step = VectorSteps[code & 0x0F];
      MoveBy(StepLength(step.dx, length), StepLength(step.dy, length));
      continue;
    }
    switch (code) {
      case 0x01:
        penDown_ = true;
        break;
      case 0x02:
        penDown_ = false;
        break;
      case 0x07:
        if (twoByteSubshapes_) ++i;
        break;
      case 0x08:
        MoveBy(signedAt(i), signedAt(i + 1));
        i += 2;
        break;
      case 0x09:
        while (i < size) {
          const int dx = signedAt(i);
          const int dy = signedAt(i + 1);
          i += 2;
          if (dx == 0 && dy == 0) break;
          MoveBy(dx, dy);
        }
        break;
      case 0x0E:
        i += 3;
        break;
      default:
        break;
    }
  }
}

std::vector<model::CPointArray> CStrokeFont::Strokes() const {
  std::vector<model::CPointArray> strokes;
  model::CPointArray current;
  for (const StrokePoint point : points_) {
    if (point == StrokeSeparator) {
      if (current.size() >= 2) strokes.push_back(std::move(current));
      current.clear();
      continue;
    }
    current.push_back({float(point.x), float(point.y)});
  }
  if (current.size() >= 2) strokes.push_back(std::move(current));
  return strokes;
}

}  // namespace kerf::lettering

// Little-endian field reading and writing for the fixed-layout settings records and
// plotter definitions. The reader knows how many bytes were really there, so each record
// can apply its own rule for a short file instead of failing somewhere in the middle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kerf {
class Notifier;
}

namespace kerf::model {

// Reads fields in order. A field is taken whole or not at all: when too few bytes remain
// the read returns false, leaves its target unchanged and marks the record short.
class RecordReader {
 public:
  explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Read(std::uint8_t& value);
  bool Read(std::uint16_t& value);
  bool Read(std::int16_t& value);
  bool Read(std::uint32_t& value);
  bool Read(std::int32_t& value);
  bool Read(float& value);
  // Exactly out.size() bytes, or nothing.
  bool ReadBytes(std::span<std::uint8_t> out);
  bool ReadBytes(std::span<char> out);
  // Byte string in the archive's length-prefixed form (one length byte below 255, else
  // 0xFF and a uint16, else 0xFF, 0xFFFF and a uint32). A length that runs past the end
  // fails before anything is allocated.
  bool ReadString(std::string& value);
  // `size` raw bytes as a string, or nothing.
  bool ReadChars(std::string& value, std::size_t size);

  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return bytes_.size() - offset_; }
  std::size_t Size() const { return bytes_.size(); }
  // True once any read found too few bytes.
  bool Short() const { return short_; }

 private:
  bool Take(std::size_t size, const std::uint8_t*& start);

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  bool short_ = false;
};

class RecordWriter {
 public:
  void Write(std::uint8_t value);
  void Write(std::uint16_t value);
  void Write(std::int16_t value);
  void Write(std::uint32_t value);
  void Write(std::int32_t value);
  void Write(float value);
  void WriteBytes(std::span<const std::uint8_t> bytes);
  void WriteBytes(std::span<const char> bytes);
  // The archive's length-prefixed form; see RecordReader::ReadString.
  void WriteString(std::string_view value);
  // The text, a terminating NUL and zeros up to `size` bytes; a longer text is cut so
  // that the terminator always fits.
  void WriteFixedString(std::string_view value, std::size_t size);

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }
  // Empties the record, keeping its storage for what is written next.
  void Clear() { bytes_.clear(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The text of a fixed NUL-terminated field: the bytes before the first NUL (all of them
// when the field holds none).
std::string FixedFieldText(std::span<const char> field);

// Copies `text` into a fixed field, NUL-terminated and zero-filled. False, field
// unchanged, when the text and its terminator do not fit.
bool SetFixedFieldText(std::span<char> field, std::string_view text);

// The settings file's bytes, or nullopt when it is missing or cannot be read. Records are
// small; nothing past `limit` bytes is read, so a huge or endless file costs no more.
std::optional<std::vector<std::uint8_t>> ReadRecordFile(const std::string& path,
                                                        std::size_t limit = 1 << 16);

// Replaces a settings file safely (written beside it, then renamed over it). Its folder is
// created when missing: settings live in the user's own folder, which exists only once
// something has been saved. A file whose permission bits forbid writing is refused, as it
// would be for an ordinary user, so that a read-only settings file stays as it is even when
// the program runs as root.
bool SaveRecordFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The one warning for a stored record that is shorter or otherwise other than its layout:
// names the file and what the program does instead ("the missing settings keep their
// defaults").
void ReportDamagedRecord(Notifier& notifier, std::string_view path, std::string_view consequence);

// The file name after the last '/', for messages.
std::string_view FileNameOf(std::string_view path);

}  // namespace kerf::model

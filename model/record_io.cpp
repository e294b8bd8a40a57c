// Little-endian settings-record fields; see record_io.h.
#include "model/record_io.h"

#include "model/file_io.h"
#include "model/notifier.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kerf::model {

namespace {

// Turns settings fields into little-endian bytes and back, and moves whole records between memory
// and disk. Every read passes through Take, which checks the length and advances the offset;
// signed and float values go through the unsigned type of the same width. Writes append to one
// growing vector, so fields must be read in the order they were written. Files are loaded up to a
// limit and saved through WriteFileAtomically.
template <typename Unsigned>
Unsigned LoadLittle(const std::uint8_t* p) {
  Unsigned value = 0;
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    // The lowest byte comes first: 0x34 0x12 gives 0x1234. Widening to Unsigned before the shift
    // keeps the top byte of a 32-bit value out of an int's sign bit.
    value |= static_cast<Unsigned>(static_cast<Unsigned>(p[i]) << (8 * i));
  }
  return value;
}

template <typename Unsigned>
void StoreLittle(std::vector<std::uint8_t>& out, Unsigned value) {
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

}  // namespace

bool RecordReader::Take(std::size_t size, const std::uint8_t*& start) {
  // Compared with what remains, not as offset_ + size, which could wrap for a huge length. offset_
  // thus never passes the end and Remaining() cannot underflow.
  if (Remaining() < size) {
    short_ = true;
    return false;
  }
  start = bytes_.data() + offset_;
  offset_ += size;
  return true;
}

bool RecordReader::Read(std::uint8_t& value) {
  const std::uint8_t* p = nullptr;
  if (!Take(1, p)) return false;
  value = *p;
  return true;
}

bool RecordReader::Read(std::uint16_t& value) {
  const std::uint8_t* p = nullptr;
  if (!Take(2, p)) return false;
  value = LoadLittle<std::uint16_t>(p);
  return true;
}

bool RecordReader::Read(std::int16_t& value) {
  std::uint16_t raw = 0;
  if (!Read(raw)) return false;
  value = static_cast<std::int16_t>(raw);
  return true;
}

bool RecordReader::Read(std::uint32_t& value) {
  const std::uint8_t* p = nullptr;
  if (!Take(4, p)) return false;
  value = LoadLittle<std::uint32_t>(p);
  return true;
}

bool RecordReader::Read(std::int32_t& value) {
  std::uint32_t raw = 0;
  if (!Read(raw)) return false;
  value = static_cast<std::int32_t>(raw);
  return true;
}

bool RecordReader::Read(float& value) {
  std::uint32_t raw = 0;
  if (!Read(raw)) return false;
  // Reinterprets the bits instead of converting the number: 0x3F800000 becomes 1.0.
  value = std::bit_cast<float>(raw);
  return true;
}

bool RecordReader::ReadBytes(std::span<std::uint8_t> out) {
  const std::uint8_t* p = nullptr;
  if (!Take(out.size(), p)) return false;
  std::copy_n(p, out.size(), out.begin());
  return true;
}

bool RecordReader::ReadBytes(std::span<char> out) {
  const std::uint8_t* p = nullptr;
  if (!Take(out.size(), p)) return false;
  std::memcpy(out.data(), p, out.size());
  return true;
}

bool RecordReader::ReadChars(std::string& value, std::size_t size) {
  const std::uint8_t* p = nullptr;
  if (!Take(size, p)) return false;
  value.assign(reinterpret_cast<const char*>(p), size);
  return true;
}

bool RecordReader::ReadString(std::string& value) {
  // Kept so that a failure after the length was read can still put the offset back to the first
  // length byte.
  const std::size_t start = offset_;
  std::uint8_t shortLength = 0;
  std::uint32_t length = 0;
  bool ok = Read(shortLength);
  if (ok && shortLength < 0xFF) {
    length = shortLength;
  } else if (ok) {
    std::uint16_t midLength = 0;
    ok = Read(midLength);
    if (ok && midLength < 0xFFFF) {
      length = midLength;
    } else if (ok) {
      ok = Read(length);
    }
  }
  // ReadChars checks the length before it assigns, so value is unchanged on failure. The bytes 05
  // 41 42 ask for five characters with two left, and fail.
  if (ok && ReadChars(value, length)) return true;
  offset_ = start;
  short_ = true;
  return false;
}

void RecordWriter::Write(std::uint8_t value) {
  bytes_.push_back(value);
}
void RecordWriter::Write(std::uint16_t value) {
  StoreLittle(bytes_, value);
}
void RecordWriter::Write(std::int16_t value) {
  Write(static_cast<std::uint16_t>(value));
}
void RecordWriter::Write(std::uint32_t value) {
  StoreLittle(bytes_, value);
}
void RecordWriter::Write(std::int32_t value) {
  Write(static_cast<std::uint32_t>(value));
}
void RecordWriter::Write(float value) {
  Write(std::bit_cast<std::uint32_t>(value));
}

void RecordWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void RecordWriter::WriteBytes(std::span<const char> bytes) {
  for (char c : bytes) bytes_.push_back(static_cast<std::uint8_t>(c));
}

void RecordWriter::WriteString(std::string_view value) {
  const std::size_t length = value.size();
  if (length < 0xFF) {
    Write(static_cast<std::uint8_t>(length));
  } else if (length < 0xFFFE) {
    Write(std::uint8_t{0xFF});
    Write(static_cast<std::uint16_t>(length));
  } else {
    // A length of 65534 also takes this form, though it would fit in 16 bits; ReadString accepts
    // it either way.
    Write(std::uint8_t{0xFF});
    Write(std::uint16_t{0xFFFF});
    Write(static_cast<std::uint32_t>(length));
  }
  WriteBytes(std::span<const char>(value.data(), value.size()));
}

void RecordWriter::WriteFixedString(std::string_view value, std::size_t size) {
  if (size == 0) return;
  // Leaves room for at least one zero: with size 8, "abc" gives three bytes and five zeros, a
  // ten-byte text seven bytes and one zero.
  const std::size_t used = std::min(value.size(), size - 1);
  WriteBytes(std::span<const char>(value.data(), used));
  bytes_.insert(bytes_.end(), size - used, 0);
}

std::string FixedFieldText(std::span<const char> field) {
  const auto end = std::find(field.begin(), field.end(), '\0');
  return std::string(field.begin(), end);
}

bool SetFixedFieldText(std::span<char> field, std::string_view text) {
  // An embedded NUL is refused because FixedFieldText would stop there and return a shorter text.
  if (text.size() >= field.size() || text.find('\0') != std::string_view::npos) return false;
  std::fill(field.begin(), field.end(), '\0');
  std::copy(text.begin(), text.end(), field.begin());
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadRecordFile(const std::string& path,
                                                        std::size_t limit) {
  std::error_code error;
  // A folder can be opened like a file on Linux, so it is turned away before the stream is made.
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  char chunk[4096];
  while (bytes.size() < limit && file) {
    const std::size_t want = std::min(sizeof chunk, limit - bytes.size());
    file.read(chunk, static_cast<std::streamsize>(want));
    // A short last chunk puts the stream in its fail state, which ends the loop, but its bytes
    // still count; gcount tells how many were read.
    bytes.insert(bytes.end(), chunk, chunk + file.gcount());
  }
  // Reaching the end sets only eof and fail, so bad means a real read error. An empty file gives
  // an empty vector, not nullopt.
  if (file.bad()) return std::nullopt;
  return bytes;
}

bool SaveRecordFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  // UserPath gives an empty path when no home is found, and saving then fails here.
  if (path.empty() || IsReadOnlyFile(path)) return false;
  // A folder that cannot be made shows as the write's failure below.
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  return WriteFileAtomically(path, bytes);
}

void ReportDamagedRecord(Notifier& notifier, std::string_view path, std::string_view consequence) {
  notifier.Warning("The settings file " + std::string(FileNameOf(path)) + " is damaged; " +
                   std::string(consequence) + ".");
}

std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // The result is a view into path and lives no longer than that text.
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace kerf::model

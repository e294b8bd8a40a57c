// The object archive: little-endian fields, counts, strings and tagged objects; see
// archive.h. The reader trusts nothing it reads: every length is checked against the bytes
// really present before anything is allocated, and nesting and copying are bounded.
#include "model/archive.h"

#include <bit>
#include <cstring>

#include "model/block_ele.h"
#include "model/element.h"
#include "model/record_io.h"

namespace kerf::model {

namespace {

// Writes trees of elements as tags, class names and fields, and rebuilds them by reading in the
// same order. The list functions handle a count followed by objects; the object functions handle
// one tag and then leave the fields to the element's own Serialize, which can call back here for
// nested objects. Classes and objects share one running number sequence, so a reference resolves
// correctly only while writer and reader count in step. The reader reports damage by throwing
// ArchiveError.
constexpr std::uint16_t NullTag = 0x0000;
constexpr std::uint16_t NewClassTag = 0xFFFF;
constexpr std::uint16_t LongTag = 0x7FFF;
constexpr std::uint16_t ClassTagFlag = 0x8000;
constexpr std::uint32_t LongClassFlag = 0x80000000u;
constexpr std::uint16_t Schema = 0;

// Elements plus points of an element tree, and how deep it nests.
struct TreeSize {
  std::size_t weight = 0;
  int depth = 0;
};

// Recurses through blocks, adding up weights and taking the deepest member plus one. A block
// without points that holds a three-point and a four-point element weighs 1 + 4 + 5 = 10 and has
// depth 2.
TreeSize Measure(const CElement& element) {
  TreeSize size{1 + element.points.size(), 1};
  if (const auto* block = dynamic_cast<const CBlockEle*>(&element)) {
    for (const auto& member : block->Members()) {
      const TreeSize inner = Measure(*member);
      size.weight += inner.weight;
      if (inner.depth + 1 > size.depth) size.depth = inner.depth + 1;
    }
  }
  return size;
}

}  // namespace

// ---- writer ----

// The fields themselves are the settings records' little-endian fields; the archive
// adds counts and tagged objects on top of them.

void ArchiveWriter::WriteU8(std::uint8_t value) {
  fields_.Write(value);
}
void ArchiveWriter::WriteU16(std::uint16_t value) {
  fields_.Write(value);
}
void ArchiveWriter::WriteI16(std::int16_t value) {
  fields_.Write(value);
}
void ArchiveWriter::WriteU32(std::uint32_t value) {
  fields_.Write(value);
}
void ArchiveWriter::WriteI32(std::int32_t value) {
  fields_.Write(value);
}
void ArchiveWriter::WriteFloat(float value) {
  fields_.Write(value);
}
void ArchiveWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  fields_.WriteBytes(bytes);
}

void ArchiveWriter::WriteBytes(const void* data, std::size_t size) {
  WriteBytes(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data), size));
}

// 0xFFFF announces the long form, so 65534 takes two bytes while 65535 already takes six.
void ArchiveWriter::WriteCount(std::uint32_t count) {
  if (count < 0xFFFF) {
    WriteU16(static_cast<std::uint16_t>(count));
    return;
  }
  WriteU16(0xFFFF);
  WriteU32(count);
}

void ArchiveWriter::WriteString(std::string_view bytes) {
  fields_.WriteString(bytes);
}

void ArchiveWriter::WriteObject(const CElement* element) {
  if (element == nullptr) {
    WriteU16(NullTag);
    return;
  }
  const std::string_view name = element->ClassName();
  std::size_t known = 0;
  while (known < classNames_.size() && classNames_[known] != name) ++known;
  // The first object of a class carries the class name, and the class uses up a number before the
  // object does. If the class gets 1, its first object gets 2, and a second object of that class
  // is tagged 0x8001 and numbered 3.
  if (known == classNames_.size()) {
    WriteU16(NewClassTag);
    WriteU16(Schema);
    WriteU16(static_cast<std::uint16_t>(name.size()));
    WriteBytes(name.data(), name.size());
    classNames_.emplace_back(name);
    classIndices_.push_back(nextIndex_++);
  } else if (const std::uint32_t index = classIndices_[known]; index < LongTag) {
    // The index must stay below 0x7FFF here, because 0x8000 + 0x7FFF would be 0xFFFF, the
    // new-class tag.
    WriteU16(static_cast<std::uint16_t>(ClassTagFlag + index));
  } else {
    WriteU16(LongTag);
    WriteU32(LongClassFlag + index);
  }
  ++nextIndex_;  // the object's own index; nothing refers back to it in our files
  element->Serialize(*this);
  if (sink_ && fields_.Bytes().size() >= ChunkSize) Flush();
}

// Without a sink the bytes simply stay in the buffer. With one, the buffer is emptied even after a
// failure, so it does not keep growing, and the failure sticks: later calls skip the sink and
// return false.
bool ArchiveWriter::Flush() {
  if (sink_ && !sinkFailed_ && !fields_.Bytes().empty()) sinkFailed_ = !sink_(fields_.Bytes());
  if (sink_) fields_.Clear();
  return !sinkFailed_;
}

void ArchiveWriter::WriteList(std::span<const std::unique_ptr<CElement>> elements) {
  WriteCount(static_cast<std::uint32_t>(elements.size()));
  for (const auto& element : elements) WriteObject(element.get());
}

// ---- reader ----

ArchiveReader::ArchiveReader(std::span<const std::uint8_t> bytes, const ElementFactory& factory)
    : bytes_(bytes), factory_(factory), copyBudget_(16 * bytes.size() + 4096) {}

void ArchiveReader::Fail(std::string_view what) const {
  throw ArchiveError(std::string(what) + " (at byte " + std::to_string(offset_) + ")");
}

// Comparing with what remains, instead of adding size to the offset, cannot overflow for a huge
// size.
void ArchiveReader::Need(std::size_t size) const {
  if (Remaining() < size) Fail("The file ends too early");
}

std::uint8_t ArchiveReader::ReadU8() {
  Need(1);
  return bytes_[offset_++];
}

std::uint16_t ArchiveReader::ReadU16() {
  Need(2);
  const auto value = static_cast<std::uint16_t>(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
  offset_ += 2;
  return value;
}

std::int16_t ArchiveReader::ReadI16() {
  return static_cast<std::int16_t>(ReadU16());
}

std::uint32_t ArchiveReader::ReadU32() {
  Need(4);
  std::uint32_t value = 0;
  // Starts at the highest byte, so 78 56 34 12 in the file gives 0x12345678 on any machine.
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes_[offset_ + static_cast<std::size_t>(i)];
  offset_ += 4;
  return value;
}

std::int32_t ArchiveReader::ReadI32() {
  return static_cast<std::int32_t>(ReadU32());
}

float ArchiveReader::ReadFloat() {
  return std::bit_cast<float>(ReadU32());
}

void ArchiveReader::ReadBytes(void* out, std::size_t size) {
  Need(size);
  if (size > 0) std::memcpy(out, bytes_.data() + offset_, size);
  offset_ += size;
}

std::uint32_t ArchiveReader::ReadCount() {
  const std::uint16_t shortCount = ReadU16();
  return shortCount != 0xFFFF ? shortCount : ReadU32();
}

std::string ArchiveReader::ReadString() {
  // A temporary reader takes the string from the remaining bytes. The offset moves only on
  // success, so the error names the byte where the string starts.
  RecordReader field(bytes_.subspan(offset_));
  std::string text;
  if (!field.ReadString(text)) Fail("The file ends too early");
  offset_ += field.Offset();
  return text;
}

std::unique_ptr<CElement> ArchiveReader::ReadObject() {
  // The destructor lowers the depth on every way out, including the exceptions thrown by Fail.
  struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
  } guard(depth_);
  if (depth_ > MaxArchiveDepth) Fail("Objects are nested too deeply");

  // The tag decides what follows: 0x8003 is a new object of class number 3, 0x0005 a copy of
  // object number 5. After 0x7FFF a 32-bit value makes the same choice with its top bit.
  const std::uint16_t tag = ReadU16();
  if (tag == NullTag) return nullptr;
  if (tag == NewClassTag) {
    const std::uint16_t schema = ReadU16();
    if (schema != Schema) Fail("Unsupported schema " + std::to_string(schema));
    const std::uint16_t nameLength = ReadU16();
    if (nameLength == 0) Fail("Unknown class \"\"");
    Need(nameLength);
    std::string name(reinterpret_cast<const char*>(bytes_.data() + offset_), nameLength);
    offset_ += nameLength;
    classNames_.push_back(std::move(name));
    // An entry is either a class (null object, slot into classNames_) or an object (slot -1).
    // Numbers start at 1, so the new size is this class's number.
    indices_.push_back({nullptr, static_cast<std::int32_t>(classNames_.size() - 1)});
    return ReadNewObject(static_cast<std::uint32_t>(indices_.size()));
  }
  if (tag == LongTag) {
    const std::uint32_t value = ReadU32();
    if (value & LongClassFlag) return ReadNewObject(value & ~LongClassFlag);
    return CopyOfObject(value);
  }
  if (tag & ClassTagFlag) return ReadNewObject(tag & ~ClassTagFlag);
  return CopyOfObject(tag);
}

std::unique_ptr<CElement> ArchiveReader::ReadNewObject(std::uint32_t classIndex) {
  if (classIndex == 0 || classIndex > indices_.size() || indices_[classIndex - 1].classSlot < 0) {
    Fail("Reference to class " + std::to_string(classIndex) + ", which was not read before");
  }
  // Nested reads can append to classNames_, so this reference must not be used after Serialize
  // below.
  const std::string& name =
      classNames_[static_cast<std::size_t>(indices_[classIndex - 1].classSlot)];
  std::unique_ptr<CElement> element = factory_.CreateByName(name);
  if (!element) Fail("Unknown class \"" + name + "\"");
  // Registered before its fields are read, because the writer also numbers an object ahead of
  // anything nested in it.
  indices_.push_back({element.get(), -1});
  element->Serialize(*this);
  return element;
}

std::unique_ptr<CElement> ArchiveReader::CopyOfObject(std::uint32_t objectIndex) {
  if (objectIndex == 0 || objectIndex > indices_.size() ||
      indices_[objectIndex - 1].object == nullptr) {
    Fail("Reference to object " + std::to_string(objectIndex) + ", which was not read before");
  }
  const CElement& original = *indices_[objectIndex - 1].object;
  const TreeSize size = Measure(original);
  // depth_ already counts the object being read, hence the minus one: at depth 3, a block of plain
  // elements (depth 2) reaches 4.
  if (depth_ - 1 + size.depth > MaxArchiveDepth) Fail("Objects are nested too deeply");
  // A reference takes only a few bytes but can duplicate a whole block, so the total copied weight
  // is held to a budget that grows with the input size.
  if (size.weight > copyBudget_) Fail("Too many references to earlier objects");
  copyBudget_ -= size.weight;
  std::unique_ptr<CElement> copy = factory_.CreateByName(original.ClassName());
  if (!copy) Fail(std::string("Unknown class \"") + original.ClassName() + "\"");
  copy->CopyFrom(original);
  return copy;
}

// Null objects use up the count but are dropped, so the result can be shorter than the count.
std::vector<std::unique_ptr<CElement>> ArchiveReader::ReadList() {
  const std::uint32_t count = ReadCount();
  std::vector<std::unique_ptr<CElement>> elements;
  // No reserve from the count: a damaged count must not allocate; each object takes at
  // least two bytes, so the loop ends with the input.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::unique_ptr<CElement> element = ReadObject();
    if (element) elements.push_back(std::move(element));
  }
  return elements;
}

}  // namespace kerf::model

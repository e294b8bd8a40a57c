// The object archive that ".vlw" documents, blocks and the clipboard are written in:
// little-endian fields, counts with a long form, length-prefixed byte strings and
// tagged objects that name their class once and refer back to it by index.
//
// A damaged or short input throws ArchiveError; the document boundary catches it
// and turns it into one message, so nothing half-read reaches an open document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/record_io.h"

namespace kerf::model {

class CElement;
class ImageDecoder;

class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Creates elements by archived class name and by type code. Lettering adds the
// text element, so the full factory is assembled above the model (document/).
class ElementFactory {
 public:
  virtual ~ElementFactory() = default;
  // nullptr when the name is not an element class this program knows.
  virtual std::unique_ptr<CElement> CreateByName(std::string_view className) const = 0;
  // A bare element of type 3 ... 12 with id -1; nullptr for any other code.
  virtual std::unique_ptr<CElement> CreateByType(int typeCode) const = 0;
  // The decoder that pictures read through this factory's archives are shown with;
  // nullptr keeps their bytes but shows nothing.
  virtual const ImageDecoder* PictureDecoder() const { return nullptr; }
};

class ArchiveWriter {
 public:
  // Takes the next piece of the archive; false when it cannot (a failed write).
  using ChunkSink = std::function<bool(std::span<const std::uint8_t>)>;

  // Gathers the whole archive in memory (Bytes, TakeBytes).
  ArchiveWriter() = default;
  // Hands the archive to `sink` a piece at a time, after whole objects, so that saving a
  // large document never holds a second copy of it in memory. Call Flush at the end.
  explicit ArchiveWriter(ChunkSink sink) : sink_(std::move(sink)) {}
  // Hands what is gathered to the sink. False when the sink has failed at any time;
  // after a failure nothing more is handed on.
  bool Flush();

  void WriteU8(std::uint8_t value);
  void WriteU16(std::uint16_t value);
  void WriteI16(std::int16_t value);
  void WriteU32(std::uint32_t value);
  void WriteI32(std::int32_t value);
  void WriteFloat(float value);
  void WriteBytes(std::span<const std::uint8_t> bytes);
  void WriteBytes(const void* data, std::size_t size);
  void WriteCount(std::uint32_t count);
  void WriteString(std::string_view bytes);

  // Tagged object: class tag (new class, known class or long form), then the object's record.
  void WriteObject(const CElement* element);
  // Count, then each element as a tagged object.
  void WriteList(std::span<const std::unique_ptr<CElement>> elements);

  const std::vector<std::uint8_t>& Bytes() const { return fields_.Bytes(); }
  std::vector<std::uint8_t> TakeBytes() { return fields_.TakeBytes(); }

 private:
  // Pieces of about this size go to the sink: large enough that the write calls cost
  // nothing, small enough to stay in the cache.
  static constexpr std::size_t ChunkSize = 1 << 20;

  RecordWriter fields_;
  ChunkSink sink_;
  bool sinkFailed_ = false;
  std::vector<std::string> classNames_;  // written classes, with their indices below
  std::vector<std::uint32_t> classIndices_;
  std::uint32_t nextIndex_ = 1;  // 0 stands for "no object"
};

class ArchiveReader {
 public:
  // The bytes must outlive the reader; the factory creates elements by class name.
  ArchiveReader(std::span<const std::uint8_t> bytes, const ElementFactory& factory);

  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::int16_t ReadI16();
  std::uint32_t ReadU32();
  std::int32_t ReadI32();
  float ReadFloat();
  void ReadBytes(void* out, std::size_t size);
  std::uint32_t ReadCount();
  std::string ReadString();

  // nullptr for the null object. Throws ArchiveError on an unknown class, a schema
  // other than 0, a reference to an index not yet read, or a short input. A back-reference
  // yields a copy of the object read earlier (elements have one owner); that object must
  // still be alive, which holds for everything read through ReadList.
  std::unique_ptr<CElement> ReadObject();
  // Count, then that many tagged objects (null objects are skipped).
  std::vector<std::unique_ptr<CElement>> ReadList();

  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return bytes_.size() - offset_; }
  bool AtEnd() const { return offset_ == bytes_.size(); }
  const ElementFactory& Factory() const { return factory_; }

 private:
  [[noreturn]] void Fail(std::string_view what) const;
  void Need(std::size_t size) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  const ElementFactory& factory_;
  // Entry i is what received index i + 1: a class (its slot in classNames_) or an object
  // already read. Kept small because a large document has one entry per element.
  struct IndexEntry {
    const CElement* object = nullptr;  // set for objects
    std::int32_t classSlot = -1;       // set for classes
  };
  std::vector<IndexEntry> indices_;
  std::vector<std::string> classNames_;
  int depth_ =
      0;  // nesting of objects being read; bounded so a hostile file cannot overflow the stack
  // What back-references may still materialise (elements plus points), in proportion to
  // the input, so that references to references cannot multiply a small file without end.
  std::size_t copyBudget_ = 0;

  std::unique_ptr<CElement> ReadNewObject(std::uint32_t classIndex);
  std::unique_ptr<CElement> CopyOfObject(std::uint32_t objectIndex);
};

// Objects nest at most this deep (blocks in blocks), in a file and in copies made for
// back-references alike.
inline constexpr int MaxArchiveDepth = 256;

}  // namespace kerf::model

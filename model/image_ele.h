// CImageEle: a raster picture placed in a design as a tracing backdrop. It keeps the
// picture file's bytes exactly as read (and stores them in the document), shows the
// decoded picture stretched over its rectangle, and is never cut.
//
// The bytes and the decoded picture are immutable and shared between copies
// (CopyFrom), so undo records that hold copies of a large photo cost no memory for
// the picture; a flip or turn builds a new oriented picture for that element only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/element.h"
#include "model/image_decoder.h"
#include "model/notifier.h"

namespace kerf::model {

class CImageEle : public CElement {
 public:
  // The decoder may be absent: the element then keeps its bytes but shows nothing
  // until it is copied from, or read by an archive whose factory supplies, a decoder.
  explicit CImageEle(const ImageDecoder* decoder = nullptr);
  ~CImageEle() override = default;

  const char* ClassName() const override { return "CImageEle"; }
  std::unique_ptr<CElement> CreateEmpty() const override {
    return std::make_unique<CImageEle>(decoder_);
  }
  void Serialize(ArchiveWriter& archive) const override;
  // Throws ArchiveError when the record claims more picture bytes than the input holds.
  void Serialize(ArchiveReader& archive) override;

  void Clear() override;
  void Move(FPoint from, FPoint to) override;
  void Rotate(FPoint centre, float degrees) override;
  void Mirror(float x1, float y1, float x2, float y2) override;
  void Scale(float factor) override;
  int GetNodes(CNodeArray& nodes) const override;
  bool MoveNode(int index, float x, float y) override;
  bool HitTest(FPoint point, float tolerance) const override;
  void CopyFrom(const CElement& source) override;
  void RecalcBounds() override {}  // bounds is the geometry
  void Draw(CDrawContext& context, std::uint32_t colorOverride = NoColorOverride) const override;
  void CutPaths(CPathSink&) const override {}  // pictures are tracing backgrounds, never cut
  // Pictures list nothing in the attribute table: their own dialog sizes them.
  ElementProperties Properties() const override { return {}; }
  void SetProperties(const ElementProperties&, int) override {}

  // The picture alone, for printing: the device rectangle in hundredths of an inch.
  virtual void DrawPictureScaled(CDrawContext& context, std::uint32_t color) const;
  // The picture alone, stretched over the device rectangle (print preview).
  virtual void DrawPicture(CDrawContext& context, std::uint32_t color) const;

  // Reads a picture file. False (after a message, except when the file's status
  // cannot be had) when the bytes cannot be read; true otherwise, also when the bytes
  // are no picture the decoder knows (`loaded` is then 0 and nothing is drawn).
  bool LoadFile(const std::string& path, Notifier& notifier);
  // Takes a picture file's bytes from memory (a scan), as LoadFile does from a file: the
  // element is sized by the picture's resolution and waits off the page to be placed.
  void LoadBytes(std::vector<std::uint8_t> bytes);

  void SetDecoder(const ImageDecoder* decoder) { decoder_ = decoder; }
  const ImageDecoder* Decoder() const { return decoder_; }

  std::span<const std::uint8_t> Data() const;
  // The shared byte block itself (null without picture), for callers that keep it.
  const std::shared_ptr<const std::vector<std::uint8_t>>& SharedData() const { return data_; }
  // The picture as drawn (flips and turn applied); null when nothing is decoded.
  const DecodedPicture* Picture() const { return picture_.get(); }

  std::uint8_t loaded = 0;
  std::int16_t flipH = 0;
  std::int16_t flipV = 0;
  std::int16_t rotation = 0;
  std::uint32_t dataSize = 0;

 private:
  void DecodeBytes();
  void Reorient();
  void ReleasePicture();

  const ImageDecoder* decoder_ = nullptr;
  std::shared_ptr<const std::vector<std::uint8_t>> data_;
  std::shared_ptr<const DecodedPicture> decoded_;  // as the file holds it
  std::shared_ptr<const DecodedPicture> picture_;  // with flips and turn applied
};

}  // namespace kerf::model

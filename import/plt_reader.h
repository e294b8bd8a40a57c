// CPltReader: reads an HPGL plotter file (".plt") into a document. Every pen-down stroke
// becomes a polyline, every label a text, and all of them go into one new block appended
// to the pattern. Two keyword sets are known (two-letter and single-letter commands); the
// parsing is token based and skips whatever it does not know.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "lettering/log_font.h"
#include "model/geometry_types.h"
#include "model/notifier.h"

namespace kerf::model {
class CBlockEle;
class ElementFactory;
}  // namespace kerf::model
namespace kerf::lettering {
struct TextServices;
}
namespace kerf::document {
class CPattern;
}

namespace kerf::import {

// Slots of the keyword table, in the order the table lists them.
enum PltSlot {
  SlotPenUp,
  SlotPlotAbsolute,
  SlotPlotRelative,
  SlotPenDown,
  SlotFrameAdvance,
  SlotLineType,
  SlotSelectPen,
  SlotDirection,
  SlotCharacterSize,
  SlotTerminator,
  SlotLabel,
  SlotCircle,
  SlotArc,
  SlotCount
};

class PltTokenizer;

inline constexpr const char* PltFileError = "Plt file error";

// The colour of a pen (0x00BBGGRR); false for a negative remainder, which selects none.
bool PenColor(int pen, std::uint32_t& color);

class CPltReader {
 public:
  static constexpr float UnitFactor = 0.00254f;  // cm per plotter unit
  static constexpr std::size_t MaxLabelLength = 259;

  explicit CPltReader(Notifier& notifier);
  CPltReader(const CPltReader&) = delete;
  CPltReader& operator=(const CPltReader&) = delete;

  // The font labels take: the attribute defaults' font for new texts.
  void SetTextFont(const lettering::LogFont& font) { textFont_ = font; }
  // Labels become texts that lay themselves out with `services` (may be null).
  void SetTextServices(const lettering::TextServices* services) { textServices_ = services; }

  // Appends one new block to the pattern and reads the file into it. True when the file was
  // read, also when parsing stopped at an error; false when it is missing or cannot be
  // opened (reported through the notifier).
  bool ImportFile(const std::string& path, document::CPattern& pattern);
  // The same over a file already open for reading at its start; it must be seekable,
  // because the dialect is decided before the parsing starts.
  bool ImportStream(std::FILE* file, document::CPattern& pattern);

  bool SingleLetterDialect() const { return singleLetter_ != 0; }
  float CharacterWidth() const { return charWidth_; }

 private:
  void DetectDialect(std::FILE* file);
  // Takes the dialect from the first token that begins with 'U' or CR (none: empty).
  void DecideDialect(std::string_view first);
  void Parse(std::FILE* file);

  bool Advance();  // the next token becomes current; false at the end of the data
  bool Matches(std::string_view keyword) const;
  std::string_view Rest(std::string_view keyword) const;
  bool ReadNumber(std::string_view text, float& out);

  bool PenUp();
  bool PenUpBare();
  bool PenUpGlued(std::string_view rest);
  enum class PlotMode { Absolute, Relative, PenDown };
  bool PlotPoints(std::string_view keyword, PlotMode mode);
  bool FrameAdvance(std::string_view keyword);
  void LineType();
  void SelectPen();
  bool CharacterSize();
  bool Direction();
  void Terminator();
  void Label();

  bool PointStep(float x, float y);
  bool MoveTo(float x, float y);
  void Flush();
  void FlushKeepingLast();
  void Fail(const std::string& message);

  Notifier& notifier_;
  lettering::LogFont textFont_ = lettering::DefaultTextFont();
  const lettering::TextServices* textServices_ = nullptr;
  model::CBlockEle* block_ = nullptr;

  float frameOffset_ = 0.0f;
  std::int16_t lineType_ = 0;
  std::int16_t pen_ = 3;
  bool penDown_ = false;
  bool absolute_ = true;
  model::FPoint current_{};
  std::array<std::string_view, SlotCount> keywords_;
  std::int16_t singleLetter_ = 0;
  float charWidth_ = 1.0f;
  float charHeight_ = 1.0f;
  float labelDirection_ = 0.0f;
  std::string_view delimiters_ = " ,;\n";
  char terminator_ = 0x03;
  std::vector<model::FPoint> pending_;

  const model::ElementFactory* factory_ = nullptr;
  PltTokenizer* tokens_ = nullptr;
  std::string_view token_;  // into the tokenizer's buffer, valid until the next Advance
  bool haveToken_ = false;
  bool failed_ = false;  // a message was already shown for this file
};

}  // namespace kerf::import

// HPGL import: the commands of both dialects as tables of small files, the pen colours,
// labels, text-mode reading, and damaged input that must stop cleanly; the token scanner
// against a plain reading of the same bytes.
#include "import/plt_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "document/pattern.h"
#include "import/plt_tokenizer.h"
#include "import/tests/import_fixtures.h"
#include "lettering/text_ele.h"
#include "model/block_ele.h"

namespace kerf::import {
namespace {

using model::FPoint;
using testing::ScratchFile;

// Tests HPGL reading at two levels. Import runs a small file through CPltReader and splits the
// block it yields into strokes and labels, which the tests compare with tables whose points Scaled
// turns from plotter units into centimetres. Below that, PltTokenizer reads generated inputs from
// memory, and its tokens must equal those of PlainTokens, a simple byte-by-byte reading of the
// same data. Its search is checked against a scan of the full token list.
struct Stroke {
  std::vector<FPoint> points;  // plotter units
  std::uint32_t color = 0x0000FF;
  int lineType = 0;
};

struct Imported {
  bool ok = false;
  std::vector<Stroke> strokes;
  // Point into the block that pattern owns, so they are valid only while this object lives.
  std::vector<const lettering::CTextEle*> labels;
  std::string messages;
  document::CPattern pattern;
  bool singleLetter = false;
};

std::unique_ptr<Imported> Import(std::string_view bytes) {
  auto out = std::make_unique<Imported>();
  const auto path = ScratchFile("plt_reader_test", "input.plt", bytes);
  RecordingNotifier notifier;
  CPltReader reader(notifier);
  out->ok = reader.ImportFile(path.string(), out->pattern);
  // Asked after the import, because the file's own tokens settle the dialect.
  out->singleLetter = reader.SingleLetterDialect();
  out->messages = testing::Messages(notifier);
  // Without exactly one element the lists stay empty, but ok and messages are already filled in
  // for the caller.
  if (out->pattern.Count() != 1) return out;
  const auto* block = dynamic_cast<const model::CBlockEle*>(out->pattern.GetAt(0));
  if (block == nullptr) return out;
  for (const auto& member : block->Members()) {
    if (const auto* text = dynamic_cast<const lettering::CTextEle*>(member.get())) {
      out->labels.push_back(text);
      continue;
    }
    Stroke stroke;
    stroke.color = member->color;
    stroke.lineType = member->lineType;
    stroke.points = member->points;
    out->strokes.push_back(stroke);
  }
  return out;
}

// Uses the reader's own factor, so exact float comparison works in the tables; 100 units become
// 0.254 cm.
std::vector<FPoint> Scaled(std::vector<FPoint> points) {
  for (FPoint& p : points) p = {p.x * CPltReader::UnitFactor, p.y * CPltReader::UnitFactor};
  return points;
}

struct StrokeCase {
  const char* input;
  std::vector<Stroke> expected;
  // One expected line without its newline; empty means the import must report nothing.
  const char* message = "";
};

TEST(PltReaderTest, StrokesFromCommands) {
  // A change of colour or line type ends the stroke, and the next one starts at its last point:
  // LT2 in the third row gives two strokes sharing (100, 0). In the last row 3e38 still fits a
  // float, whose maximum is about 3.4e38, but the second relative step would reach 6e38, so
  // reading stops with the first segment kept.
  const std::vector<StrokeCase> cases = {
      {"IN;SP1;PU100,100;PD200,100,200,200;PU;", {{{{100, 100}, {200, 100}, {200, 200}}}}},
      // A pen-up plot absolute moves the pen; the stroke starts there.
      {"PA100,100;PD;PA200,200;PU;", {{{{100, 100}, {200, 200}}}}},
      {"PU0,0;PD100,0;LT2;PD100,100;PU;",
       {{{{0, 0}, {100, 0}}}, {{{100, 0}, {100, 100}}, 0x0000FF, 1}}},
      // A single pending point survives select pen.
      {"PU0,0;SP2;PD100,0;PU;", {{{{0, 0}, {100, 0}}, 0x00FF00}}},
      {"PR;PU10,10;PD10,0,0,10;PU;", {{{{10, 10}, {20, 10}, {20, 20}}}}},
      {"CI500;", {}},
      // The bare pen up takes its first pair, the glued one its last.
      {"PU 1 2 3 4;PD 9 9;", {{{{1, 2}, {9, 9}}}}},
      {"PU1,2,3,4;PD9,9;", {{{{3, 4}, {9, 9}}}}},
      {"PU\n5 6\nPD 7 8", {{{{5, 6}, {7, 8}}}}},
      // Frame advance goes into the current point, so a relative step adds it again.
      {"FR100;PU0,0;PD10,0;PR;PD10,0;", {{{{100, 0}, {110, 0}, {220, 0}}}}},
      {"PG50;PU0,0;PD10,0;", {{{{50, 0}, {60, 0}}}}},
      {"SP14;PU0,0;PD1,1;", {{{{0, 0}, {1, 1}}, 0x000000}}},
      {"SP13;PU0,0;PD1,1;SP0;PD2,2;SP-5;PD3,3;",
       {{{{0, 0}, {1, 1}}, 0xC0C0C0}, {{{1, 1}, {2, 2}}, 0x0000FF}, {{{2, 2}, {3, 3}}, 0x0000FF}}},
      {"LT1;PU0,0;PD1,1;LT6;PD2,2;LT9;PD3,3;LT;PD4,4;",
       {{{{0, 0}, {1, 1}}, 0x0000FF, 2},
        {{{1, 1}, {2, 2}}, 0x0000FF, 4},
        {{{2, 2}, {3, 3}}, 0x0000FF, 0},
        {{{3, 3}, {4, 4}}, 0x0000FF, 0}}},
      // Text mode: CR LF is one line end, Ctrl-Z ends the data, and a NUL ends it too.
      {"PU0,0\r\nPD5,5\r\nPU\x1aPD9,9;", {{{{0, 0}, {5, 5}}}}},
      {std::string_view("PU0,0;PD5,5;\0PD9,9;", 19).data(), {{{{0, 0}, {5, 5}}}}},
      // Unknown commands and stray tokens are skipped.
      {"IN;VS10;PU0,0;+3;PD .5,1,1;", {{{{0, 0}, {1, 1}}}}},
      // Damaged input: the strokes before the fault are kept.
      {"PU0,0;PD10,0;PD20", {{{{0, 0}, {10, 0}}}}, "Plt file error"},
      {"PU0,0;PD10,0;PU5,X;PD1,1;", {{{{0, 0}, {10, 0}}}}, "Plt file error"},
      {"PU0,0;PD10,0;PA5;", {{{{0, 0}, {10, 0}}}}},
      {"PU0,0;PD10,0,1e400,5;PD7,7;", {{{{0, 0}, {10, 0}}}}, "Plt file error"},
      {"PU0,0;PD10,0,-nan,5;", {{{{0, 0}, {10, 0}}}}, "Plt file error"},
      {"PU0,0;PD3e38,0;PR;PD3e38,0;", {{{{0, 0}, {3e38f, 0}}}}, "Plt file error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const auto got = Import(c.input);
    // Damaged input still counts as imported; the fault shows only in the message.
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->messages, c.message[0] ? std::string(c.message) + "\n" : "");
    // Must end the test on a mismatch, since the loop below indexes both lists by the expected
    // count.
    ASSERT_EQ(got->strokes.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(got->strokes[i].points, Scaled(c.expected[i].points)) << "stroke " << i;
      EXPECT_EQ(got->strokes[i].color, c.expected[i].color) << "stroke " << i;
      EXPECT_EQ(got->strokes[i].lineType, c.expected[i].lineType) << "stroke " << i;
    }
  }
}

TEST(PltReaderTest, WorkedExampleLandsInOneBlockInCentimetres) {
  const auto got = Import("IN;SP1;PU100,100;PD200,100,200,200;PU;");
  ASSERT_EQ(got->pattern.Count(), 1);
  const model::CElement* block = got->pattern.GetAt(0);
  EXPECT_EQ(block->type, model::TypeBlock);
  EXPECT_EQ(block->id, 1);
  ASSERT_EQ(got->strokes.size(), 1u);
  // Written as literals rather than through Scaled: the tables above follow any change of
  // UnitFactor, while these values pin it, 200 units being 0.508 cm.
  const std::vector<FPoint> cm = {{0.254f, 0.254f}, {0.508f, 0.254f}, {0.508f, 0.508f}};
  EXPECT_EQ(got->strokes[0].points, cm);
  EXPECT_EQ(got->pattern.bounds.maxX, 0.508f);
}

TEST(PenColorTest, TableAndNegativeRemainders) {
  const std::vector<std::pair<int, std::uint32_t>> table = {
      {0, 0}, {2, 0}, {3, 0x0000FF}, {5, 0xFF0000}, {9, 0x000080}, {15, 0xC0C0C0}, {19, 0x0000FF}};
  for (auto [pen, expected] : table) {
    // A value outside the table, so a call that returned true without writing a colour would be
    // noticed. Pens 3 and 19 lie 16 apart and share one colour.
    std::uint32_t color = 0x12345678;
    EXPECT_TRUE(PenColor(pen, color));
    EXPECT_EQ(color, expected) << pen;
  }
  std::uint32_t untouched = 7;
  // In C++ the remainder of a negative number is not positive, so it cannot serve as a table
  // index; the call reports failure and leaves the caller's colour alone.
  EXPECT_FALSE(PenColor(-3, untouched));
  EXPECT_EQ(untouched, 7u);
}

struct LabelCase {
  const char* input;
  std::string text;
  float height = 1.0f;
  float angle = 0.0f;
  FPoint anchor{};  // plotter units
};

TEST(PltReaderTest, Labels) {
  // Label text is put back together from tokens, with a comma wherever a delimiter stood, so
  // "A,B;C" gives "A,B,C". The default terminator is \x03 and DT replaces it. The second number of
  // SI is the height, and DI is a direction vector: (0, 1) points straight up, 90 degrees, and (1,
  // 1) gives 45.
  const std::vector<LabelCase> cases = {
      {"DT*;LBHELLO WORLD*;", "HELLO,WORLD"},
      {"LBABC\x03PU0,0;PD5,5;", "ABC"},
      {"LBA,B;C\x03xyz;", "A,B,C"},
      {"DT;LBHELLO WORLD", "HELLO"},  // no terminator character: the first piece only
      {"SI0.2,0.5;DI0,1;PU100,200;LBX\x03;", "X", 0.5f, 90.0f, {100, 200}},
      {"DI1,1;LBY\x03;", "Y", 1.0f, 45.0f},
      {"LBno end at all", "no,end,at,all"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const auto got = Import(c.input);
    ASSERT_EQ(got->labels.size(), 1u);
    const auto* label = got->labels[0];
    EXPECT_EQ(label->text, c.text);
    EXPECT_FLOAT_EQ(label->height, c.height);
    EXPECT_FLOAT_EQ(label->angle, c.angle);
    // A label is anchored at the current pen position, so PU100,200 puts it at (0.254, 0.508) cm.
    EXPECT_EQ(label->Anchor(), Scaled({c.anchor})[0]);
    EXPECT_EQ(label->color, 0x0000FFu);
  }
  // The pen-up after a label whose terminator is not followed by a delimiter is lost.
  EXPECT_TRUE(Import("PU0,0;PD5,5;LBABC\x03PU9,9;PD1,1;")->strokes.size() == 1);
}

TEST(PltReaderTest, LongLabelsAreCutButStillEndAtTheirTerminator) {
  const std::string longText(5000, 'A');
  // The text beyond the limit is dropped but still read up to \x03. If reading the label ended at
  // the limit, the rest would be taken for commands and the stroke after it could be lost.
  const auto got = Import("LB" + longText + " B\x03;PU0,0;PD1,1;");
  ASSERT_EQ(got->labels.size(), 1u);
  EXPECT_EQ(got->labels[0]->text, std::string(CPltReader::MaxLabelLength, 'A'));
  EXPECT_EQ(got->strokes.size(), 1u);
}

TEST(PltReaderTest, SingleLetterDialect) {
  const auto got = Import("P2,U10,10,D20,10,20,20,U,S;LABEL;\x03");
  EXPECT_TRUE(got->singleLetter);
  ASSERT_EQ(got->strokes.size(), 1u);
  EXPECT_EQ(got->strokes[0].points, Scaled({{10, 10}, {20, 10}, {20, 20}}));
  EXPECT_EQ(got->strokes[0].color, 0x00FF00u);
  ASSERT_EQ(got->labels.size(), 1u);
  // The semicolons survive because in this dialect they do not separate tokens.
  EXPECT_EQ(got->labels[0]->text, ";LABEL;");

  // The first token that begins with U decides.
  EXPECT_FALSE(Import("IN;UL;PU0,0;U5;")->singleLetter);
  // A minus sign after the U counts as the start of a coordinate, just as a digit does.
  EXPECT_TRUE(Import("IN;U-5,3;")->singleLetter);
  // A token starting with a lone carriage return also ends the search, so the U5 behind it has no
  // say.
  EXPECT_FALSE(Import("IN;\r;U5;")->singleLetter);
}

TEST(PltReaderTest, EmptyAndMissingFiles) {
  const auto empty = Import("");
  // An empty file is a successful import that adds a block without members.
  EXPECT_TRUE(empty->ok);
  ASSERT_EQ(empty->pattern.Count(), 1);
  EXPECT_EQ(empty->strokes.size() + empty->labels.size(), 0u);

  RecordingNotifier notifier;
  document::CPattern pattern;
  pattern.AddElement(pattern.CreateElement(model::TypePoly, -1));
  CPltReader reader(notifier);
  const std::string missing = std::string(KERF_TEST_TMP) + "/no-such-file.plt";
  EXPECT_FALSE(reader.ImportFile(missing, pattern));
  EXPECT_EQ(pattern.Count(), 1) << "a file that is not there adds nothing";
  EXPECT_EQ(testing::Messages(notifier), missing + " not exists.\n");
  // This path is a folder: it exists, so it passes the check for a missing file and fails at
  // opening, with a different message.
  EXPECT_FALSE(reader.ImportFile(KERF_TEST_TMP, pattern));
  EXPECT_EQ(notifier.entries.back().text, std::string("Faild to open file ") + KERF_TEST_TMP);
}

TEST(PltReaderTest, OverlongTokenStopsWithOneMessage) {
  std::string bytes = "PU0,0;PD10,10;";
  bytes += std::string(200000, '7');
  bytes += ";PD20,20;";
  const auto got = Import(bytes);
  // The overlong token ends reading, so PD20,20 is never drawn, yet the import succeeds with what
  // came before.
  EXPECT_TRUE(got->ok);
  ASSERT_EQ(got->strokes.size(), 1u);
  EXPECT_EQ(got->strokes[0].points, Scaled({{0, 0}, {10, 10}}));
  EXPECT_NE(got->messages.find("longer than"), std::string::npos) << got->messages;
}

// The tokens of `bytes` read the plain way: CR LF folded to LF, the data cut at Ctrl-Z and
// then at NUL, split at the delimiters; it stops at a token longer than the limit.
struct Tokens {
  std::vector<std::string> tokens;
  bool tooLong = false;
};

// The reference the scanner is measured against, kept free of buffering so that no read boundary
// can affect it.
Tokens PlainTokens(std::string_view bytes, std::string_view delimiters) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\x1A'; ++i) {
    // Only a CR directly before an LF is dropped: "\r\r\n" becomes "\r\n", and a lone CR stays
    // part of its token.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += bytes[i];
  }
  // Without a NUL, find returns npos and the minimum keeps the whole text.
  text.resize(std::min(text.size(), text.find('\0')));
  Tokens out;
  std::string token;
  // The extra delimiter flushes the last token through the same branch as the others.
  for (char c : text + delimiters[0]) {
    if (delimiters.find(c) == std::string_view::npos) {
      // Tested before appending, so a token of exactly MaxTokenLength passes; one more character
      // stops the reading and drops the partial token.
      if (token.size() == PltTokenizer::MaxTokenLength) {
        out.tooLong = true;
        return out;
      }
      token += c;
    } else if (!token.empty()) {
      out.tokens.push_back(token);
      token.clear();
    }
  }
  return out;
}

Tokens ScannedTokens(std::string_view bytes, std::string_view delimiters) {
  // The const_cast is harmless because the stream is opened for reading only.
  std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  Tokens out;
  {
    // The inner scope ends the tokenizer before fclose, so it never outlives its stream. Each
    // token is copied into a string, as a view owns no characters.
    PltTokenizer tokens(file, delimiters);
    std::string_view token;
    while (tokens.Next(token)) out.tokens.emplace_back(token);
    // Tells a stop at an overlong token from the plain end of the data, since Next returns false
    // for both.
    out.tooLong = tokens.TooLong();
  }
  std::fclose(file);
  return out;
}

// Inputs whose CRs, CR LF pairs, Ctrl-Z, NUL and long tokens fall at and around the ends
// of the scanner's reads, and random mixes of every kind of byte.
std::vector<std::string> ScannerInputs() {
  using namespace std::string_literals;
  std::vector<std::string> inputs;
  constexpr std::size_t FirstRead = PltTokenizer::MaxTokenLength + (1 << 15);
  // Eight lengths slide each tail across the mark. With length FirstRead - 2, the tail "5\r\n7"
  // has its CR as the last byte before the mark and its LF as the first byte after it.
  for (std::size_t length = FirstRead - 4; length <= FirstRead + 3; ++length) {
    const std::vector<std::string> tails = {"5\r\n7"s,
                                            "\r5,6"s,
                                            "\r\r\n"s,
                                            "\x1A;9"s,
                                            std::string(1, '\0') + "9",
                                            std::string(70000, '8') + ";1",
                                            "U1\r"s};
    for (const std::string& tail : tails) {
      std::string filler;
      while (filler.size() < length) filler += "PD12,3;\r\n";
      filler.resize(length);
      inputs.push_back(filler + tail + ";PU4,5\r");
      // A run three short of the limit, so the tail decides whether the token stays within it. The
      // leading semicolons shift its position, and when the semicolon is no delimiter they
      // lengthen the token too.
      inputs.push_back(std::string(length % 97, ';') +
                       std::string(PltTokenizer::MaxTokenLength - 3, 'A') + tail);
    }
  }
  // The fixed seed makes the same inputs on each run, so a failure can be repeated.
  std::mt19937 random(19);
  const std::string bytes = "U\r\n;, 12-.\x1A"s + std::string(1, '\0') + "PD";
  for (int n = 0; n < 40; ++n) {
    std::string input;
    const std::size_t size = random() % 300000;
    while (input.size() < size) {
      // The three picks past the end of bytes choose a run of '7', 'A' or 'U' instead of a single
      // byte.
      const std::size_t pick = random() % (bytes.size() + 3);
      if (pick < bytes.size()) {
        input += bytes[pick];
      } else {
        // Every fourth input gets runs of up to 39999 characters, the others at most 7. A run may
        // be empty, hence the check for an empty input below.
        input += std::string(random() % (n % 4 == 0 ? 40000 : 8), "7AU"[pick - bytes.size()]);
      }
      // Every other input keeps going to its end.
      if (n % 2 == 0 && !input.empty() && (input.back() == '\0' || input.back() == '\x1A')) {
        // Ctrl-Z and NUL are 2 of the 17 picks, so an input that keeps them usually ends after a
        // few bytes and leaves the later reads untested.
        input.back() = ';';
      }
    }
    inputs.push_back(input);
  }
  return inputs;
}

TEST(PltTokenizerTest, TokensAreThePlainReadingsTokens) {
  for (const std::string& input : ScannerInputs()) {
    // Once with the semicolon as a delimiter and once without.
    for (std::string_view delimiters : {" ,;\n", " ,\n"}) {
      const Tokens expected = PlainTokens(input, delimiters);
      const Tokens got = ScannedTokens(input, delimiters);
      ASSERT_EQ(got.tooLong, expected.tooLong) << input.size();
      ASSERT_EQ(got.tokens, expected.tokens) << input.size();
    }
  }
}

TEST(PltTokenizerTest, SearchFindsWhatReadingEveryTokenFinds) {
  int sure = 0;
  for (const std::string& input : ScannerInputs()) {
    const Tokens all = ScannedTokens(input, " ,;\n");
    std::string expected;
    for (const std::string& token : all.tokens) {
      // The same two first characters that are passed to the search below, tried on every token in
      // order.
      if (token[0] == 'U' || token[0] == '\r') {
        expected = token;
        break;
      }
    }
    std::FILE* file = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
    {
      PltTokenizer tokens(file, " ,;\n");
      std::string_view token;
      const PltTokenizer::Search search = tokens.FindTokenStartingWith("U\r", token);
      // The search may decline to answer; such inputs are skipped, and only definite answers are
      // compared and counted.
      if (search != PltTokenizer::Search::Unsure) {
        ++sure;
        // Past a too long token reading stops, so nothing after it counts.
        EXPECT_EQ(std::string(token), all.tooLong && expected.empty() ? "" : expected)
            << input.size();
        // The token must be non-empty exactly when something was found.
        EXPECT_EQ(search == PltTokenizer::Search::Found, !token.empty());
      }
    }
    std::fclose(file);
  }
  // Keeps the test from passing on Unsure alone: of the 152 inputs (8 lengths x 7 tails x 2, plus
  // 40 random ones) more than 40 must get a definite answer.
  EXPECT_GT(sure, 40);
}

}  // namespace
}  // namespace kerf::import

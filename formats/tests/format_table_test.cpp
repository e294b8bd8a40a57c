// The format table as the programs use it: every format opens through its row whatever
// the case of its extension, what the writers write the readers read back, and a file
// that is not what its name says opens nothing.
#include "formats/format_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/cut_doc.h"
#include "import/tests/pdf_fixtures.h"
#include "model/notifier.h"
#include "model/poly_ele.h"
#include "testing/test_files.h"

namespace kerf::formats {
namespace {

namespace fs = std::filesystem;

struct Opened {
  RecordingNotifier notifier;
  document::CCutDoc doc;
  bool ok;

  Opened(const document::FormatRegistry& table, const fs::path& path)
      : doc(notifier, Services(table)), ok(doc.OnOpenDocument(path.string())) {}

  static document::DocumentServices Services(const document::FormatRegistry& table) {
    document::DocumentServices services;
    services.formats = &table;
    return services;
  }
};

std::string VlwBytes() {
  document::DocumentContent content;
  auto poly = std::make_unique<model::CPolyEle>();
  poly->points = {{1, 1}, {4, 1}, {4, 3}};
  poly->id = 1;
  content.pattern.AddElement(std::move(poly));
  const std::vector<std::uint8_t> bytes = document::DocumentBytes(content);
  return std::string(bytes.begin(), bytes.end());
}

// One stroked square on a page of 100 points.
std::string OneSquarePdf() {
  const std::string content = "0 g 10 10 20 20 re S";
  return import::testing::AssembledPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>",
       "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"});
}

TEST(FormatTable, EachFormatOpensThroughItsRowInAnyCase) {
  const document::FormatRegistry table = FormatTable();
  struct Case {
    std::string name;
    std::string bytes;
  };
  const Case cases[] = {
      {"design.VLW", VlwBytes()},
      {"drawing.Dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n11\n10\n0\nENDSEC\n0\nEOF\n"},
      {"job.PLT", "IN;PU0,0;PD400,0,400,400;PU;"},
      {"logo.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="50mm">)"
                   R"(<rect x="10" y="10" width="20" height="10"/></svg>)"},
      // One stroked square on a page of 100 points, as the PDF reader's tests write it.
      {"sign.Pdf", OneSquarePdf()},
  };
  for (const Case& c : cases) {
    const fs::path path = testing::ScratchFile("format_table", c.name, c.bytes);
    const Opened opened(table, path);
    EXPECT_TRUE(opened.ok) << c.name;
    EXPECT_TRUE(opened.notifier.entries.empty())
        << c.name << ": " << opened.notifier.entries[0].text;
    EXPECT_EQ(opened.doc.Pattern().Count(), 1) << c.name;
    EXPECT_EQ(opened.doc.GetPathName(), path.string());
  }
}

TEST(FormatTable, WhatTheWritersWriteTheReadersReadBack) {
  const document::FormatRegistry table = FormatTable();
  const fs::path source = testing::ScratchFile("format_table", "source.vlw", VlwBytes());
  const Opened design(table, source);
  ASSERT_TRUE(design.ok);
  std::vector<const model::CElement*> elements;
  for (const auto& element : design.doc.Pattern().Elements()) elements.push_back(element.get());
  int writable = 0;
  for (const document::FormatRow& row : table.Rows()) {
    if (!row.writer) continue;
    ++writable;
    ASSERT_TRUE(row.reader) << row.name << " is written but never read";
    const fs::path out = testing::ScratchPath("format_table_written", "out." + row.extensions[0]);
    RecordingNotifier notifier;
    ASSERT_TRUE(row.writer->Write(out.string(), {design.doc.Content(), elements}, notifier))
        << row.name;
    const Opened back(table, out);
    ASSERT_TRUE(back.ok) << row.name;
    ASSERT_EQ(back.doc.Pattern().Count(), 1) << row.name;
    const model::FRect box = back.doc.Pattern().GetAt(0)->bounds;
    EXPECT_NEAR(box.maxX - box.minX, 3.0f, 0.001f) << row.name;
    EXPECT_NEAR(box.maxY - box.minY, 2.0f, 0.001f) << row.name;
  }
  EXPECT_EQ(writable, 2) << "the document and SVG";
}

// A text file named as a design (a renamed note, a download that went wrong) opens no
// window: each reader says what is wrong, and the document keeps what it had. (The HPGL
// reader skips what it does not know without a word, so a note named .plt is an empty
// job, not a fault.)
TEST(FormatTable, AFileThatIsNotItsFormatOpensNothing) {
  const document::FormatRegistry table = FormatTable();
  const fs::path keep = testing::ScratchFile("format_table", "keep.vlw", VlwBytes());
  for (const char* name : {"junk.dxf", "junk.svg", "junk.vlw"}) {
    const fs::path junk =
        testing::ScratchFile("format_table", name, "Shopping list\nmilk\nbread, 2 loaves\n");
    Opened opened(table, keep);
    ASSERT_TRUE(opened.ok);
    EXPECT_FALSE(opened.doc.OnOpenDocument(junk.string())) << name;
    EXPECT_FALSE(opened.notifier.entries.empty()) << name << " failed without a word";
    EXPECT_EQ(opened.doc.GetPathName(), keep.string()) << name;
    EXPECT_EQ(opened.doc.Pattern().Count(), 1) << name;
  }
}

}  // namespace
}  // namespace kerf::formats

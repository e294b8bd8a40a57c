// `kerfcut info` and `kerfcut convert`, run as the built program: output, exit
// status and what lands on disk.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/test_files.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program through a shell and judges it by exit status, standard output, standard
// error and the files it leaves. Kerfcut gathers the first three into an Outcome, and the tests
// compare them with exact text or with telling pieces of it. Input comes from stored designs or is
// written on the spot into one scratch folder, which the tests share. That folder is not emptied
// between tests, so those comparing a written file remove the old one first.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

using kerf::testing::ReadAll;

// Creating the folder again is harmless, so callers need no set-up step.
fs::path Scratch() {
  const fs::path dir = fs::path(KERF_TEST_TMP) / "kerfcut_info_convert";
  fs::create_directories(dir);
  return dir;
}

// Arguments are the tests' own plain paths, so single quotes are enough.
Outcome Kerfcut(const std::vector<std::string>& args, const std::string& home = "") {
  std::string command = std::string("'") + KERFCUT_BIN + "'";
  // The assignment before the command sets the variable for that run alone; with an empty home the
  // program inherits whatever the test process has.
  if (!home.empty()) command = "KERFSTUDIO_HOME='" + home + "' " + command;
  for (const std::string& arg : args) command += " '" + arg + "'";
  const fs::path errFile = Scratch() / "stderr.txt";
  // The pipe carries standard output only, so standard error goes to a file. Each run overwrites
  // it, and it is read after pclose, when the program has finished writing.
  command += " 2>'" + errFile.string() + "'";
  Outcome run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  // A run that did not exit normally gives -1, which matches no expected status.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadAll(errFile);
  return run;
}

const std::string Golden = std::string(KERF_SOURCE_DIR) + "/document/tests/data/one_polyline.vlw";
// A circle, arc, ellipse, curve, rounded rectangle and a block holding a polyline.
const std::string Shapes = std::string(KERF_SOURCE_DIR) + "/kerfcut/tests/data/every_shape.vlw";

TEST(KerfcutInfo, JsonOfTheWorkedExample) {
  const Outcome run = Kerfcut({"info", Golden, "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The whole output is compared, so field order and number format count too: 1.2 stored as a
  // 32-bit float prints as 1.20000005.
  EXPECT_EQ(run.out,
            R"({"origin":[1.20000005,28.7000008],)"
            R"("page":{"paper":"A4","width":210,"height":297,"sizeLock":1,"orientation":1,)"
            R"("margins":[12,10,12,17]},)"
            R"("pattern":{"nextId":2,"bounds":[0,0,1,0],"elements":[)"
            R"({"class":"CPolyEle","type":3,"id":1,"layer":2,"lineType":0,"width":0.25,)"
            R"("color":0,"editMark":0,"bounds":[0,0,1,0],"points":[[0,0],[1,0]]}]}})"
            "\n");
  EXPECT_EQ(run.err, "");
}

TEST(KerfcutInfo, JsonCarriesEachClassesOwnFields) {
  const Outcome run = Kerfcut({"info", Shapes, "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The first piece pins the common fields together with the circle's own; the later ones start at
  // "points" and pin just what follows. In the last, the block's member has id 1 although the
  // circle has it as well: a block numbers its members separately, with its own nextId.
  const std::string expected[] = {
      R"({"class":"CCircleEle","type":7,"id":1,"layer":2,"lineType":0,"width":0.25,"color":255,)"
      R"("editMark":0,"bounds":[0,0,1,1],"points":[[5,5]],"radius":2})",
      R"("points":[[5,5]],"radius":2,"start":30,"end":120})",
      R"("points":[[5,5]],"rx":3,"ry":1.5,"rotation":0.5})",
      R"("points":[[0,0],[1,1],[2,0]],"step":0.125})",
      R"("points":[[0,0],[1,0],[1,1],[0,1]],"radius":0.300000012})",
      R"("points":[],"nextId":2,"members":[{"class":"CPolyEle","type":3,"id":1,)",
  };
  for (const std::string& piece : expected) {
    EXPECT_NE(run.out.find(piece), std::string::npos) << piece << "\n" << run.out;
  }
}

TEST(KerfcutInfo, SummaryNamesPageAndClasses) {
  const Outcome run = Kerfcut({"info", Golden});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("A4, 210 x 297 mm, portrait"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("elements: 1 (next id 2)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("CPolyEle: 1"), std::string::npos) << run.out;
}

TEST(Kerfcut, ExitStatusSaysWhatWentWrong) {
  const fs::path dir = Scratch();
  // Each temporary stream closes at the end of its statement, so the files are complete before the
  // program opens them.
  std::ofstream(dir / "design.txt") << "not a design";
  std::ofstream(dir / "short.vlw") << "abc";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // a piece of standard error
  };
  // Status 2 stands for arguments the program refuses, 1 for a file it cannot read. An output name
  // ending in .txt belongs to the first kind, although the design given with it is good.
  const Case cases[] = {
      {{"info"}, 2, "usage"},
      {{"info", Golden, "extra"}, 2, "extra"},
      {{"info", Golden, "--yaml"}, 2, "--yaml"},
      {{"info", (dir / "absent.vlw").string()}, 1, "absent.vlw"},
      {{"info", (dir / "design.txt").string()}, 1, "Can not open the format file"},
      {{"info", (dir / "short.vlw").string(), "--json"}, 1, "short.vlw"},
      {{"convert", Golden}, 2, "usage"},
      {{"convert", Golden, (dir / "out.txt").string()}, 2, ".vlw"},
      {{"convert", (dir / "short.vlw").string(), (dir / "never.vlw").string()}, 1, "short.vlw"},
      {{"formats", "--all"}, 2, "usage"},
  };
  for (const Case& c : cases) {
    const Outcome run = Kerfcut(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0] << ' ' << c.args.back();
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "nothing on standard output when it fails";
  }
  EXPECT_FALSE(fs::exists(dir / "never.vlw"));
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

// The table every program opens and writes through, one line a format.
TEST(Kerfcut, FormatsListsTheTable) {
  const Outcome run = Kerfcut({"formats"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("format        extensions  read  write\n")) << run.out;
  // The rows are searched for one by one, so their order and further formats do not matter, but
  // the column spacing does.
  for (const char* row :
       {"Velta Master  .vlw        yes   yes\n", "DXF           .dxf        yes   no\n",
        "HPGL          .plt        yes   no\n", "SVG           .svg        yes   yes\n"}) {
    EXPECT_NE(run.out.find(row), std::string::npos) << row;
  }
}

// A document settings record choosing its first paper, made "B5" 176 x 250 mm.
void WriteDocSettings(const fs::path& home) {
  fs::create_directories(home / "Config");
  // Four leading bytes and five slots of 92 make 464 bytes. The loop below fills four slots; the
  // leading bytes and the fifth slot stay zero.
  std::string record(4 + 5 * 92, '\0');
  const auto put32 = [&](std::size_t at, std::uint32_t v) {
    // Lowest byte first: 297 is 0x129 and is stored as 29 01 00 00.
    for (int i = 0; i < 4; ++i) record[at + i] = static_cast<char>(v >> (8 * i));
  };
  for (std::size_t paper = 0; paper < 4; ++paper) {
    const std::size_t at = 4 + paper * 92;
    // Two characters replace two bytes, so the record keeps its length and later offsets hold; the
    // zeros after them end the name.
    record.replace(at, 2, paper == 0 ? "B5" : "A4");
    put32(at + 64, paper == 0 ? 176 : 210);
    put32(at + 68, paper == 0 ? 250 : 297);
    record[at + 72] = 1;
    record[at + 74] = 1;
    // These four are the margins, 12, 10, 12 and 17, the same as in the worked example's JSON.
    put32(at + 76, 12);
    put32(at + 80, 10);
    put32(at + 84, 12);
    put32(at + 88, 17);
  }
  std::ofstream(home / "Config" / "docset.esf", std::ios::binary) << record;
}

TEST(KerfcutInfo, ImportedDesignTakesThePageOfTheDocumentSettings) {
  const fs::path home = Scratch() / "home";
  fs::remove_all(home);
  WriteDocSettings(home);
  const fs::path design = Scratch() / "square.plt";
  // The plot text names no paper, so the page reported has to come from the settings or the
  // defaults.
  std::ofstream(design) << "IN;PU0,0;PD400,0,400,400,0,400,0,0;PU;";
  const Outcome withStore = Kerfcut({"info", design.string(), "--json"}, home.string());
  ASSERT_EQ(withStore.status, 0) << withStore.err;
  EXPECT_NE(withStore.out.find(R"("paper":"B5","width":176,"height":250)"), std::string::npos)
      << withStore.out;

  // No test here creates this folder, so the program finds no settings and falls back to A4.
  const Outcome withoutStore = Kerfcut({"info", design.string(), "--json"}, Scratch() / "none");
  ASSERT_EQ(withoutStore.status, 0) << withoutStore.err;
  EXPECT_NE(withoutStore.out.find(R"("paper":"A4","width":210,"height":297)"), std::string::npos)
      << withoutStore.out;
}

TEST(KerfcutConvert, WritesTheSameDocumentBytes) {
  for (const std::string& source : {Golden, Shapes}) {
    // The upper-case ending also checks that the format is recognised whatever the case of its
    // extension.
    const fs::path out = Scratch() / "converted.VLW";
    // Without this the second source could be compared with the file left by the first.
    fs::remove(out);
    const Outcome run = Kerfcut({"convert", source, out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAll(out), ReadAll(source)) << source;
  }
}

// Texts lay themselves out through the installed fonts when kerfcut opens a design;
// without them an imported text would have no box, and a converted file would store
// the empty one.
TEST(KerfcutConvert, ImportedTextsKeepTheirBox) {
  const fs::path design = Scratch() / "label.dxf";
  // DXF alternates a group code line with a value line: here a TEXT on layer 0 at (1, 1), 5 high,
  // reading "AB".
  std::ofstream(design) << "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n1.0\n20\n1.0\n40\n"
                           "5.0\n1\nAB\n0\nENDSEC\n0\nEOF\n";
  const fs::path out = Scratch() / "label.vlw";
  fs::remove(out);
  const Outcome convert = Kerfcut({"convert", design.string(), out.string()});
  ASSERT_EQ(convert.status, 0) << convert.err;
  const Outcome info = Kerfcut({"info", out.string(), "--json"});
  ASSERT_EQ(info.status, 0) << info.err;
  // Checked first, because the next expectation would also pass if the text had been dropped.
  ASSERT_NE(info.out.find(R"("class":"CTextEle")"), std::string::npos) << info.out;
  // The test takes 999999 in the output as the mark of an empty box.
  EXPECT_EQ(info.out.find("999999"), std::string::npos) << info.out;
}

// A two-slide presentation: 13 elements on its first page, one square on its second.
TEST(Kerfcut, PageOpensThatPageOfAPdf) {
  const std::string slides =
      std::string(KERF_SOURCE_DIR) + "/import/tests/data/pdf/libreoffice_slide.pdf";
  const fs::path home = Scratch() / "pages_home";
  struct Case {
    std::vector<std::string> page;
    int status;
    // The space after the count matters: "elements: 1" alone would also match "elements: 13".
    const char* elements;  // the summary's count; the message otherwise
  } cases[] = {
      {{}, 0, "elements: 13 "},
      {{"--page", "2"}, 0, "elements: 1 "},
      {{"--page", "3"}, 1, "there is no page 3 (the file has 2 pages)\n"},
      {{"--page", "0"}, 2, "--page needs a page number from 1, not '0'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elements);
    std::vector<std::string> args{"info", slides};
    args.insert(args.end(), c.page.begin(), c.page.end());
    const Outcome run = Kerfcut(args, home.string());
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status == 0) {
      EXPECT_NE(run.out.find(c.elements), std::string::npos) << run.out;
    } else {
      EXPECT_TRUE(run.out.empty());
      // One message, and the one that says why.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      // Only the end is compared, so the message may have a prefix such as the severity.
      EXPECT_TRUE(run.err.ends_with(c.elements)) << run.err;
    }
  }
  // The option works for every verb that opens a design, before or after the others.
  const fs::path out = Scratch() / "slide2.vlw";
  fs::remove(out);
  // Here the option stands before the file names, while the cases above put it last.
  ASSERT_EQ(Kerfcut({"convert", "--page", "2", slides, out.string()}, home.string()).status, 0);
  // The converted file opens without --page and must hold the second page's single element.
  EXPECT_NE(Kerfcut({"info", out.string()}).out.find("elements: 1 "), std::string::npos);
}

}  // namespace
#include "testing/test_files.h"

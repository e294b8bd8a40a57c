// `kerfcut info` and `kerfcut convert`, run as the built program: output, exit
// status and what lands on disk.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path Scratch() {
  const fs::path dir = fs::path(KERF_TEST_TMP) / "kerfcut_info_convert";
  fs::create_directories(dir);
  return dir;
}

// Arguments are the tests' own plain paths, so single quotes are enough.
Outcome Kerfcut(const std::vector<std::string>& args) {
  std::string command = std::string("'") + KERFCUT_BIN + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  const fs::path errFile = Scratch() / "stderr.txt";
  command += " 2>'" + errFile.string() + "'";
  Outcome run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = Slurp(errFile);
  return run;
}

const std::string Golden = std::string(KERF_SOURCE_DIR) + "/document/tests/data/one_polyline.vlw";
// A circle, arc, ellipse, curve, rounded rectangle and a block holding a polyline.
const std::string Shapes = std::string(KERF_SOURCE_DIR) + "/kerfcut/tests/data/every_shape.vlw";

TEST(KerfcutInfo, JsonOfTheWorkedExample) {
  const Outcome run = Kerfcut({"info", Golden, "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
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
  std::ofstream(dir / "design.txt") << "not a design";
  std::ofstream(dir / "short.vlw") << "abc";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // a piece of standard error
  };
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

TEST(KerfcutConvert, WritesTheSameDocumentBytes) {
  for (const std::string& source : {Golden, Shapes}) {
    const fs::path out = Scratch() / "converted.VLW";
    fs::remove(out);
    const Outcome run = Kerfcut({"convert", source, out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Slurp(out), Slurp(source)) << source;
  }
}

}  // namespace

// `kerfcut plot` and `kerfcut preview` run as the built program: the stored cutting
// settings with options overriding them, the dialog's range checks, refusing to write
// over the design, failing job files, and a plot sent straight to a cutter queue.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "document/cut_doc.h"
#include "lettering/text_ele.h"
#include "model/poly_ele.h"
#include "output/plot_settings.h"
#include "output/plot_settings_record.h"
#include "testing/cups_test_support.h"
#include "testing/test_files.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string err;
};

std::string Slurp(const fs::path& path) {
  return kerf::testing::ReadAll(path);
}

class PlotVerbsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(KERF_TEST_TMP) / "kerfcut_plot" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Config");
    ::setenv("KERFSTUDIO_HOME", dir_.c_str(), 1);
    design_ = (dir_ / "sign.vlw").string();
    // Default A4 portrait page; one 1 cm line from the margins' upper-left corner.
    kerf::document::DocumentContent content;
    auto line = std::make_unique<kerf::model::CPolyEle>();
    line->points = {{1.2f, 28.7f}, {2.2f, 28.7f}};
    content.pattern.AddElement(std::move(line));
    const auto bytes = kerf::document::DocumentBytes(content);
    kerf::testing::WriteBytes(design_, bytes);
  }

  void AddText() {
    kerf::document::DocumentContent content;
    auto text = std::make_unique<kerf::lettering::CTextEle>();
    text->text = "H";
    text->height = 2;
    text->Move({0, 0}, {5, 5});
    content.pattern.AddElement(std::move(text));
    const auto bytes = kerf::document::DocumentBytes(content);
    kerf::testing::WriteBytes(design_, bytes);
  }

  // Arguments are the tests' own plain paths, so single quotes are enough.
  Outcome Kerfcut(const std::vector<std::string>& args) {
    std::string command = std::string("'") + KERFCUT_BIN + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    const fs::path errFile = dir_ / "stderr.txt";
    command += " 2>'" + errFile.string() + "'";
    Outcome run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = Slurp(errFile);
    return run;
  }

  fs::path dir_;
  std::string design_;
};

TEST_F(PlotVerbsTest, StoredSettingsWithOptionsOverridingThem) {
  kerf::output::PlotSettings stored;
  stored.offsetPaper = 0.1f;  // 1 mm
  stored.offsetKnife = 0.2f;
  stored.knifeScale = 2;
  kerf::testing::WriteBytes(dir_ / "Config" / "pltset.esf",
                            kerf::output::PlotSettingsRecord::Serialize(stored));

  Outcome run = Kerfcut({"plot", design_});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Slurp(dir_ / "sign.plt"), "IN;SP1;LT;\r\nPU78,78;PD78,472;PU0,0;\r\nPG;");

  const std::string job = (dir_ / "other.plt").string();
  run = Kerfcut({"plot", design_, "-o", job, "--origin-offset", "0,0", "--paper-scale", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Slurp(job), "IN;SP1;LT;\r\nPU0,0;PD0,787;PU0,0;\r\nPG;");
}

// The design's line starts at the margins' corner: a weed box there moves the job inward,
// and a line running past the margins is cut short; both are said, and the job is written.
TEST_F(PlotVerbsTest, MovedJobsAndPathsCutShortAreSaid) {
  const std::string job = (dir_ / "job.plt").string();
  Outcome run = Kerfcut({"plot", design_, "-o", job, "--weed-box", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "warning: The sign was moved 5 mm right and 5 mm down so that its weed box lies on "
            "the page.\n");

  kerf::document::DocumentContent content;
  auto line = std::make_unique<kerf::model::CPolyEle>();
  line->points = {{10.0f, 20.0f}, {30.0f, 20.0f}};  // past the right margin at 20 cm
  content.pattern.AddElement(std::move(line));
  kerf::testing::WriteBytes(design_, kerf::document::DocumentBytes(content));
  run = Kerfcut({"plot", design_, "-o", job});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "warning: 1 path runs past the page's margins and is cut short there.\n");
  EXPECT_NE(Slurp(job).find("PD"), std::string::npos);
}

// The settings are read once at start: a verb says a damaged record it uses, once, where
// it uses it; damaged records a verb does not say (the design's defaults) stay quiet.
TEST_F(PlotVerbsTest, ADamagedSettingsFileIsSaidByTheVerbsUsingIt) {
  for (const char* name : {"pltset.esf", "attribute.esf", "docset.esf", "inscale.esf"}) {
    kerf::testing::WriteBytes(dir_ / "Config" / name, std::string_view("\x01\x02\x03", 3));
  }
  const std::string damaged =
      "warning: The settings file pltset.esf is damaged; the missing settings keep their "
      "defaults.\n";
  Outcome run = Kerfcut({"plot", design_});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, damaged);
  EXPECT_NE(Slurp(dir_ / "sign.plt").find("PD"), std::string::npos);
  run = Kerfcut({"preview", design_, "-o", (dir_ / "preview.plt").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, damaged);
  run = Kerfcut({"version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

TEST_F(PlotVerbsTest, VersionNamesTheLicence) {
  const fs::path out = dir_ / "version.txt";
  const std::string command = std::string("'") + KERFCUT_BIN + "' version >'" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(Slurp(out).find("License: GPL-3.0-or-later"), std::string::npos) << Slurp(out);
}

TEST_F(PlotVerbsTest, HpglDesignsOpenThroughTheImportAndAreNeverOverwritten) {
  const std::string design = (dir_ / "square.plt").string();
  std::ofstream(design) << "IN;SP1;PU1000,1000;PD2000,1000,2000,2000;PU0,0;";
  Outcome run = Kerfcut({"plot", design});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("would overwrite the design"), std::string::npos) << run.err;
  const std::string job = (dir_ / "square-job.plt").string();
  run = Kerfcut({"plot", design, "-o", job});
  ASSERT_EQ(run.status, 0) << run.err;
  // 1000 units are 2.54 cm; portrait turns the design, the top margin is at 28.7 cm.
  EXPECT_EQ(Slurp(job), "IN;SP1;LT;\r\nPU10299,527;PD10299,1527,9299,1527;PU0,0;\r\nPG;");
}

TEST_F(PlotVerbsTest, PreviewIsTheDirectJob) {
  const std::string job = (dir_ / "preview.plt").string();
  const Outcome run = Kerfcut({"preview", design_, "-o", job});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Slurp(job), "IN;SP1;LT;\r\nPU472,11299;PD866,11299;PU0,0;\r\nPG;");
}

TEST_F(PlotVerbsTest, CuttingOptionsShapeThePreviewAndPanelsGiveAJobEach) {
  const std::string job = (dir_ / "preview.plt").string();
  Outcome run = Kerfcut({"preview", design_, "-o", job, "--mirror"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The line mirrored about its own box: the same place, cut the other way.
  EXPECT_EQ(Slurp(job), "IN;SP1;LT;\r\nPU866,11299;PD472,11299;PU0,0;\r\nPG;");

  // A 5 mm weed box makes the design 2 cm wide; 10 mm panels overlapping by 2 mm: three.
  run = Kerfcut({"plot", design_, "-o", job, "--weed-box", "5", "--weed-lines", "--overcut", "1",
                 "--order", "inside-out", "--panel-width", "10", "--panel-overlap", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (int panel = 1; panel <= 3; ++panel) {
    const fs::path file = dir_ / ("preview-panel" + std::to_string(panel) + ".plt");
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(Slurp(file).starts_with("IN;SP1;LT;")) << Slurp(file);
  }
  // The line lies in the first panel; the last holds only weed box pieces beyond the
  // margins, clipped away like anything else outside them.
  EXPECT_TRUE(Slurp((dir_ / "preview-panel1.plt").string()).starts_with("IN;SP1;LT;\r\nPU"));
  EXPECT_FALSE(fs::exists(dir_ / "preview-panel4.plt"));

  const struct {
    std::vector<std::string> args;
    std::string message;
  } refusals[] = {
      {{"--order", "sideways"}, ""},
      {{"--overcut", "3"}, "Overcut must be between 0 and 2 mm"},
      {{"--panel-width", "10", "--panel-overlap", "6"},
       "Panel overlap must be at most half the panel width"},
  };
  for (const auto& refusal : refusals) {
    std::vector<std::string> args{"plot", design_, "-o", (dir_ / "refused.plt").string()};
    args.insert(args.end(), refusal.args.begin(), refusal.args.end());
    run = Kerfcut(args);
    EXPECT_EQ(run.status, 2) << refusal.args[0];
    EXPECT_NE(run.err.find(refusal.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir_ / "refused.plt"));
  }
}

TEST_F(PlotVerbsTest, TextsAreCutThroughTheInstalledOutlineFonts) {
  AddText();
  const std::string job = (dir_ / "text.plt").string();
  const Outcome run = Kerfcut({"preview", design_, "-o", job});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = Slurp(job);
  // An "H" is one closed contour of twelve corners at least.
  EXPECT_GE(std::count(text.begin(), text.end(), ','), 2 * 12 + 1) << text;
}

TEST_F(PlotVerbsTest, RefusalsAndFailuresLeaveNoJob) {
  const std::string job = (dir_ / "job.plt").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"plot", design_, "-o", job, "--knife-offset", "1.5"},
       2,
       "error: Knife offset must be between 0 and 1 mm\n"},
      {{"plot", design_, "-o", job, "--knife-offset", "nan"},
       2,
       "error: Knife offset must be between 0 and 1 mm\n"},
      {{"plot", design_, "-o", job, "--origin-offset", "0,-6"},
       2,
       "error: Origin offset must be between -5 and 5 mm\n"},
      {{"plot", design_, "-o", job, "--paper-scale", "0"},
       2,
       "error: Invalidate scale on paper aspect\n"},
      {{"plot", design_, "-o", job, "--knife-scale", "10001"},
       2,
       "error: Invalidate scale on pen aspect\n"},
      {{"plot", design_, "-o", design_},
       2,
       "error: the job would overwrite the design " + design_ + "; name another file with -o\n"},
      {{"preview", design_, "-o", design_},
       2,
       "error: the job would overwrite the design " + design_ + "; name another file with -o\n"},
      {{"plot", design_, "-o", (dir_ / "no" / "job.plt").string()},
       1,
       "error: Failed to create plt file!\n"},
      {{"plot", design_, "-o", job, "--printer", "VELTA_Cli"}, 2, ""},
      {{"preview", design_}, 2, ""},
  };
  const std::string designBytes = Slurp(design_);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Outcome run = Kerfcut(c.args);
    EXPECT_EQ(run.status, c.status);
    if (c.err.empty()) {
      EXPECT_NE(run.err.find("usage: kerfcut"), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err, c.err);
    }
    EXPECT_FALSE(fs::exists(job));
  }
  EXPECT_EQ(Slurp(design_), designBytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
}

// The closest any point of an HPGL text's coordinate pairs comes to (x, y) cm.
double ClosestPoint(const std::string& hpgl, double x, double y) {
  double best = 1e9;
  // The coordinates follow the header's "IN;SP1;".
  std::string numbers = hpgl.substr(std::min(hpgl.size(), hpgl.find("PU")));
  for (char& c : numbers) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-')) c = ' ';
  }
  std::istringstream in(numbers);
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v * 0.00254);
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    best = std::min(best, std::hypot(values[i] - x, values[i + 1] - y));
  }
  return best;
}

TEST_F(PlotVerbsTest, BladePathShowsTheTipReachingCornersOnlyWhenCompensated) {
  kerf::document::DocumentContent content;
  auto square = std::make_unique<kerf::model::CPolyEle>();
  square->points = {{5, 5}, {7, 5}, {7, 7}, {5, 7}, {5, 5}};
  content.pattern.AddElement(std::move(square));
  kerf::testing::WriteBytes(design_, kerf::document::DocumentBytes(content));
  const std::string tip = (dir_ / "tip.plt").string();

  // Stored knife offset 0.5 mm: the job is compensated and the blade has that offset.
  kerf::output::PlotSettings stored;
  stored.knifeOffset = 0.05f;
  kerf::testing::WriteBytes(dir_ / "Config" / "pltset.esf",
                            kerf::output::PlotSettingsRecord::Serialize(stored));
  Outcome run = Kerfcut({"preview", design_, "-o", tip, "--blade-path"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string hpgl = Slurp(tip);
  ASSERT_EQ(hpgl.rfind("IN;SP1;\r\nPU", 0), 0u) << hpgl;
  for (auto [x, y] : {std::pair{7.0, 5.0}, {7.0, 7.0}, {5.0, 7.0}}) {
    EXPECT_LE(ClosestPoint(hpgl, x, y), 0.005 + 0.003) << x << "," << y;  // + a unit or so
  }

  // Not compensated, the same 0.5 mm blade turns inside the corners.
  stored.knifeOffset = 0;
  kerf::testing::WriteBytes(dir_ / "Config" / "pltset.esf",
                            kerf::output::PlotSettingsRecord::Serialize(stored));
  run = Kerfcut({"preview", design_, "-o", tip, "--blade-path", "--blade-offset", "0.5"});
  ASSERT_EQ(run.status, 0) << run.err;
  hpgl = Slurp(tip);
  for (auto [x, y] : {std::pair{7.0, 5.0}, {7.0, 7.0}, {5.0, 7.0}}) {
    EXPECT_GT(ClosestPoint(hpgl, x, y), 0.015) << x << "," << y;
  }

  const std::string svg = (dir_ / "tip.SVG").string();
  run = Kerfcut({"preview", design_, "-o", svg, "--blade-path"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = Slurp(svg);
  EXPECT_NE(text.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos) << text;
  EXPECT_NE(text.find("<polyline"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "Preview.tmp"));

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"preview", design_, "-o", tip, "--blade-offset", "0.5"},
        std::vector<std::string>{"preview", design_, "-o", tip, "--blade-path", "--blade-offset",
                                 "2"}}) {
    EXPECT_EQ(Kerfcut(args).status, 2);
  }
}

// Needs the private cupsd of the test fixture (the entry kerfcut_plot_send_test).
TEST_F(PlotVerbsTest, PrinterReceivesTheJobAndNoJobFileStays) {
  if (std::getenv("CUPS_SERVER") == nullptr) GTEST_SKIP() << "no private cupsd";
  const std::string device = kerf::testing::DeviceOutput("cli.plt");
  fs::remove(device);
  const Outcome run = Kerfcut({"plot", design_, "--printer", "VELTA_Cli"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto record = kerf::testing::WaitForLastJob("VELTA_Cli");
  EXPECT_EQ(record.name, (dir_ / "sign").string());
  const std::string expected = "IN;SP1;LT;\r\nPU0,0;PD0,393;PU0,0;\r\nPG;";
  EXPECT_EQ(kerf::testing::ReadAll(device), std::vector<char>(expected.begin(), expected.end()));
  EXPECT_FALSE(fs::exists(dir_ / "veltaplot.plt"));
}

}  // namespace

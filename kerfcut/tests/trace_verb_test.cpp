// `kerfcut trace`, run as the built program on pictures made on the spot: the traced
// document's paths at the picture's true size on the plot origin, the resolution from the
// file or --dpi (300 dpi, said, when the file has none), the options, and pictures or
// arguments it refuses without touching the output.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "document/attribute.h"
#include "document/attribute_record.h"
#include "document/cut_doc.h"
#include "platform/tests/picture_fixtures.h"
#include "testing/test_files.h"

namespace {

namespace fs = std::filesystem;
using kerf::platform::testing::EncodedPicture;
using kerf::testing::ReadAll;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

fs::path Scratch() {
  static const fs::path dir = kerf::testing::ScratchFolder("kerfcut_trace");
  return dir;
}

// The program's own folder is the scratch folder, so the line setting it reads is the test's.
Outcome Kerfcut(const std::vector<std::string>& args) {
  std::string command = "KERFSTUDIO_HOME='" + Scratch().string() + "' '" + KERFCUT_BIN + "'";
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
  run.err = ReadAll(errFile);
  return run;
}

std::string Picture(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const fs::path path = Scratch() / name;
  kerf::testing::WriteBytes(path, bytes);
  return path.string();
}

// A 2 x 1.5 inch picture: a black disc of 0.4 inch radius in the upper left, a black square
// ring (0.8 inch, 0.4 inch hole) in the upper right, on white.
QRgb DiscAndRing(int x, int y, double dpi) {
  const double u = (x + 0.5) / dpi, v = (y + 0.5) / dpi;
  const double ring = std::max(std::fabs(u - 1.5), std::fabs(v - 0.5));
  const bool ink = std::hypot(u - 0.5, v - 0.5) <= 0.4 || (ring <= 0.4 && ring > 0.2);
  return ink ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}
std::vector<std::uint8_t> DiscAndRingAt(double dpi, const char* format = "PNG") {
  const int w = static_cast<int>(2 * dpi), h = static_cast<int>(1.5 * dpi);
  return EncodedPicture(w, h, dpi, format, [dpi](int x, int y) { return DiscAndRing(x, y, dpi); });
}

struct Traced {
  std::vector<kerf::model::FRect> boxes;  // of each path, in document order
  kerf::model::FRect all;
  kerf::model::FPoint origin;
  std::vector<const kerf::model::CElement*> elements;
  std::unique_ptr<kerf::document::CCutDoc> doc;
};

Traced Open(const std::string& path) {
  static kerf::RecordingNotifier notifier;
  Traced traced;
  traced.doc = std::make_unique<kerf::document::CCutDoc>(notifier);
  EXPECT_TRUE(traced.doc->OnOpenDocument(path)) << path;
  traced.origin = traced.doc->Origin();
  const auto& pattern = traced.doc->Pattern();
  for (int i = 0; i < pattern.Count(); ++i) {
    const kerf::model::CElement* e = pattern.GetAt(i);
    traced.elements.push_back(e);
    traced.boxes.push_back(e->bounds);
    traced.all.minX = std::min(traced.all.minX, e->bounds.minX);
    traced.all.minY = std::min(traced.all.minY, e->bounds.minY);
    traced.all.maxX = std::max(traced.all.maxX, e->bounds.maxX);
    traced.all.maxY = std::max(traced.all.maxY, e->bounds.maxY);
  }
  return traced;
}

// The box of disc and ring together: from 0.1 to 1.9 inch across, 0.1 to 0.9 down, in cm
// from the picture's top-left corner on the plot origin, scaled by `scale`.
void ExpectPlacedAt(const Traced& traced, double scale) {
  const double inch = 2.54 * scale;
  EXPECT_NEAR(traced.all.minX, traced.origin.x + 0.1 * inch, 0.03);
  EXPECT_NEAR(traced.all.maxX, traced.origin.x + 1.9 * inch, 0.03);
  EXPECT_NEAR(traced.all.maxY, traced.origin.y - 0.1 * inch, 0.03);
  EXPECT_NEAR(traced.all.minY, traced.origin.y - 0.9 * inch, 0.03);
}

TEST(KerfcutTrace, PathsLieOverThePictureAtItsStatedResolution) {
  kerf::document::CAttribute attribute;
  attribute.lineType = 2;
  attribute.width = 1.5f;
  attribute.color = 0x00FF00u;
  attribute.layer = 1;  // traced paths are cut: the vector layer whatever is current
  fs::create_directories(Scratch() / "Config");
  kerf::testing::WriteBytes(Scratch() / "Config/attribute.esf",
                            kerf::document::AttributeRecord::Serialize(attribute));

  for (const char* format : {"PNG", "JPEG", "TIFF", "BMP"}) {
    SCOPED_TRACE(format);
    const std::string out = (Scratch() / "traced.vlw").string();
    const Outcome run = Kerfcut({"trace", Picture("disc_ring", DiscAndRingAt(200, format)), out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, 15), "3 closed paths,");
    const Traced traced = Open(out);
    ASSERT_EQ(traced.elements.size(), 3u);
    ExpectPlacedAt(traced, 1.0);
    for (const auto* e : traced.elements) {
      EXPECT_EQ(e->type, kerf::model::TypePoly);
      EXPECT_EQ(e->layer, kerf::model::VectorLayer);
      EXPECT_EQ(e->lineType, 2);
      EXPECT_EQ(e->width, 1.5f);
      EXPECT_EQ(e->color, 0x00FF00u);
      EXPECT_EQ(e->points.front(), e->points.back());
    }
  }
  fs::remove(Scratch() / "Config/attribute.esf");
}

TEST(KerfcutTrace, ResolutionComesFromDpiElseFromTheFileElse300) {
  const std::string out = (Scratch() / "scaled.vlw").string();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> picture;
    std::vector<std::string> options;
    double scale;
    bool saysSo;
  };
  const Case cases[] = {
      {"--dpi overrides the file's 200", DiscAndRingAt(200), {"--dpi", "100"}, 2.0, false},
      // PGM files hold no resolution at all.
      {"no resolution: 300 dpi", DiscAndRingAt(150, "PGM"), {}, 0.5, true},
      {"no resolution, --dpi given", DiscAndRingAt(150, "PGM"), {"--dpi", "150"}, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args{"trace", Picture("scaled", c.picture), out};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome run = Kerfcut(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("states no resolution: traced at 300 dpi") != std::string::npos,
              c.saysSo)
        << run.err;
    ExpectPlacedAt(Open(out), c.scale);
  }
}

TEST(KerfcutTrace, OptionsChooseInkAndCorners) {
  // Light red ink (luminance 146) on a transparent background: transparency is paper.
  const auto picture = Picture("colour", EncodedPicture(200, 100, 100, "PNG", [](int x, int y) {
                                 const bool ink = std::hypot(x - 50, y - 50) <= 40 ||
                                                  (x >= 120 && x < 180 && y >= 20 && y < 80);
                                 return ink ? qRgb(255, 100, 100) : qRgba(0, 0, 0, 0);
                               }));
  const std::string out = (Scratch() / "options.vlw").string();
  struct Case {
    std::vector<std::string> options;
    std::size_t paths;
  };
  const Case cases[] = {
      {{}, 2},  // Otsu's threshold finds the red
      {{"--threshold", "auto"}, 2},
      {{"--threshold", "100"}, 0},  // darker than any pixel
      {{"--threshold", "200"}, 2},
      {{"--threshold", "200", "--invert"}, 3},  // the paper around two holes
      {{"--turd-size", "3600"}, 1},             // the square is 3600 pixels
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"trace", picture, out};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome run = Kerfcut(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Open(out).elements.size(), c.paths) << ::testing::PrintToString(c.options);
  }
  // No corners at all round the square's; all corners leave it its four.
  const Outcome smooth = Kerfcut({"trace", picture, out, "--alphamax", "1.3334"});
  ASSERT_EQ(smooth.status, 0) << smooth.err;
  const std::size_t smoothPoints = Open(out).elements.back()->points.size();
  const Outcome sharp = Kerfcut({"trace", picture, out, "--alphamax", "0"});
  ASSERT_EQ(sharp.status, 0) << sharp.err;
  EXPECT_LT(Open(out).elements.back()->points.size(), smoothPoints);
}

TEST(KerfcutTrace, RefusesBadPicturesAndArgumentsLeavingTheOutputAlone) {
  const std::string out = (Scratch() / "kept.vlw").string();
  const std::string good = Picture("good.png", DiscAndRingAt(100));
  const std::string bad = Picture("bad.png", {'n', 'o', 't', ' ', 'P', 'N', 'G'});
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"trace", bad, out}, 1},
      {{"trace", (Scratch() / "missing.png").string(), out}, 1},
      {{"trace", good}, 2},
      {{"trace", good, (Scratch() / "kept.svg").string()}, 2},
      {{"trace", good, out, "--threshold", "256"}, 2},
      {{"trace", good, out, "--threshold", "dark"}, 2},
      {{"trace", good, out, "--alphamax", "2"}, 2},
      {{"trace", good, out, "--turd-size", "-1"}, 2},
      {{"trace", good, out, "--dpi", "0"}, 2},
      {{"trace", good, out, "--dpi"}, 2},
      {{"trace", good, out, "--sharpen"}, 2},
  };
  for (const Case& c : cases) {
    kerf::testing::WriteBytes(out, std::string_view("old document"));
    const Outcome run = Kerfcut(c.args);
    const std::string what = ::testing::PrintToString(c.args);
    EXPECT_EQ(run.status, c.status) << what;
    EXPECT_EQ(ReadAll(out), "old document") << what;
    EXPECT_FALSE(run.err.empty()) << what;
    if (c.status == 1) {
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one message: " << run.err;
    }
  }
}

}  // namespace

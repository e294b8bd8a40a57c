// A design written as SVG and read back keeps its geometry within 0.001 cm, with circles,
// arcs and ellipses coming back as the same exact elements; and `kerfcut export` writes
// such a file from any design it can open.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cmath>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "document/cut_doc.h"
#include "formats/format_table.h"
#include "import/svg_reader.h"
#include "lettering/text_ele.h"
#include "model/arc_ele.h"
#include "model/block_ele.h"
#include "model/circle_ele.h"
#include "model/ellipse_ele.h"
#include "model/path_sink.h"
#include "output/svg_writer.h"
#include "platform/freetype_fonts.h"
#include "testing/test_files.h"

namespace kerf {
namespace {

namespace fs = std::filesystem;

// The main test opens a design, writes its elements as SVG, opens that in a second document and
// compares the cut paths of both in each direction, then the parameters of the exact shapes. Two
// further tests feed SVG text straight to the reader and measure the bounds of the resulting
// outlines, and the last runs the built program for its exit statuses and files. Model coordinates
// are in centimetres with y growing upwards, while the SVG texts here use millimetres with y
// growing downwards.
const std::string Shapes = std::string(KERF_SOURCE_DIR) + "/kerfcut/tests/data/every_shape.vlw";

// The directory is created if needed but not emptied, so files of an earlier run may still be
// there.
fs::path Scratch() {
  const fs::path dir = fs::path(KERF_TEST_TMP) / "kerfcut_svg";
  fs::create_directories(dir);
  return dir;
}

// Opened onto a page without margins and large enough for everything, so that the SVG
// reader never moves a drawing into the printable area: geometry comes back unmoved.
document::DocumentServices Services() {
  // Static because the services keep only a pointer to the table, which must outlive this function
  // and the documents built from its result.
  static const document::FormatRegistry formats = formats::FormatTable();
  document::DocumentServices services;
  services.formats = &formats;
  services.currentPageRecord = [] {
    document::PageBlock page;
    page.width = page.height = 2000;
    page.left = page.top = page.right = page.bottom = 0;
    return std::optional<document::PageBlock>(page);
  };
  return services;
}

// Receives the cut paths of the elements and keeps their points. A span is only a view of the
// caller's points, so each path is copied; the integer that comes with it is ignored.
struct Collect : model::CPathSink {
  void CutPath(std::span<const model::FPoint> points, std::int32_t) override {
    paths.emplace_back(points.begin(), points.end());
  }
  std::vector<std::vector<model::FPoint>> paths;
};

std::vector<std::vector<model::FPoint>> Paths(const document::CPattern& pattern) {
  Collect sink;
  for (const auto& element : pattern.Elements()) element->CutPaths(sink);
  return sink.paths;
}

double DistanceToSegment(model::FPoint p, model::FPoint a, model::FPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // t is the position of the nearest point along the segment, 0 at a and 1 at b. A segment of no
  // length would divide by zero, so it takes t = 0 and the distance to a.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  // Keeps the nearest point on the segment rather than on the endless line. For p = (3, 4), a =
  // (0, 0) and b = (2, 0), t is 6 / 4 = 1.5 and becomes 1, giving hypot(1, 4), about 4.12, instead
  // of 4.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The largest distance from a point of `from` to the nearest segment of `to`.
double Deviation(const std::vector<std::vector<model::FPoint>>& from,
                 const std::vector<std::vector<model::FPoint>>& to) {
  // The measure works one way: an extra path in `to` goes unnoticed, and an empty `from` gives 0.
  // That is why the test calls it in both directions.
  double worst = 0;
  for (const auto& path : from) {
    for (model::FPoint p : path) {
      // If `to` holds no segment at all, this value survives and becomes the result, so lost
      // geometry fails the limit instead of passing as a perfect match.
      double nearest = 1e9;
      for (const auto& other : to) {
        // Starting at 1 pairs each point with the one before it; a path of fewer than two points
        // has no segment and is skipped.
        for (std::size_t i = 1; i < other.size(); ++i)
          nearest = std::min(nearest, DistanceToSegment(p, other[i - 1], other[i]));
      }
      worst = std::max(worst, nearest);
    }
  }
  return worst;
}

TEST(SvgRoundTripTest, GeometryComesBackWithinAHundredthOfAMillimetre) {
  RecordingNotifier notifier;
  document::CCutDoc original(notifier, Services());
  ASSERT_TRUE(original.OnOpenDocument(Shapes));
  std::vector<const model::CElement*> elements;
  // The pointers are borrowed from the document's pattern, so `original` must stay alive and
  // unchanged while they are written.
  for (const auto& element : original.Pattern().Elements()) elements.push_back(element.get());
  const std::string svg = (Scratch() / "every_shape.svg").string();
  ASSERT_TRUE(output::WriteSvgFile(svg, elements, original.PageRect(), notifier));

  document::CCutDoc back(notifier, Services());
  ASSERT_TRUE(back.OnOpenDocument(svg))
      << (notifier.entries.empty() ? "" : notifier.entries[0].text);
  EXPECT_TRUE(notifier.entries.empty());
  const auto before = Paths(original.Pattern());
  const auto after = Paths(back.Pattern());
  // Points are compared with segments, not with points, so a curve may come back divided at other
  // places as long as it stays within 0.001 cm.
  EXPECT_LT(Deviation(before, after), 0.001);
  EXPECT_LT(Deviation(after, before), 0.001);

  // The exact shapes return as themselves.
  int exact = 0;
  // Each original shape is compared with each returned one of the same type, and `exact` counts
  // those pairs. With one circle, one arc and one ellipse that makes three; a shape that came back
  // as plain paths would leave the count short.
  for (const auto& element : original.Pattern().Elements()) {
    for (const auto& candidate : back.Pattern().Elements()) {
      if (candidate->type != element->type) continue;
      if (auto* c = dynamic_cast<const model::CCircleEle*>(element.get())) {
        // The cast to a reference throws if the type tag and the actual class disagree, which
        // fails the test.
        auto& d = dynamic_cast<const model::CCircleEle&>(*candidate);
        EXPECT_NEAR(c->radius, d.radius, 1e-4);
        ++exact;
      } else if (auto* a = dynamic_cast<const model::CArcEle*>(element.get())) {
        auto& b = dynamic_cast<const model::CArcEle&>(*candidate);
        EXPECT_NEAR(a->startAngle, b.startAngle, 1e-3);
        EXPECT_NEAR(a->endAngle, b.endAngle, 1e-3);
        ++exact;
      } else if (auto* e = dynamic_cast<const model::CEllipseEle*>(element.get())) {
        auto& f = dynamic_cast<const model::CEllipseEle&>(*candidate);
        EXPECT_NEAR(e->radiusX, f.radiusX, 1e-4);
        EXPECT_NEAR(e->radiusY, f.radiusY, 1e-4);
        // An ellipse turned by half a turn is the same ellipse.
        const double turn = std::fmod(e->rotation - f.rotation + 2 * M_PI, M_PI);
        // The remainder lies between 0 and pi, and both ends mean equal directions. A difference
        // of -0.00001 gives about pi - 0.00001, and the smaller of the two distances is again
        // 0.00001.
        EXPECT_LT(std::min(turn, M_PI - turn), 1e-4);
        ++exact;
      }
    }
  }
  EXPECT_EQ(exact, 3);
}

// Lettering without paths becomes its outlines in our fonts, at the drawing's size and
// turned as the drawing turns it.
TEST(SvgRoundTripTest, TextsBecomeOutlinesInOurFonts) {
  platform::FreeTypeFonts fonts;
  RecordingNotifier notifier;
  // The services hold plain pointers to the fonts and the notifier, which therefore have to
  // outlive the import.
  lettering::TextServices services;
  services.fonts = &fonts;
  services.notifier = &notifier;
  const std::string svg =
      R"x(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="100mm" viewBox="0 0 100 100">)x"
      R"x(<text x="10" y="50" font-size="10" font-family="'DejaVu Sans', sans-serif">Sign</text>)x"
      R"x(<text transform="rotate(-90 80 80)" x="80" y="80" font-size="10">Up</text></svg>)x";
  document::CPattern pattern;
  import::CSvgReader reader(notifier);
  reader.SetTextServices(&services);
  // A view of the string's own bytes, not a copy, so `svg` must outlive the import.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(svg.data());
  ASSERT_TRUE(reader.ImportBytes(std::span(bytes, svg.size()), pattern, "text.svg"));
  EXPECT_TRUE(notifier.entries.empty());
  ASSERT_EQ(pattern.Count(), 2);
  for (const auto& element : pattern.Elements()) {
    ASSERT_EQ(element->type, model::TypeBlock);
    auto& block = dynamic_cast<const model::CBlockEle&>(*element);
    // Each word becomes one block whose members are the single outlines; a letter with a hole or a
    // dot contributes more than one.
    EXPECT_GE(block.MemberCount(), 2);
    for (const auto& member : block.Members()) {
      EXPECT_EQ(member->type, model::TypePoly);
      EXPECT_EQ(member->points.front(), member->points.back());  // closed outlines
    }
  }
  const model::FRect sign = pattern.GetAt(0)->bounds;
  // The viewBox makes one unit one millimetre, so x = 10 is 1 cm. The tolerance leaves room for
  // the gap between the pen position and the ink of the first letter.
  EXPECT_NEAR(sign.minX, 1.0, 0.15);
  EXPECT_GT(sign.maxX - sign.minX, 2.0);  // four letters, each wider than 0.5 cm
  EXPECT_LT(sign.maxY - sign.minY, 1.2);
  EXPECT_GT(sign.maxY, 5.5);  // cap height above the baseline at y = 5 cm
  const model::FRect up = pattern.GetAt(1)->bounds;
  EXPECT_GT(up.maxY - up.minY, up.maxX - up.minX);  // turned a quarter, reading upwards
  // The text turns about its own start at y = 80 mm from the top, which is 10 - 8 = 2 cm from the
  // bottom. Reading upwards, it must begin there and not extend below.
  EXPECT_GT(up.minY, 1.9);
}

// Centred and right-aligned lettering (text-anchor) lands about its point, as Inkscape
// writes centred signs.
TEST(SvgRoundTripTest, TextAnchorsPlaceTheOutlines) {
  platform::FreeTypeFonts fonts;
  RecordingNotifier notifier;
  lettering::TextServices services;
  services.fonts = &fonts;
  services.notifier = &notifier;
  // The same word is placed three times at x = 50. The font size comes from the outer group and
  // the last anchor from an inner one, so inheritance of both is tested too.
  const std::string svg =
      R"x(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="100mm" viewBox="0 0 100 100">)x"
      R"x(<g font-size="10"><text x="50" y="20">Sign</text>)x"
      R"x(<text x="50" y="50" text-anchor="middle">Sign</text>)x"
      R"x(<g text-anchor="end"><text x="50" y="80">Sign</text></g></g></svg>)x";
  document::CPattern pattern;
  import::CSvgReader reader(notifier);
  reader.SetTextServices(&services);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(svg.data());
  ASSERT_TRUE(reader.ImportBytes(std::span(bytes, svg.size()), pattern, "text.svg"));
  ASSERT_EQ(pattern.Count(), 3);
  // Refreshes the bounds from the elements before they are compared to within 0.001 cm.
  for (const auto& element : pattern.Elements()) element->RecalcBounds();
  const model::FRect start = pattern.GetAt(0)->bounds, middle = pattern.GetAt(1)->bounds,
                     end = pattern.GetAt(2)->bounds;
  EXPECT_NEAR(start.minX, 5.0, 0.15);
  // Centre and right edge are measured on the outlines themselves, hence the tight limit; the
  // start case above allows for the space before the first letter.
  EXPECT_NEAR((middle.minX + middle.maxX) / 2, 5.0, 1e-3);
  EXPECT_NEAR(end.maxX, 5.0, 1e-3);
  EXPECT_NEAR(middle.maxX - middle.minX, start.maxX - start.minX, 1e-3);
}

// Runs through the shell, so callers put each path in single quotes and a path must not contain
// one. Messages are discarded and only the exit status counts.
int Kerfcut(const std::string& arguments) {
  const std::string command = std::string("'") + KERFCUT_BIN + "' " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SvgRoundTripTest, KerfcutExportsAndReadsSvg) {
  const std::string svg = (Scratch() / "verb.svg").string();
  // A file left by an earlier run could otherwise pass for the export.
  std::filesystem::remove(svg);
  ASSERT_EQ(Kerfcut("export '" + Shapes + "' '" + svg + "'"), 0);
  EXPECT_TRUE(testing::ReadAll(svg).starts_with("<?xml"));
  EXPECT_EQ(Kerfcut("info '" + svg + "'"), 0);
  const std::string vlw = (Scratch() / "verb.vlw").string();
  EXPECT_EQ(Kerfcut("convert '" + svg + "' '" + vlw + "'"), 0);
  EXPECT_TRUE(std::filesystem::exists(vlw));
  // An output name with an unsupported extension is misuse and gives 2; a design that cannot be
  // opened, as on the next line, is a failure and gives 1.
  EXPECT_EQ(Kerfcut("export '" + Shapes + "' '" + (Scratch() / "out.txt").string() + "'"), 2);
  EXPECT_EQ(Kerfcut("export '" + (Scratch() / "missing.vlw").string() + "' '" + svg + "'"), 1);
  // A drawing of pictures only is refused, not opened empty.
  const std::string pictures = (Scratch() / "pictures.svg").string();
  testing::WriteBytes(pictures,
                      std::string_view(R"(<svg xmlns="http://www.w3.org/2000/svg">)"
                                       R"(<image width="9" height="9" href="a.png"/></svg>)"));
  EXPECT_EQ(Kerfcut("info '" + pictures + "'"), 1);
}

}  // namespace
}  // namespace kerf

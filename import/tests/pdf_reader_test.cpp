// The PDF reader: paths at true size with curves flattened to the SVG tolerance, a path
// filled and stroked cut once, glyph outlines, raster images skipped with one notice,
// page choice, turned pages, EPS through Ghostscript (and without it), and damaged,
// encrypted and empty files refused with one message and no change.
#include "import/pdf_reader.h"
#include "import/svg_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "document/pattern.h"
#include "import/tests/import_fixtures.h"
#include "import/tests/pdf_fixtures.h"
#include "model/poly_ele.h"
#include "model/rect_ops.h"
#include "testing/test_files.h"

namespace kerf::import {
namespace {

using testing::AssembledPdf;
using testing::Bytes;
using testing::CairoPdf;
using testing::Messages;

constexpr double CmPerPt = 2.54 / 72.0;

struct Imported {
  bool ok = false;
  document::CPattern pattern;
  RecordingNotifier notifier;
};

std::unique_ptr<Imported> Import(const std::string& file,
                                 const std::function<void(CPdfReader&)>& setup = {}) {
  auto result = std::make_unique<Imported>();
  CPdfReader reader(result->notifier);
  if (setup) setup(reader);
  const std::vector<std::uint8_t> bytes = Bytes(file);
  result->ok = reader.ImportBytes(bytes, result->pattern, "test.pdf");
  return result;
}

model::FRect Bounds(document::CPattern& pattern) {
  model::FRect box;
  for (const auto& e : pattern.Elements()) {
    e->RecalcBounds();
    model::Unite(box, e->bounds);
  }
  return box;
}

// A box given in points on a y-down page of `pageHeight` points, in y-up centimetres.
model::FRect PageBox(double x0, double y0, double x1, double y1, double pageHeight) {
  return {static_cast<float>(x0 * CmPerPt), static_cast<float>((pageHeight - y1) * CmPerPt),
          static_cast<float>(x1 * CmPerPt), static_cast<float>((pageHeight - y0) * CmPerPt)};
}

void ExpectBox(const model::FRect& actual, const model::FRect& expected, double tolerance) {
  EXPECT_NEAR(actual.minX, expected.minX, tolerance);
  EXPECT_NEAR(actual.minY, expected.minY, tolerance);
  EXPECT_NEAR(actual.maxX, expected.maxX, tolerance);
  EXPECT_NEAR(actual.maxY, expected.maxY, tolerance);
}

TEST(PdfReader, PathsComeAtTrueSizeWithCurvesWithinTheFlatness) {
  // A stroked rectangle and a filled circle of radius 36 pt (1.27 cm) on a 200 x 100 pt page.
  const std::string pdf = CairoPdf(200, 100, {[](cairo_t* cr) {
                                     cairo_rectangle(cr, 10, 20, 72, 36);
                                     cairo_stroke(cr);
                                     cairo_arc(cr, 150, 50, 36, 0, 2 * std::numbers::pi);
                                     cairo_fill(cr);
                                   }});
  auto in = Import(pdf);
  ASSERT_TRUE(in->ok) << Messages(in->notifier);
  EXPECT_TRUE(in->notifier.entries.empty()) << Messages(in->notifier);
  ASSERT_EQ(in->pattern.Count(), 2);
  in->pattern.GetAt(0)->RecalcBounds();
  ExpectBox(in->pattern.GetAt(0)->bounds, PageBox(10, 20, 82, 56, 100), 1e-4);

  const model::CElement& circle = *in->pattern.GetAt(1);
  const double cx = 150 * CmPerPt, cy = 50 * CmPerPt, r = 36 * CmPerPt;
  ASSERT_GT(circle.points.size(), 16u);
  for (model::FPoint p : circle.points) {
    // cairo's Bezier circle strays 0.03 % of the radius; flattening at most 0.001 cm.
    EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), r, 0.001 + 3e-4 * r);
  }
}

// A page's content stream, as its only page of `width` x `height` points.
std::string OnePage(const std::string& content, int width = 100, int height = 100,
                    const std::string& pageExtra = "") {
  return AssembledPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(width) + " " +
           std::to_string(height) + "] " + pageExtra + " /Contents 4 0 R >>",
       "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"});
}

TEST(PdfReader, APathFilledAndStrokedIsCutOnce) {
  struct Case {
    const char* what;
    const char* content;
  };
  const Case cases[] = {
      {"filled, then stroked at half scale",
       "1 0 0 rg 10 10 m 90 10 l 90 90 l f "
       "q 0.5 0 0 0.5 0 0 cm 20 20 m 180 20 l 180 180 l S Q"},
      {"filled and stroked in one go", "20 40 m 40 40 l 40 60 l h B"},
      {"the stroke alone after its fill is no repeat",
       "10 10 m 90 10 l 90 90 l f "
       "10 10 m 90 10 l S"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto in = Import(OnePage(c.content));
    ASSERT_TRUE(in->ok) << Messages(in->notifier);
    EXPECT_EQ(in->pattern.Count(), std::string(c.what).starts_with("the stroke alone") ? 2 : 1);
  }
}

TEST(PdfReader, AWhitePageBackgroundIsNotCut) {
  struct Case {
    const char* content;
    int elements;
  };
  const Case cases[] = {
      {"1 g 0 0 100 100 re f 0 g 10 10 20 20 re S", 1},  // the page painted white first
      {"1 g -0.5 0 100.5 99.7 re f", 0},      // within a millimetre of the page: nothing to cut
      {"1 g 10 10 50 50 re f", 1},            // white, but a shape on the page
      {"0.2 g 0 0 100 100 re f", 1},          // a coloured panel the size of the page
      {"1 g 0 0 m 100 0 l 50 100 l h f", 1},  // white, the page's size, no rectangle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    auto in = Import(OnePage(c.content));
    EXPECT_EQ(in->pattern.Count(), c.elements);
    if (c.elements == 0) {
      EXPECT_FALSE(in->ok);
      EXPECT_NE(Messages(in->notifier).find(NothingToCut), std::string::npos);
      continue;
    }
    EXPECT_TRUE(in->ok) << Messages(in->notifier);
  }
}

TEST(PdfReader, TextBecomesTheOutlinesOfItsEmbeddedGlyphs) {
  cairo_text_extents_t ink{};
  const std::string pdf =
      CairoPdf(300, 100, {[&ink](cairo_t* cr) {
                 cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                        CAIRO_FONT_WEIGHT_NORMAL);
                 cairo_set_font_size(cr, 40);
                 cairo_text_extents(cr, "IO", &ink);
                 cairo_move_to(cr, 20, 60);
                 cairo_show_text(cr, "IO");
               }});
  auto in = Import(pdf);
  ASSERT_TRUE(in->ok) << Messages(in->notifier);
  // I is one outline, O two.
  EXPECT_GE(in->pattern.Count(), 3);
  ExpectBox(Bounds(in->pattern),
            PageBox(20 + ink.x_bearing, 60 + ink.y_bearing, 20 + ink.x_bearing + ink.width,
                    60 + ink.y_bearing + ink.height, 100),
            0.01);
}

TEST(PdfReader, RasterImagesAreSkippedWithOneNotice) {
  const std::string pdf = CairoPdf(100, 100, {[](cairo_t* cr) {
                                     cairo_surface_t* image =
                                         cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
                                     cairo_set_source_surface(cr, image, 10, 10);
                                     cairo_paint(cr);
                                     cairo_surface_destroy(image);
                                     cairo_set_source_rgb(cr, 0, 0, 0);
                                     cairo_rectangle(cr, 50, 50, 20, 20);
                                     cairo_stroke(cr);
                                   }});
  auto in = Import(pdf);
  ASSERT_TRUE(in->ok) << Messages(in->notifier);
  EXPECT_EQ(in->pattern.Count(), 1);
  ASSERT_EQ(in->notifier.entries.size(), 1u);
  EXPECT_EQ(in->notifier.entries[0].severity, Severity::Information);
  EXPECT_EQ(in->notifier.entries[0].text,
            "test.pdf: 1 raster image was skipped; only vector paths are cut");
}

TEST(PdfReader, APageOfPicturesOnlyIsRefusedWithOneMessage) {
  const std::string pdf = CairoPdf(100, 100, {[](cairo_t* cr) {
                                     cairo_surface_t* image =
                                         cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
                                     cairo_set_source_surface(cr, image, 10, 10);
                                     cairo_paint(cr);
                                     cairo_surface_destroy(image);
                                   }});
  auto in = Import(pdf);
  EXPECT_FALSE(in->ok);
  EXPECT_EQ(in->pattern.Count(), 0);
  ASSERT_EQ(in->notifier.entries.size(), 1u) << Messages(in->notifier);
  EXPECT_EQ(in->notifier.entries[0].text,
            "Failed to import test.pdf: " + std::string(NothingToCut));
}

// Three pages; page n holds one square of side 10 n points.
std::string ThreePages() {
  std::vector<testing::PageDraw> pages;
  for (int n = 1; n <= 3; ++n) {
    pages.push_back([n](cairo_t* cr) {
      cairo_rectangle(cr, 0, 0, 10 * n, 10 * n);
      cairo_stroke(cr);
    });
  }
  return CairoPdf(100, 100, pages);
}

TEST(PdfReader, PageChoice) {
  struct Case {
    const char* what;
    std::optional<int> chosen;  // what the chooser answers, when there is one
    int expectedPage;           // 0: nothing read
    const char* message;
  };
  const Case cases[] = {
      {"the first page without a chooser", {}, 1, ""},
      {"the chooser's page", 2, 2, ""},
      {"the last page", 3, 3, ""},
      {"a declined choice reads nothing, silently", 0, 0, ""},
      {"a page past the end", 4, 0,
       "Failed to import test.pdf: there is no page 4 (the file has 3 pages)\n"},
  };
  const std::string pdf = ThreePages();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int askedWith = 0;
    auto in = Import(pdf, [&](CPdfReader& reader) {
      if (!c.chosen) return;
      reader.SetPageChooser([&askedWith, &c](int count) {
        askedWith = count;
        return *c.chosen;
      });
    });
    EXPECT_EQ(Messages(in->notifier), c.message);
    EXPECT_EQ(askedWith, c.chosen ? 3 : 0);
    ASSERT_EQ(in->ok, c.expectedPage != 0);
    if (!in->ok) {
      EXPECT_EQ(in->pattern.Count(), 0);
      continue;
    }
    const double side = 10.0 * c.expectedPage * CmPerPt;
    EXPECT_NEAR(Bounds(in->pattern).maxX, side, 1e-4);
  }
}

TEST(PdfReader, ATurnedPageIsReadAsItIsShown) {
  // A 200 x 100 pt page turned a quarter clockwise shows 100 wide and 200 high.
  const std::string pdf = OnePage("10 20 50 30 re S", 200, 100, "/Rotate 90");
  auto in = Import(pdf);
  ASSERT_TRUE(in->ok) << Messages(in->notifier);
  // (x, y) shows at (y, 200 - x), y up.
  ExpectBox(Bounds(in->pattern),
            {static_cast<float>(20 * CmPerPt), static_cast<float>(140 * CmPerPt),
             static_cast<float>(50 * CmPerPt), static_cast<float>(190 * CmPerPt)},
            1e-4);
}

TEST(PdfReader, UnusableFilesGetOneMessageAndChangeNothing) {
  const std::string valid = ThreePages();
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"not a PDF", "hello, world\n", "not a PDF, EPS or PostScript file"},
      {"a header and nothing else", "%PDF-1.7\n", "the PDF file is damaged"},
      {"cut short", valid.substr(0, 300), "the PDF file is damaged"},
      {"no pages",
       AssembledPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"}),
       "the PDF file has no pages"},
      {"encrypted (Ghostscript, user password \"user\")",
       kerf::testing::ReadAll(testing::SourceData("pdf/gs_encrypted.pdf")),
       "the PDF file is protected by a password"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingNotifier notifier;
    document::CPattern pattern;
    auto kept = std::make_unique<model::CPolyEle>();
    kept->points = {{0, 0}, {1, 1}};
    pattern.AddElement(std::move(kept));
    CPdfReader reader(notifier);
    const std::vector<std::uint8_t> bytes = Bytes(c.bytes);
    EXPECT_FALSE(reader.ImportBytes(bytes, pattern, "bad.pdf"));
    EXPECT_EQ(Messages(notifier), "Failed to import bad.pdf: " + std::string(c.message) + "\n");
    EXPECT_EQ(pattern.Count(), 1);
  }
}

// A triangle in an EPS whose bounding box starts at (10, 10): the page is cropped to it.
constexpr const char* TriangleEps =
    "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 10 110 60\n%%EndComments\n"
    "newpath 20 20 moveto 100 20 lineto 100 50 lineto closepath stroke\nshowpage\n";

TEST(PdfReader, EpsIsConvertedByGhostscriptAndCroppedToItsBoundingBox) {
  auto in = Import(TriangleEps);
  ASSERT_TRUE(in->ok) << Messages(in->notifier);
  ASSERT_EQ(in->pattern.Count(), 1);
  ExpectBox(Bounds(in->pattern),
            {static_cast<float>(10 * CmPerPt), static_cast<float>(10 * CmPerPt),
             static_cast<float>(90 * CmPerPt), static_cast<float>(40 * CmPerPt)},
            1e-3);
}

TEST(PdfReader, AFileNameCannotReachGhostscriptsCommandLine) {
  const auto path =
      kerf::testing::ScratchFile("pdf_reader", "-dNOSAFER %pipe%touch x.eps", TriangleEps);
  RecordingNotifier notifier;
  document::CPattern pattern;
  CPdfReader reader(notifier);
  EXPECT_TRUE(reader.ImportFile(path.string(), pattern)) << Messages(notifier);
  EXPECT_EQ(pattern.Count(), 1);
}

TEST(PdfReader, GhostscriptFailuresAreNamed) {
  struct Case {
    const char* what;
    std::string program;
    std::string postscript;
    const char* message;
  };
  const Case cases[] = {
      {"not installed", "/nonexistent/gs", TriangleEps,
       "EPS and PostScript files are converted by Ghostscript, which is not installed (install "
       "the package \"ghostscript\")"},
      {"a PostScript error", "gs", "%!PS\nnosuchname\n",
       "Ghostscript could not convert the file (Error: /undefined in nosuchname)"},
      {"an endless program", "gs", "%!PS\n{} loop\n",
       "Ghostscript did not finish converting the file in time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto in = Import(c.postscript, [&c](CPdfReader& reader) {
      reader.SetGhostscript({c.program, std::chrono::milliseconds(1500)});
    });
    EXPECT_FALSE(in->ok);
    EXPECT_EQ(Messages(in->notifier),
              "Failed to import test.pdf: " + std::string(c.message) + "\n");
  }
}

// Files other programs wrote (import/tests/data/pdf/make_pdf_fixtures.sh): how many
// elements, and where, in y-up centimetres.
TEST(PdfReader, FilesFromOtherWriters) {
  struct Case {
    const char* file;
    int page;
    int elements;
    model::FRect box;
  };
  const Case cases[] = {
      // LibreOffice Draw on A4: a 10 x 4 cm frame at (1, 1) cm from the top left, a filled
      // circle, a closed curve, and SIGN (four outlines).
      {"libreoffice_sign.pdf", 1, 7, {1.0f, 22.622f, 15.001f, 28.7f}},
      // LibreOffice Impress, 28 x 15.75 cm slides on a white background: a half-transparent
      // star, its fill and outline drawn apart, and "Open Day" (12 outlines) ...
      {"libreoffice_slide.pdf", 1, 13, {2.0f, 5.749f, 19.275f, 13.75f}},
      // ... and a half-transparent rectangle, 6 x 4 cm at (3, 3) cm.
      {"libreoffice_slide.pdf", 2, 1, {3.0f, 8.75f, 9.0f, 12.75f}},
      // Ghostscript's ps2pdf: a frame from (10, 10) to (278, 134) pt on a 288 x 144 pt page,
      // a disc and KERF (five outlines) in an embedded font.
      {"ghostscript_label.pdf", 1, 7, {0.3528f, 0.3528f, 9.8072f, 4.7272f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " page " + std::to_string(c.page));
    auto in = Import(kerf::testing::ReadAll(testing::SourceData(std::string("pdf/") + c.file)),
                     [&c](CPdfReader& reader) { reader.SetPage(c.page); });
    ASSERT_TRUE(in->ok) << Messages(in->notifier);
    EXPECT_TRUE(in->notifier.entries.empty()) << Messages(in->notifier);
    EXPECT_EQ(in->pattern.Count(), c.elements);
    ExpectBox(Bounds(in->pattern), c.box, 0.002);
  }
}

}  // namespace
}  // namespace kerf::import

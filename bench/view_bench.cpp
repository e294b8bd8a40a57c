// Repaint of the design view: 100,000 mixed elements (polylines, rectangles, circles,
// ellipses and some lettering) painted into a 1920 x 1080 image, whole and zoomed in,
// against a bare QPainter drawing the same polylines already in device coordinates with
// the same pens (checked to paint the very same pixels); and one mouse move of a rubber
// band over that design in a shown view, paint included.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <vector>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/testing/fixture_access.h"
#include "editor/cut_view.h"
#include "editor/nav_tools.h"
#include "editor/qt_draw_context.h"
#include "editor/tools/rect_tools.h"
#include "lettering/text_ele.h"
#include "model/circle_ele.h"
#include "model/ellipse_ele.h"
#include "model/poly_ele.h"
#include "model/rect_ele.h"
#include "platform/freetype_fonts.h"

namespace {

using namespace kerf;

constexpr int ElementCount = 100'000;
constexpr int Columns = 400;  // elements per row
constexpr float Cell = 0.5f;  // cm between elements

struct Fixture {
  Fixture() {
    services.fonts = &fonts;
    services.notifier = &notifier;
    for (int i = 0; i < ElementCount; ++i) {
      const float x = 1.0f + Cell * static_cast<float>(i % Columns);
      const float y = 1.0f + Cell * static_cast<float>(i / Columns);
      kerf::document::FixturePattern(doc).AddElement(Make(i, x, y));
    }
    document::PageBlock page;
    page.width = static_cast<std::int32_t>(Columns * Cell * 10 + 40);
    page.height = static_cast<std::int32_t>(ElementCount / Columns * Cell * 10 + 40);
    doc.SetPage(page);
    view = std::make_unique<editor::CCutView>(doc, attribute);
    view->resize(1920, 1080);
    view->FitPage();
  }

  std::unique_ptr<model::CElement> Make(int i, float x, float y) {
    const float s = Cell * 0.8f;
    switch (i % 50) {
      case 0: {
        auto text = std::make_unique<lettering::CTextEle>(&services);
        text->text = "Ab";
        text->height = s;
        text->points = {{x, y}};
        return text;
      }
      default:
        switch (i % 5) {
          case 0:
          case 1: {
            auto poly = std::make_unique<model::CPolyEle>();
            poly->points = {{x, y}, {x + s, y + s / 2}, {x, y + s}, {x + s, y + s}};
            return poly;
          }
          case 2: {
            auto rect = std::make_unique<model::CRectEle>();
            rect->points = {{x, y}, {x + s, y + s}};
            return rect;
          }
          case 3: {
            auto circle = std::make_unique<model::CCircleEle>();
            circle->points = {{x + s / 2, y + s / 2}};
            circle->SetRadius(s / 2);
            return circle;
          }
          default: {
            auto ellipse = std::make_unique<model::CEllipseEle>();
            ellipse->SetCentre(x + s / 2, y + s / 4);
            ellipse->radiusX = s / 2;
            ellipse->radiusY = s / 4;
            return ellipse;
          }
        }
    }
  }

  SilentNotifier notifier;
  platform::FreeTypeFonts fonts;
  lettering::TextServices services;
  document::CAttribute attribute;
  document::CCutDoc doc{notifier};
  std::unique_ptr<editor::CCutView> view;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// Records what the elements draw, already mapped to device pixels, with the QPen each
// polyline is stroked with and the filled outlines of the lettering: the floor then paints
// exactly what the view paints, with nothing of ours in between.
class CollectingContext : public editor::QtDrawContext {
 public:
  struct Run {
    QPen pen;
    std::vector<QPolygonF> polylines;  // stroked with `pen`, each on its own
    bool filled = false;
    QPainterPath path;  // filled with `fill` instead
    QColor fill;
  };

  using QtDrawContext::QtDrawContext;
  void WorldPolyline(std::span<const model::FPoint> points) override {
    model::CDrawContext::WorldPolyline(points);  // through Polyline below
  }
  void Polyline(std::span<const model::LPoint> points) override {
    if (points.size() < 2) return;  // the view draws nothing for these either
    QPolygonF polygon;
    for (const model::LPoint& p : points) polygon.append(ToDevice(p));
    const QPen pen = ToQPen(GetPen());
    if (runs.empty() || runs.back().filled || runs.back().pen != pen) {
      Run run;
      run.pen = pen;
      runs.push_back(std::move(run));
    }
    runs.back().polylines.push_back(std::move(polygon));
    ++polylines;
  }
  void FillPolygons(std::span<const std::span<const model::LPoint>> polygons,
                    std::uint32_t color) override {
    Run run;
    run.filled = true;
    run.fill = editor::ToQColor(color);
    run.path.setFillRule(Qt::OddEvenFill);
    for (const auto& polygon : polygons) {
      if (polygon.size() < 2) continue;
      QPolygonF q;
      for (const model::LPoint& p : polygon) q.append(ToDevice(p));
      run.path.addPolygon(q);
      run.path.closeSubpath();
    }
    runs.push_back(std::move(run));
  }
  std::vector<Run> runs;
  int polylines = 0;
};

void BM_ViewRepaintWhole(benchmark::State& state) {
  Fixture& f = Shared();
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    f.view->DrawContext().SetPainter(&painter);
    f.view->PaintDesign(painter);
    f.view->DrawContext().SetPainter(nullptr);
  }
  state.counters["elements"] = f.view->LastDrawnCount();
  state.SetItemsProcessed(state.iterations() * f.view->LastDrawnCount());
}
BENCHMARK(BM_ViewRepaintWhole)->Unit(benchmark::kMillisecond);

void BM_ViewRepaintZoomed(benchmark::State& state) {
  Fixture& f = Shared();
  const editor::ViewState whole = f.view->CurrentViewState();
  f.view->ShowVisible(model::FRect{50, 20, 60, 25});  // about one hundredth of the design
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    f.view->DrawContext().SetPainter(&painter);
    f.view->PaintDesign(painter);
    f.view->DrawContext().SetPainter(nullptr);
  }
  state.counters["elements"] = f.view->LastDrawnCount();
  f.view->RestoreViewState(whole);
}
BENCHMARK(BM_ViewRepaintZoomed)->Unit(benchmark::kMillisecond);

void SendMouse(QWidget& widget, QEvent::Type type, QPoint p, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(p), widget.mapToGlobal(QPointF(p)), button, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

// One mouse move per iteration, along a diagonal over the design, and the paint it asks
// for; counts the repaints of the design itself that the moves caused.
void FollowMouse(benchmark::State& state, editor::CCutView& view) {
  const int renders = view.PictureRenders();
  int step = 0;
  for (auto _ : state) {
    const int d = step++ % 400;
    SendMouse(view, QEvent::MouseMove, {900 + d, 500 + d / 2}, Qt::NoButton, Qt::NoButton);
    QApplication::processEvents();  // the paint the move asked for
  }
  state.counters["design_repaints"] = view.PictureRenders() - renders;
}

// The zoom window's band follows the mouse across the whole design: each move repaints
// the band's old and new place from the cached picture, never the 100,000 elements.
void BM_RubberBandMouseMove(benchmark::State& state) {
  Fixture& f = Shared();
  editor::CCutView& view = *f.view;
  view.show();
  QApplication::processEvents();
  view.StartZoomWindow();
  SendMouse(view, QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(view, QEvent::MouseButtonRelease, {200, 150}, Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
  FollowMouse(state, view);
  view.StartZoomWindow();  // drops the band
  view.hide();
}
BENCHMARK(BM_RubberBandMouseMove)->Unit(benchmark::kMicrosecond);

// The rectangle tool's band follows the mouse over the same design. Beside the band's
// repaint from the cache, each move looks for a hot point among the 100,000 elements.
void BM_DrawRectMouseMove(benchmark::State& state) {
  Fixture& f = Shared();
  editor::CCutView& view = *f.view;
  view.show();
  QApplication::processEvents();
  view.SetDrawTool(std::make_unique<editor::CRectTool>(&view));
  SendMouse(view, QEvent::MouseMove, {200, 150}, Qt::NoButton, Qt::NoButton);
  SendMouse(view, QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(view, QEvent::MouseButtonRelease, {200, 150}, Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
  FollowMouse(state, view);
  state.counters["elements"] = f.doc.Pattern().Count();
  view.ResetDrawTool();
  view.hide();
}
BENCHMARK(BM_DrawRectMouseMove)->Unit(benchmark::kMicrosecond);

// The floor: the same device polylines with the same pens (one setPen per change of pen),
// the lettering's outlines filled as the view fills them, and the page drawn by the same
// routine, into the same image without antialiasing. Before timing, the floor's picture
// must equal the view's pixel for pixel, or the comparison is void.
void PaintFloor(QPainter& painter, const CollectingContext& collected, const Fixture& f) {
  painter.fillRect(QRect(0, 0, 1920, 1080), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing, false);
  editor::DrawPageBackground(painter, f.view->Mapping(), f.doc, f.attribute);
  painter.setBrush(Qt::NoBrush);
  for (const CollectingContext::Run& run : collected.runs) {
    if (run.filled) {
      painter.fillPath(run.path, run.fill);
      continue;
    }
    painter.setPen(run.pen);
    for (const QPolygonF& polygon : run.polylines) painter.drawPolyline(polygon);
  }
}

void BM_BareQPainterPolylines(benchmark::State& state) {
  Fixture& f = Shared();
  CollectingContext collect(f.view->Mapping());
  QImage scratch(1920, 1080, QImage::Format_RGB32);
  QPainter scratchPainter(&scratch);
  collect.SetPainter(&scratchPainter);
  for (const auto& element : f.doc.Pattern().Elements()) element->Draw(collect);
  scratchPainter.end();

  QImage ours(1920, 1080, QImage::Format_RGB32);
  {
    QPainter painter(&ours);
    f.view->DrawContext().SetPainter(&painter);
    f.view->PaintDesign(painter);
    f.view->DrawContext().SetPainter(nullptr);
  }
  QImage image(1920, 1080, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PaintFloor(painter, collect, f);
  }
  if (image != ours) {
    state.SkipWithError("the floor does not paint the view's pixels");
    return;
  }
  for (auto _ : state) {
    QPainter painter(&image);
    PaintFloor(painter, collect, f);
  }
  state.counters["polylines"] = collect.polylines;
  state.counters["runs"] = static_cast<double>(collect.runs.size());
}
BENCHMARK(BM_BareQPainterPolylines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

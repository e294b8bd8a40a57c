// The design view's painting and printing; see cut_view.h.
#include "editor/cut_view.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "document/pattern.h"
#include "editor/grid.h"
#include "editor/tools/select_tool.h"
#include "model/check.h"
#include "model/image_ele.h"

namespace kerf::editor {

namespace {

// Paints the design from back to front (pictures, grid and page frame, layer 1, layer 2, blade
// path, thin parts) and prints it at true size. A repaint turns its region into world rectangles,
// SortForPainting picks the elements that come near one of them, and DrawGroup draws and counts
// these. While a preview is set, its paths take the place of the document's elements. The view
// observes its document from constructor to destructor, and document or selection changes only
// invalidate areas; the drawing follows in OnDraw.
constexpr double PointsToCm = 0.035278;

// Flat caps end a line exactly at its end points; square ones would add half a pixel at each end.
QPen OnePixel(QColor color, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(color, 1.0, style);
  pen.setCosmetic(false);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

// Pixel centres, so that one-pixel lines cover exactly one pixel.
QPointF Centre(QPoint p) {
  return QPointF(p.x() + 0.5, p.y() + 0.5);
}

void DrawGrid(QPainter& painter, const ViewMapping& mapping, const document::CAttribute& attr) {
  if (!attr.viewGrid) return;
  const FRect& v = mapping.Visible();
  const std::vector<double> xs = GridPositions(v.minX, v.maxX, attr.gridX);
  const std::vector<double> ys = GridPositions(v.minY, v.maxY, attr.gridY);
  // If either axis has no grid position in view, neither style draws anything.
  if (xs.empty() || ys.empty()) return;
  const DeviceRect client = mapping.Client();
  if (attr.gridType == 0) {
    // One pixel per crossing; a grid far denser than the pixels is not worth the points.
    if (xs.size() * ys.size() > 4'000'000) return;
    painter.setPen(OnePixel(Qt::black));
    std::vector<QPointF> points;
    points.reserve(xs.size() * ys.size());
    for (double x : xs)
      for (double y : ys)
        points.push_back(Centre(mapping.WorldToDevice(FPoint{float(x), float(y)})));
    painter.drawPoints(points.data(), static_cast<int>(points.size()));
    return;
  }
  painter.setPen(OnePixel(QColor(0xC0, 0xC0, 0xC0)));
  for (double x : xs) {
    // A vertical line's x does not depend on y, so 0 serves; the half pixel moves the line to the
    // pixel's centre.
    const double dx = mapping.WorldToDevice(FPoint{float(x), 0}).x() + 0.5;
    painter.drawLine(QPointF(dx, client.top), QPointF(dx, client.bottom));
  }
  for (double y : ys) {
    const double dy = mapping.WorldToDevice(FPoint{0, float(y)}).y() + 0.5;
    painter.drawLine(QPointF(client.left, dy), QPointF(client.right, dy));
  }
}

// drawPolygon closes the outline and also fills it with the current brush, so callers wanting a
// bare frame set NoBrush first.
void DrawClosedRect(QPainter& painter, const DeviceRect& r) {
  const QPointF pts[] = {Centre({r.left, r.bottom}), Centre({r.left, r.top}),
                         Centre({r.right, r.top}), Centre({r.right, r.bottom})};
  painter.drawPolygon(pts, 4);
}

}  // namespace

bool MayShow(const FRect& bounds, const FRect& visible, double margin) {
  if (!(bounds.minX <= bounds.maxX && bounds.minY <= bounds.maxY)) return true;
  return !(bounds.maxX + margin < visible.minX || bounds.minX - margin > visible.maxX ||
           bounds.maxY + margin < visible.minY || bounds.minY - margin > visible.maxY);
}

void DrawPageBackground(QPainter& painter, const ViewMapping& mapping, const document::CCutDoc& doc,
                        const document::CAttribute& attribute) {
  // The grid comes first so that the page frame and the origin mark lie over it.
  DrawGrid(painter, mapping, attribute);
  painter.setBrush(Qt::NoBrush);
  const DeviceRect page = mapping.WorldToDevice(doc.PageRect());
  const FRect margin = doc.MarginRect();
  painter.setPen(OnePixel(Qt::black));
  DrawClosedRect(painter, page);
  painter.setPen(OnePixel(QColor(0x60, 0x60, 0x60), Qt::DotLine));
  DrawClosedRect(painter, mapping.WorldToDevice(margin));

  // The shadow: lines end one pixel short, as line drawing leaves out its end point.
  painter.setPen(OnePixel(QColor(0x60, 0x60, 0x60)));
  // The shadow is four rows below and four columns to the right, starting 6 pixels in. For L = 100
  // and R = 300 the rows run from 106 to 299. The columns go down to B + 3 and so fill the corner
  // the rows leave open. The tests skip lines that would run backwards on a page only a few pixels
  // wide or high.
  const int L = page.left, T = page.top, R = page.right, B = page.bottom;
  for (int i = 0; i < 4; ++i) {
    if (R - 1 >= L + 6) painter.drawLine(Centre({L + 6, B + i}), Centre({R - 1, B + i}));
  }
  for (int j = 0; j < 4; ++j) {
    if (B + 3 >= T + 6) painter.drawLine(Centre({R + j, T + 6}), Centre({R + j, B + 3}));
  }

  const bool portrait = doc.Page().IsPortrait();
  const FPoint o = doc.Origin();
  painter.setPen(OnePixel(Qt::black));
  auto line = [&](float x1, float y1, float x2, float y2) {
    painter.drawLine(Centre(mapping.WorldToDevice(FPoint{x1, y1})),
                     Centre(mapping.WorldToDevice(FPoint{x2, y2})));
  };
  line(o.x - 0.5f, o.y, o.x + 0.5f, o.y);
  line(o.x, o.y - 0.5f, o.x, o.y + 0.5f);
  // The origin mark is a cross reaching 0.5 cm each way with a circle of 0.25 cm radius. Zoomed
  // out far enough the radius rounds to zero and the circle is left out.
  const int radius = mapping.WorldToPixels(0.25);
  if (radius > 0) painter.drawEllipse(Centre(mapping.WorldToDevice(o)), radius, radius);
  // A mark 3 cm long on the margin frame: on the top edge for portrait, on the left edge
  // otherwise, starting 3 cm from the corner. With margin.maxX at 20 the portrait mark runs from
  // 14 to 17.
  if (portrait) {
    line(margin.maxX - 6, margin.maxY, margin.maxX - 3, margin.maxY);
  } else {
    line(margin.minX, margin.maxY - 6, margin.minX, margin.maxY - 3);
  }
}

CCutView::CCutView(document::CCutDoc& doc, document::CAttribute& attribute, QWidget* parent)
    : CActionView(doc, attribute, parent) {
  SetSelectTool(std::make_unique<CSelectTool>(this));
  doc.AddObserver(*this);
}

CCutView::~CCutView() {
  Document().RemoveObserver(*this);
}

void CCutView::OnAreaChanged(const model::FRect& world, int growPixels) {
  InvalidateWorld(world, growPixels);
  // An edit can make or mend a thin part anywhere its pieces reach: all is found again.
  if (thinParts_.Shown()) {
    thinParts_.Invalidate();
    InvalidatePicture();
  }
}

CSelectTool& CCutView::Selector() {
  auto* selector = dynamic_cast<CSelectTool*>(&SelectTool());
  KERF_CHECK(selector != nullptr);
  return *selector;
}

// Reset comes after the delete action has been added, so that the selection keeps no pointers to
// the removed elements.
void CCutView::OnDeleteKey() {
  CSelectTool& selector = Selector();
  selector.CloseRubberBand();
  document::CCutDoc& doc = Document();
  doc.EditHistory().Add(std::make_unique<document::CDeleteAction>(doc));
  selector.Reset();
}

bool CCutView::SelectorBusy() const {
  const auto* selector = dynamic_cast<const CSelectTool*>(&SelectTool());
  return selector && selector->GetState() != CSelectTool::State::Idle;
}

void CCutView::OnSelectionChanged(const model::FRect& marks) {
  // Node marks and dotted pens reach past the elements' bounds by a few pixels.
  InvalidateWorld(marks, document::DefaultGrowPixels);
}

void CCutView::OnElementsRemoved() {
  // Reset drops the selection's pointers; a stand-in tool only drops its gesture.
  if (auto* selector = dynamic_cast<CSelectTool*>(&SelectTool()))
    selector->Reset();
  else
    SelectTool().Cancel();
}

CCutView::PaintGroups CCutView::SortForPainting(const document::CPattern& pattern, bool pictures,
                                                bool layer1, bool layer2,
                                                std::span<const FRect> areas) const {
  // The groups hold plain pointers into the pattern, in its order, so elements of one group keep
  // their stacking. They are valid only while the pattern is unchanged.
  PaintGroups groups;
  // Node marks and wide pens reach past the bounds by a few pixels.
  const double slack = Mapping().PixelsToWorld(8);
  for (const auto& element : pattern.Elements()) {
    std::vector<const model::CElement*>* group = nullptr;
    // The type is tested before the layer, so a picture goes to its own group whatever layer it is
    // on, and one that is not loaded is left out.
    if (element->type == model::TypeImage) {
      const auto* image = dynamic_cast<const model::CImageEle*>(element.get());
      if (pictures && image && image->loaded) group = &groups.pictures;
    } else if (element->layer == model::ImageLayer) {
      if (layer1) group = &groups.layer1;
    } else if (element->layer == model::VectorLayer) {
      if (layer2) group = &groups.layer2;
    }
    if (!group) continue;
    // The margin grows with the pen: a width of 10 adds about 0.35 cm. The cap of 1000 limits that
    // to about 35 cm, and fmin also yields 1000 for a NaN width, so a bad width widens the test
    // rather than hiding the element.
    const double margin = slack + std::fmin(std::fabs(element->width), 1000.0f) * PointsToCm;
    if (std::ranges::none_of(
            areas, [&](const FRect& area) { return MayShow(element->bounds, area, margin); }))
      continue;
    group->push_back(element.get());
  }
  return groups;
}

void CCutView::DrawGroup(std::span<const model::CElement* const> group) {
  for (const model::CElement* element : group) element->Draw(DrawContext());
  // Adds up over the groups of one paint; PaintDesign sets the count back to zero.
  lastDrawn_ += static_cast<int>(group.size());
}

// Needs a preview to be set; PaintDesign checks that. Each path's bounding box is tested first, so
// paths outside the repainted areas cost no conversion of points. A pen width of 0 is one pixel at
// any scale.
void CCutView::DrawBladePath(QPainter& painter, std::span<const FRect> areas) {
  painter.setPen(QPen(QColor(0, 0, 255), 0));
  const double slack = Mapping().PixelsToWorld(2);
  QPolygonF polygon;
  for (const model::CPointArray& path : preview_->BladePath()) {
    FRect box;
    for (const FPoint p : path) {
      box.minX = std::min(box.minX, p.x);
      box.minY = std::min(box.minY, p.y);
      box.maxX = std::max(box.maxX, p.x);
      box.maxY = std::max(box.maxY, p.y);
    }
    if (std::ranges::none_of(areas, [&](const FRect& area) { return MayShow(box, area, slack); }))
      continue;
    polygon.clear();
    for (const FPoint p : path) polygon << Mapping().WorldToDeviceF(p.x, p.y);
    painter.drawPolyline(polygon);
  }
}

// Takes ownership and destroys any earlier preview; null brings the document's own elements back.
void CCutView::SetPreview(std::unique_ptr<PlotPreview> preview) {
  preview_ = std::move(preview);
  InvalidatePicture();
}

std::unique_ptr<PlotPreview> CCutView::TakePreview() {
  InvalidatePicture();
  // Moving out leaves preview_ null, so the next paint shows the document again.
  return std::move(preview_);
}

void CCutView::PaintDesign(QPainter& painter) {
  PaintDesign(painter, QRegion(rect()));
}

void CCutView::PaintDesign(QPainter& painter, const QRegion& area) {
  lastDrawn_ = 0;
  // White is filled in even when the mapping is not valid, so the area never keeps old pixels.
  for (const QRect& r : area) painter.fillRect(r, Qt::white);
  if (!Mapping().IsValid()) return;
  // Only elements that reach the area are drawn: a small repaint of a large design (a
  // changed element, the strips a scroll uncovers) stays small. Past a few rectangles
  // their bounding box tests faster.
  std::vector<FRect> world;
  // QRect::right() is left + width - 1, which would lose a pixel column: for left 10 and width 5
  // it gives 14, and the sum used here gives 15.
  auto add = [&](const QRect& r) {
    world.push_back(Mapping().DeviceToWorld(
        DeviceRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}));
  };
  if (area.rectCount() <= 8) {
    for (const QRect& r : area) add(r);
  } else {
    add(area.boundingRect());
  }
  // Without a host both layers show. Pictures have no tab of their own and follow the first
  // layer's.
  const bool layer1 = !Host() || Host()->LayerVisible(0);
  const bool layer2 = !Host() || Host()->LayerVisible(1);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const bool document = !preview_;
  // With a preview set all three flags are false, so the document's groups come back empty and
  // only the page background is drawn from it.
  const PaintGroups groups = SortForPainting(Document().Pattern(), document && layer1,
                                             document && layer1, document && layer2, world);
  DrawGroup(groups.pictures);
  DrawPageBackground(painter, Mapping(), Document(), Attribute());
  DrawGroup(groups.layer1);
  DrawGroup(groups.layer2);
  if (layer2 && preview_) {
    // The temporary groups live until the end of this statement, long enough for the span
    // DrawGroup receives. Preview paths follow the second layer's tab.
    DrawGroup(SortForPainting(preview_->Paths(), false, false, true, world).layer2);
    if (showBladePath) DrawBladePath(painter, world);
  }
  if (layer2 && thinParts_.Shown())
    thinParts_.Draw(painter, Mapping(), Document().Pattern(), world);
}

void CCutView::ShowThinParts(double minWidth) {
  thinParts_.Show(minWidth);
  InvalidatePicture();
}

void CCutView::OnDraw(QPainter& painter, const QRegion& dirty) {
  PaintDesign(painter, dirty);
}

// Prints pictures, the origin mark and the image layer. Layer tabs and the plot preview play no
// part, and if the painter cannot start, nothing is printed.
void CCutView::Print(QPrinter& printer, bool preview) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // The printable area in the printer's device pixels, then in centimetres of the paper:
  // one centimetre on paper is one centimetre of the design.
  const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
  const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
  const QMarginsF offsets = printer.pageLayout().marginsPixels(printer.resolution());
  // The fallback keeps a printer that reports no resolution from causing a division by zero.
  const double dpi = printer.resolution() > 0 ? printer.resolution() : 72.0;
  const double cmPerPixel = 2.54 / dpi;
  // Paper pixels count down from the top and world y up from the bottom, hence the subtraction
  // from the paper height. At 300 dpi, with paper 2480 x 3508 and margins of 118, the area is 2244
  // x 3272 pixels and the world rectangle runs from about 1.0 to 20.0 in x and 1.0 to 28.7 in y.
  const FRect world{
      static_cast<float>(offsets.left() * cmPerPixel),
      static_cast<float>((paper.height() - offsets.top() - area.height()) * cmPerPixel),
      static_cast<float>((offsets.left() + area.width()) * cmPerPixel),
      static_cast<float>((paper.height() - offsets.top()) * cmPerPixel)};
  ViewMapping mapping;
  mapping.SetFull(DeviceRect{0, 0, area.width(), area.height()}, world);
  QtDrawContext context(mapping);
  context.SetPainter(&painter);
  Document().Pattern().DrawImages(context, model::NoColorOverride,
                                  preview ? document::CPattern::ImageDrawing::PictureScaled
                                          : document::CPattern::ImageDrawing::Picture);
  // Origin mark as on screen.
  const FPoint o = Document().Origin();
  painter.setPen(QPen(Qt::black, 0));
  auto line = [&](float x1, float y1, float x2, float y2) {
    painter.drawLine(mapping.WorldToDeviceF(x1, y1), mapping.WorldToDeviceF(x2, y2));
  };
  line(o.x - 0.5f, o.y, o.x + 0.5f, o.y);
  line(o.x, o.y - 0.5f, o.x, o.y + 0.5f);
  // Scale converts the 0.25 cm radius to printer pixels, unrounded, unlike the whole-pixel radius
  // on screen.
  const double r = 0.25 * mapping.Scale();
  painter.drawEllipse(mapping.WorldToDeviceF(o.x, o.y), r, r);
  // Drawn after the origin mark, so the image layer's lines lie over it.
  Document().Pattern().DrawLayer(context, model::NoColorOverride, model::ImageLayer);
  painter.end();
}

}  // namespace kerf::editor

// The image tool; see image_tool.h.
#include "editor/tools/image_tool.h"

#include <QFileDialog>
#include <QPainter>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/pattern.h"
#include "editor/action_view.h"
#include "model/image_ele.h"
#include "model/notifier.h"

namespace kerf::editor {

namespace {
// Key of the start prompt among the "Messagebox" texts; the base class gets it in the constructor
// and Load shows it once a picture is ready.
constexpr int ImageStart = 1028;
}

CImageTool::CImageTool(CActionView* view) : CDrawTool(view, ImageStart) {}
CImageTool::~CImageTool() = default;

std::string CImageTool::AskForFile(QWidget* parent) {
  const QString path = QFileDialog::getOpenFileName(
      parent, QString(), QString(),
      "Image "
      "Files(*.bmp;*.jpg;*.jpeg;*.jpe;*.jfif;*.gif;*.tif;*.tiff;*.png;*.dib;*.wmf;*.emf;*.ico)"
      " (*.bmp *.jpg *.jpeg *.jpe *.jfif *.gif *.tif *.tiff *.png *.dib *.wmf *.emf *.ico)");
  return path.toStdString();
}

// A picture goes through three gates: the element must be an image, the file must load, and the
// result must be showable (`loaded`). Failing either of the last two drops image_ and leaves the
// state Cancelled, so that AddPoint and PlacedOutline do nothing.
bool CImageTool::Load(const std::string& path) {
  document::CCutDoc& doc = view_->Document();
  std::unique_ptr<model::CElement> element = doc.Pattern().NewElement(model::TypeImage);
  auto* image = dynamic_cast<model::CImageEle*>(element.get());
  if (!image) return false;
  // Ownership passes from `element` to image_ in two steps, since the cast yields a raw pointer.
  // When the cast fails, `element` still owns the object and deletes it on return.
  element.release();
  image_.reset(image);
  if (!image_->LoadFile(path, doc.GetNotifier())) {
    image_.reset();
    state_ = State::Cancelled;
    return false;
  }
  if (!image_->loaded) {
    // Placed anyway it would be an invisible, unselectable element.
    doc.GetNotifier().Error("The picture " + path +
                            " cannot be shown: its format is not supported here (for example "
                            "WMF or EMF). Save it as PNG, JPEG or BMP and load that.");
    image_.reset();
    state_ = State::Cancelled;
    return false;
  }
  state_ = State::Loaded;
  clicks_ = 0;
  ShowStartPrompt();
  return true;
}

ToolResult CImageTool::OnRButtonDown(const ToolEvent&) {
  return ToolResult::Finished;
}

std::optional<QCursor> CImageTool::Cursor() const {
  if (state_ == State::Loaded) return QCursor(Qt::CrossCursor);
  return std::nullopt;
}

// Each click places a separate copy, and image_ itself stays unplaced, so one loaded picture can
// be put down several times.
void CImageTool::AddPoint(model::FPoint point, bool) {
  cursorKnown_ = true;
  if (state_ != State::Loaded) return;
  model::CImageEle placed;
  placed.CopyFrom(*image_);
  // Shifts the copy so that its low corner lands on the click: with a corner at (2, 3) and a click
  // at (10, 5) everything moves by (8, 2).
  placed.Move(model::FPoint{image_->bounds.minX, image_->bounds.minY}, point);
  const document::CAttribute& attribute = view_->Attribute();
  // The line setting is copied by hand and the layer fixed to ImageLayer, which is why Commit is
  // called with takeLineSetting false.
  placed.lineType = attribute.lineType;
  placed.width = attribute.width;
  placed.color = attribute.color;
  placed.layer = model::ImageLayer;
  Commit("Image", placed, false);
}

// Takes only the size from image_ and the position from cursor_. It is empty until a mouse move or
// click has set cursorKnown_, so no outline appears at a meaningless place.
QRect CImageTool::PlacedOutline() const {
  if (state_ != State::Loaded || !cursorKnown_) return {};
  const model::FRect& b = image_->bounds;
  const model::FPoint low = cursor_;
  const model::FPoint high{low.x + (b.maxX - b.minX), low.y + (b.maxY - b.minY)};
  const QPoint a = view_->Mapping().WorldToDevice(low);
  const QPoint c = view_->Mapping().WorldToDevice(high);
  // World and device axes may run in opposite directions, so the corners are sorted; unsorted ones
  // could give a QRect that counts as empty.
  return QRect(QPoint(std::min(a.x(), c.x()), std::min(a.y(), c.y())),
               QPoint(std::max(a.x(), c.x()), std::max(a.y(), c.y())));
}

QRect CImageTool::OverlayBounds() const {
  return PlacedOutline() | Snapper().MarkerBounds();
}

void CImageTool::DrawOverlay(QtDrawContext& context) const {
  Snapper().DrawMarker(context);
  QPainter* painter = context.Painter();
  const QRect outline = PlacedOutline();
  if (!painter || outline.isEmpty()) return;
  painter->setPen(QPen(Qt::black, 1));
  painter->setBrush(Qt::NoBrush);
  // Insetting by half a pixel centres the one-pixel pen on pixel centres: a 10-pixel span from 5
  // is drawn from 5.5 to 14.5 and covers pixels 5 to 14.
  painter->drawRect(QRectF(outline).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace kerf::editor

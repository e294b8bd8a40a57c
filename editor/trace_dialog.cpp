// The trace dialog; see trace_dialog.h.
#include "editor/trace_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "document/attribute.h"
#include "editor/dialog_buttons.h"
#include "language/language.h"

namespace kerf::editor {

namespace {

// An empty lookup result means there is no translation for the key, and the English text stands
// in.
QString Text(const document::CAttribute& attribute, int key, const char* english) {
  const std::string text = language::LookUpText(attribute, "TraceDlg", key);
  return QString::fromStdString(text.empty() ? english : text);
}

}  // namespace

// Shrinks by a whole-number step, each output pixel being the mean of a step by step block. A
// picture that already fits, or a limit of zero or less, comes back as an unchanged copy.
model::GreyPicture ReducedPicture(const model::GreyPicture& picture, int longest) {
  const int side = std::max(picture.width, picture.height);
  if (side <= longest || longest <= 0) return picture;
  // Rounded up so that the longer side ends within the limit: 1000 x 600 with a limit of 300 gives
  // step 4 and 250 x 150, where rounding down would give step 3 and a width of 333.
  const int step = (side + longest - 1) / longest;
  model::GreyPicture out;
  out.width = std::max(1, picture.width / step);
  out.height = std::max(1, picture.height / step);
  // The resolution falls by the same step, so the picture keeps its physical size: 1000 pixels at
  // 500 dpi become 250 at 125, still two inches.
  out.dpiX = picture.dpiX / step;
  out.dpiY = picture.dpiY / step;
  out.levels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      unsigned sum = 0;
      for (int dy = 0; dy < step; ++dy)
        for (int dx = 0; dx < step; ++dx)
          sum += picture.levels[static_cast<std::size_t>(y * step + dy) * picture.width +
                                static_cast<std::size_t>(x * step + dx)];
      out.levels[static_cast<std::size_t>(y) * out.width + x] =
          static_cast<std::uint8_t>(sum / static_cast<unsigned>(step * step));
    }
  }
  return out;
}

TraceDialog::TraceDialog(const document::CAttribute& attribute, const model::GreyPicture& picture,
                         QWidget* parent)
    : QDialog(parent), attribute_(attribute) {
  setObjectName("TraceDialog");
  setWindowTitle(Text(attribute, 1000, "Trace"));
  reduced_ = ReducedPicture(picture, TracePreviewSize);
  // Taken from the widths rather than the step, which ReducedPicture doesn't return. An empty
  // picture gets 1, which avoids a division by zero.
  reduction_ = reduced_.width > 0 ? static_cast<double>(picture.width) / reduced_.width : 1.0;

  const trace::TraceOptions defaults;
  autoThresholdBox = new QCheckBox(Text(attribute, 1001, "Automatic threshold (Otsu)"), this);
  autoThresholdBox->setChecked(true);
  thresholdSlider = new QSlider(Qt::Horizontal, this);
  thresholdSlider->setRange(1, 255);
  // Starts at the threshold chosen for the full picture with default options, so that switching to
  // manual begins from a sensible value.
  thresholdSlider->setValue(trace::ChosenThreshold(picture, defaults));
  thresholdSlider->setEnabled(false);
  invertBox = new QCheckBox(Text(attribute, 1003, "Invert"), this);
  despeckleSpin = new QSpinBox(this);
  despeckleSpin->setRange(0, 100000);
  despeckleSpin->setValue(defaults.turdSize);
  cornerSpin = new QDoubleSpinBox(this);
  cornerSpin->setRange(0, trace::MaxAlpha);
  // Set before the value, because the spin box rounds to its decimals and would otherwise cut the
  // default to two places.
  cornerSpin->setDecimals(4);
  cornerSpin->setSingleStep(0.1);
  cornerSpin->setValue(defaults.alphaMax);
  optimiseBox = new QCheckBox(Text(attribute, 1006, "Optimise curves"), this);
  optimiseBox->setChecked(defaults.optimiseCurves);
  removePictureBox = new QCheckBox(Text(attribute, 1007, "Remove the picture after tracing"), this);
  preview = new QLabel(this);
  preview->setFixedSize(TracePreviewSize, TracePreviewSize);
  preview->setAlignment(Qt::AlignCenter);
  previewText = new QLabel(this);

  auto* form = new QFormLayout;
  form->addRow(autoThresholdBox);
  form->addRow(Text(attribute, 1002, "Threshold"), thresholdSlider);
  form->addRow(invertBox);
  form->addRow(Text(attribute, 1004, "Despeckle (pixels)"), despeckleSpin);
  form->addRow(Text(attribute, 1005, "Corner threshold"), cornerSpin);
  form->addRow(optimiseBox);
  form->addRow(removePictureBox);
  auto* previewColumn = new QVBoxLayout;
  previewColumn->addWidget(preview);
  previewColumn->addWidget(previewText);
  auto* row = new QHBoxLayout;
  row->addLayout(form);
  row->addLayout(previewColumn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(MakeOkCancelButtons(*this, attribute, [this] { accept(); }));

  // Connected only after the controls have their starting values, so that filling them in doesn't
  // run a trace each; the single call at the end draws the first preview. The remove box isn't
  // connected because it has no effect on the outlines.
  connect(autoThresholdBox, &QCheckBox::toggled, this, [this](bool automatic) {
    thresholdSlider->setEnabled(!automatic);
    UpdatePreview();
  });
  connect(thresholdSlider, &QSlider::valueChanged, this, [this] { UpdatePreview(); });
  connect(invertBox, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
  connect(despeckleSpin, &QSpinBox::valueChanged, this, [this] { UpdatePreview(); });
  connect(cornerSpin, &QDoubleSpinBox::valueChanged, this, [this] { UpdatePreview(); });
  connect(optimiseBox, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
  UpdatePreview();
}

trace::TraceOptions TraceDialog::Options() const {
  trace::TraceOptions options;
  // While the automatic box is checked the threshold keeps its default, and the slider's value is
  // ignored.
  if (!autoThresholdBox->isChecked()) options.threshold = thresholdSlider->value();
  options.invert = invertBox->isChecked();
  options.turdSize = despeckleSpin->value();
  options.alphaMax = cornerSpin->value();
  options.optimiseCurves = optimiseBox->isChecked();
  return options;
}

bool TraceDialog::RemovePicture() const {
  return removePictureBox->isChecked();
}

// Traces the reduced copy again on each change, within the signal handler, so its cost is bounded
// by the preview size and not by the picture. An automatic threshold is worked out from that copy
// and may differ from the full picture's.
void TraceDialog::UpdatePreview() {
  if (reduced_.width <= 0 || reduced_.height <= 0) return;
  // Options() counts specks in pixels of the full picture, so only this local copy is rescaled.
  // The size is an area, hence the squared reduction: at a reduction of 4, 32 pixels become 2, and
  // anything below 16 becomes 0.
  trace::TraceOptions options = Options();
  // A speck of the picture is this much smaller in the reduced copy.
  options.turdSize = static_cast<int>(options.turdSize / (reduction_ * reduction_));
  // Traced in preview pixels: x right, y down from the top once drawn.
  const model::FRect box{0, 0, static_cast<float>(reduced_.width),
                         static_cast<float>(reduced_.height)};
  const trace::TraceResult result = trace::Trace(reduced_, options, box, 0.25);
  previewPaths_ = static_cast<int>(result.outlines.size());
  previewThreshold_ = result.threshold;

  // The picture washed out, its outlines over it in red.
  QImage image(reduced_.width, reduced_.height, QImage::Format_RGB32);
  for (int y = 0; y < reduced_.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < reduced_.width; ++x) {
      const int level = reduced_.levels[static_cast<std::size_t>(y) * reduced_.width + x];
      // Maps black to 128 and white to 128 + 127 = 255, so the result needs no clamping.
      const int washed = 128 + level / 2;
      line[x] = qRgb(washed, washed, washed);
    }
  }
  // The smaller ratio fits both sides and keeps the proportions; a picture smaller than the
  // preview is enlarged.
  const double scale = std::min(static_cast<double>(TracePreviewSize) / reduced_.width,
                                static_cast<double>(TracePreviewSize) / reduced_.height);
  QPixmap shown(
      QSize(static_cast<int>(reduced_.width * scale), static_cast<int>(reduced_.height * scale)));
  QPainter painter(&shown);
  // Covers the whole pixmap, whose contents are undefined until something is drawn.
  painter.drawImage(shown.rect(), image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(220, 0, 0), 1.5));
  QPainterPath path;
  // All outlines go into one path, so that an outline inside another leaves a hole in the tint
  // instead of being filled twice.
  path.setFillRule(Qt::OddEvenFill);
  for (const auto& outline : result.outlines) {
    if (outline.empty()) continue;
    // y up in the box; the preview's rows run down.
    auto at = [&](model::FPoint p) {
      // With a height of 150, a point at y = 150 lands on row 0 and one at y = 0 on the bottom
      // edge.
      return QPointF(p.x * scale, (reduced_.height - p.y) * scale);
    };
    path.moveTo(at(outline.front()));
    for (const model::FPoint p : outline) path.lineTo(at(p));
    path.closeSubpath();
  }
  painter.setBrush(QColor(220, 0, 0, 50));
  painter.drawPath(path);
  // Painting must be over before the label takes the pixmap, since a pixmap shouldn't be copied
  // while a painter is active on it.
  painter.end();
  preview->setPixmap(shown);
  // The numbers go in by placeholder, so a translation may put the threshold before the count.
  previewText->setText(Text(attribute_, 1008, "%1 closed paths, threshold %2")
                           .arg(previewPaths_)
                           .arg(previewThreshold_));
}

}  // namespace kerf::editor

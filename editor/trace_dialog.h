// The Trace command's dialog: threshold (automatic by Otsu's method, or a slider), invert,
// despeckle (potrace's turd size), corner threshold (alphamax), curve optimisation and
// whether the picture goes after tracing, with a live preview of the outlines over a
// reduced copy of the picture.
#pragma once

#include <QDialog>

#include "model/image_decoder.h"
#include "trace/tracer.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace kerf::document {
class CAttribute;
}

namespace kerf::editor {

// The preview's picture is at most this many pixels along its longer side.
inline constexpr int TracePreviewSize = 320;

// A copy of `picture` shrunk by averaging to at most `longest` pixels along its longer
// side (the picture itself when it is that small already).
model::GreyPicture ReducedPicture(const model::GreyPicture& picture, int longest);

class TraceDialog : public QDialog {
 public:
  // `picture`: the grey levels as the element shows them.
  TraceDialog(const document::CAttribute& attribute, const model::GreyPicture& picture,
              QWidget* parent = nullptr);

  trace::TraceOptions Options() const;
  bool RemovePicture() const;
  // Traces the reduced copy with the current options and shows it; also run on every
  // change of a control.
  void UpdatePreview();
  // Closed paths the preview shows (of the reduced copy) and its threshold.
  int PreviewPaths() const { return previewPaths_; }
  int PreviewThreshold() const { return previewThreshold_; }

  QCheckBox* autoThresholdBox = nullptr;
  QSlider* thresholdSlider = nullptr;
  QCheckBox* invertBox = nullptr;
  QSpinBox* despeckleSpin = nullptr;
  QDoubleSpinBox* cornerSpin = nullptr;
  QCheckBox* optimiseBox = nullptr;
  QCheckBox* removePictureBox = nullptr;
  QLabel* preview = nullptr;
  QLabel* previewText = nullptr;

 private:
  const document::CAttribute& attribute_;
  model::GreyPicture reduced_;
  double reduction_ = 1.0;  // picture pixels per preview pixel along each side
  int previewPaths_ = 0;
  int previewThreshold_ = 0;
};

}  // namespace kerf::editor

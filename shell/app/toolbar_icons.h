// The toolbar pictures, drawn rather than shipped as bitmaps so that they stay sharp at
// any device pixel ratio. Each is a simple line drawing of what its command does.
#pragma once

#include <cstdint>

#include <QIcon>

namespace kerf::shell {

enum class ToolbarPicture : std::uint8_t {
  None,
  NewPage,
  Open,
  Save,
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  Fit,
  ZoomIn,
  ZoomOut,
  ZoomWindow,
  Preview,
  Plot,
  Help,
  Line,
  Polyline,
  Spline,
  Rectangle,
  Arc,
  Circle,
  Ellipse,
  Text,
  Weld,
  Select,
};

// A 24 x 24 icon; a null icon for None.
QIcon ToolbarIcon(ToolbarPicture picture);

}  // namespace kerf::shell

// The toolbar pictures, drawn rather than shipped as bitmaps so that they stay sharp at
// any device pixel ratio. Each is a simple line drawing of what its command does.
#pragma once

#include <QIcon>

namespace kerf::shell {

// A 24 x 24 icon for a toolbar command; a null icon for ids without a picture.
QIcon ToolbarIcon(int commandId);

}  // namespace kerf::shell

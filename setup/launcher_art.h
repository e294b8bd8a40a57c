// The launcher's pictures, drawn in code so that the program carries no image files of
// anyone else's: the 492 x 284 background and the window icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace kerf::setup {

inline constexpr int BackgroundWidth = 492;
inline constexpr int BackgroundHeight = 284;

QPixmap MakeBackground();
QIcon MakeLauncherIcon();

}  // namespace kerf::setup

// portfeed's window icon, drawn in code so that the program carries no image files.
#pragma once

#include <QIcon>

namespace kerf::portfeed {

QIcon MakeAppIcon();

}  // namespace kerf::portfeed

// Handlers of the shape commands (Weld, Contour) for the rows of the command table. Each
// changes the document as one undo step, or changes nothing and says why in the status
// line.
#pragma once

#include "shell/app/command_table.h"

namespace kerf::shell {

void OnWeld(CommandContext& c);
void OnContour(CommandContext& c);

}  // namespace kerf::shell

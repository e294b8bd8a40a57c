// The settings dialogs of the Option and View menus that are not about elements: the
// active document's page (Document Setting) and the grid (Grid Setting).
#pragma once

#include "shell/app/command_table.h"

namespace kerf::shell {

void OnDocSetting(CommandContext& c);
void OnGridSetting(CommandContext& c);

}  // namespace kerf::shell

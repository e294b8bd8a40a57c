// The editor's SVG commands: File Export writes the design (or its selection) as SVG, and
// Import adds an SVG drawing to the open design as one undo step.
#pragma once

#include "shell/app/command_table.h"

namespace kerf::shell {

void OnFileExport(CommandContext& c);
void OnFileImport(CommandContext& c);

}  // namespace kerf::shell

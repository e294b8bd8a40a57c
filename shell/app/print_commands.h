// File Print, Print Preview and Print Setup: the active design on the system's printer
// (not the cutter), through Qt's print dialogs, with one printer kept between them.
#pragma once

#include "shell/app/command_table.h"

namespace kerf::shell {

void OnPrint(CommandContext& c);
void OnPrintPreview(CommandContext& c);
void OnPrintSetup(CommandContext& c);

}  // namespace kerf::shell

// The cutting commands of the command table: Plot, Plot Preview (with its blade-path
// overlay), Plot Setup and Adjust Plotter, and their check rules.
#pragma once

#include "shell/app/command_table.h"

namespace kerf::shell {

void OnPlot(CommandContext& c);
void OnPlotPreview(CommandContext& c);
void OnPlotSetup(CommandContext& c);
void OnAdjustPlotter(CommandContext& c);
void OnBladePath(CommandContext& c);
bool PreviewShown(const CommandContext& c);
bool BladePathShown(const CommandContext& c);

}  // namespace kerf::shell

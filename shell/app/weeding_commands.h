// The weeding check in the editor: View > Weeding Check washes the parts of the cut
// design narrower than the minimum width in red (in the design and the cut preview),
// Option > Weeding Setting sets that width and whether Plot asks first, and Plot asks
// "N parts narrower than X mm" before it sends such a design, when the user wants that.
#pragma once

#include "shell/app/command_table.h"

namespace kerf::shell {

void OnWeedingCheck(CommandContext& c);
void OnWeedingSetting(CommandContext& c);
bool WeedingCheckShown(const CommandContext& c);

// Whether Plot may go on: true unless the setting asks before plotting, the active
// design has thin parts and the user says not to plot it.
bool WeedingAllowsPlot(CommandContext& c);

}  // namespace kerf::shell

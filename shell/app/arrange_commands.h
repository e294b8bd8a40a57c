// Handlers of the arranging commands for the rows of the command table: align and
// distribute the selection, centre it on the page, nudge it with the arrow keys, Select
// All and Zoom to Selection. Each move is one undo step and keeps the selection, so that
// moves can follow one another.
#pragma once

#include "shell/app/command_table.h"

namespace kerf::shell {

// What Shift+arrow moves the selection by, in cm: 0.1 mm.
inline constexpr double FineNudge = 0.01;

void OnAlignLeft(CommandContext& c);
void OnAlignCentre(CommandContext& c);
void OnAlignRight(CommandContext& c);
void OnAlignTop(CommandContext& c);
void OnAlignMiddle(CommandContext& c);
void OnAlignBottom(CommandContext& c);
void OnDistributeHorizontally(CommandContext& c);
void OnDistributeVertically(CommandContext& c);
void OnCentreOnPage(CommandContext& c);

// One grid step (Attribute's grid spacing) or, with Shift, FineNudge.
void OnNudgeLeft(CommandContext& c);
void OnNudgeRight(CommandContext& c);
void OnNudgeUp(CommandContext& c);
void OnNudgeDown(CommandContext& c);
void OnFineNudgeLeft(CommandContext& c);
void OnFineNudgeRight(CommandContext& c);
void OnFineNudgeUp(CommandContext& c);
void OnFineNudgeDown(CommandContext& c);

void OnSelectAll(CommandContext& c);
void OnZoomSelection(CommandContext& c);

// Distribute needs three selected elements or more.
bool ThreeOrMoreSelected(const CommandContext& c);

}  // namespace kerf::shell

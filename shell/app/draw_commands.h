// Handlers of the Draw, Text and Image commands that start a drawing tool, and of the
// two lock commands of the select tool, for the rows of the command table.
#pragma once

#include "shell/app/command_table.h"

namespace kerf::shell {

void OnDrawLine(CommandContext& c);
void OnDrawPolyline(CommandContext& c);
void OnDrawRectangle(CommandContext& c);
void OnDrawRoundRect(CommandContext& c);
void OnDrawSpline(CommandContext& c);
void OnDrawArc3Points(CommandContext& c);
void OnDrawRadiusArc(CommandContext& c);
void OnDrawRadiusCircle(CommandContext& c);
void OnDrawDiameterCircle(CommandContext& c);
void OnDrawEllipse(CommandContext& c);
void OnInsertText(CommandContext& c);
void OnImageLoad(CommandContext& c);

void OnToggleImageLock(CommandContext& c);
void OnToggleVectorLock(CommandContext& c);
bool ImagesLocked(const CommandContext& c);
bool VectorLocked(const CommandContext& c);

}  // namespace kerf::shell

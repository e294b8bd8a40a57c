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
// Back to the select tool from any drawing or navigation tool.
void OnSelectTool(CommandContext& c);

// Whether the active view's tool is the one the command starts: its button shows checked.
bool SelectToolOn(const CommandContext& c);
bool LineToolOn(const CommandContext& c);
bool PolylineToolOn(const CommandContext& c);
bool RectangleToolOn(const CommandContext& c);
bool RoundRectToolOn(const CommandContext& c);
bool SplineToolOn(const CommandContext& c);
bool Arc3PointsToolOn(const CommandContext& c);
bool RadiusArcToolOn(const CommandContext& c);
bool RadiusCircleToolOn(const CommandContext& c);
bool DiameterCircleToolOn(const CommandContext& c);
bool EllipseToolOn(const CommandContext& c);
bool TextToolOn(const CommandContext& c);
bool ZoomWindowToolOn(const CommandContext& c);

void OnToggleImageLock(CommandContext& c);
void OnToggleVectorLock(CommandContext& c);
bool ImagesLocked(const CommandContext& c);
bool VectorLocked(const CommandContext& c);

}  // namespace kerf::shell

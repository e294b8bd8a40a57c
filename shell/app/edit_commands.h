// Handlers and enable rules of the editing commands (clipboard, group, split, delete,
// picture flips and turns, scale) for the rows of the command table. Each change is one
// record of the document's edit history; the selection is cleared after it.
#pragma once

#include <QString>

#include "shell/app/command_table.h"

namespace kerf::shell {

// Our element bytes on the system clipboard; other programs get an SVG picture beside.
inline constexpr const char* ElementMimeType = "application/x-kerfstudio-elements";
inline constexpr const char* SvgMimeType = "image/svg+xml";

void OnEditCopy(CommandContext& c);
void OnEditCut(CommandContext& c);
void OnEditPaste(CommandContext& c);
void OnMultiPaste(CommandContext& c);
void OnGroup(CommandContext& c);
void OnUngroup(CommandContext& c);
void OnSplitText(CommandContext& c);
void OnDelete(CommandContext& c);
void OnFlipHorizontal(CommandContext& c);
void OnFlipVertical(CommandContext& c);
void OnRotate90(CommandContext& c);
void OnRotate180(CommandContext& c);
void OnRotate270(CommandContext& c);
void OnScale(CommandContext& c);

bool ClipboardHasElements(const CommandContext& c);
bool OneImageSelected(const CommandContext& c);

}  // namespace kerf::shell

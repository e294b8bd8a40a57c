// The design view's context menu, built from the command rows' context places: zoom,
// undo and redo, the clipboard, Delete, the picture flips and turns, Attribute.
#pragma once

#include <QPoint>

#include "shell/app/command_context.h"

class QMenu;

namespace kerf::shell {

// The menu as it would open now (items enabled as their commands are); the caller owns it.
QMenu* BuildViewContextMenu(const CommandContext& c);
// Opens it at a screen point; it deletes itself when closed.
void ShowViewContextMenu(const CommandContext& c, QPoint global);

}  // namespace kerf::shell

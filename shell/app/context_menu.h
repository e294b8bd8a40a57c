// The design view's context menu, built from the command rows' context places: zoom,
// undo and redo, the clipboard, Delete, the picture flips and turns, Attribute.
#pragma once

#include <QPoint>

class QMenu;

namespace kerf::shell {

class CMainFrame;

// The menu as it would open now (items enabled as their commands are); the caller owns it.
QMenu* BuildViewContextMenu(CMainFrame& frame);
// Opens it at a screen point; it deletes itself when closed.
void ShowViewContextMenu(CMainFrame& frame, QPoint global);

}  // namespace kerf::shell

// The commands of the window itself: the bars shown or hidden (toolbars, status bar,
// attribute bar), the document windows arranged (cascade, tiles, next and previous),
// the language chosen from the Option menu, help and About, and Exit.
#pragma once

#include <string>

#include "language/language.h"
#include "shell/app/command_table.h"

class QMenu;

namespace kerf::shell {

void OnToggleToolbars(CommandContext& c);
void OnToggleStatusBar(CommandContext& c);
void OnToggleAttributeBar(CommandContext& c);
void OnCascade(CommandContext& c);
void OnTileHorz(CommandContext& c);
void OnTileVert(CommandContext& c);
void OnNextPane(CommandContext& c);
void OnPrevPane(CommandContext& c);
void OnHelpTopics(CommandContext& c);
void OnAbout(CommandContext& c);
void OnExit(CommandContext& c);
bool ToolbarsShown(const CommandContext& c);
bool StatusBarShown(const CommandContext& c);
bool AttributeBarShown(const CommandContext& c);

// The item `commandId` of the Language submenu: that language file becomes the current
// one and the menus follow it. A file deleted since the menu was built is said.
void ChooseLanguage(const CommandContext& c, int commandId);

// The Window popup `menu` ends with the open documents, the active one checked; choosing
// one brings it forward. Replaces the list it added before.
void ListDocumentWindows(const CommandContext& c, QMenu& menu);

// A language file deleted while the program runs: said once per file (`reported` keeps
// the last one said, till the file is back), and the menus fall back to their English
// texts, so that the program stays usable.
void ReportMissingLanguage(AppServices& app, const language::LanguageFile& language,
                           std::string& reported);

// Every open design's view painted again (grid settings, the grid shown or hidden).
void RepaintViews(const CommandContext& c);

}  // namespace kerf::shell

// The language side of the menus: the keys of the popup titles of the main menu and the
// document menu, and the prompt table that the translation fills so the status bar and
// tool tips can find a command's prompt. Which key a command's own item uses is kept
// with the command by the editor, which hands the pairs to the translation.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kerf::language {

class LanguageFile;

// The platform's idle status text ("Ready"); always "String" key 1000.
inline constexpr int IdleMessageId = 57345;
inline constexpr int IdleTextKey = 1000;
// Item ids from here on belong to a maximized child's system menu, which then stands in
// front of the popups and shifts their positions by one.
inline constexpr int FirstSystemCommandId = 0xF000;

struct PopupKey {
  int position;  // top-level position, before the system-menu offset
  int textKey;
};

// A menu item as the translation sees it: its command and the key of its text.
struct ItemKey {
  int commandId;
  int textKey;  // the prompt key is always textKey + 1
};

// A submenu found by its position inside a top-level popup ("Flip", "Rotate").
struct SubmenuKey {
  int popupPosition;
  int position;
  int textKey;
};

// The popup titles of one menu bar; its items come from the caller.
struct MenuTable {
  std::span<const PopupKey> popups;
  std::span<const SubmenuKey> submenus;
};

const MenuTable& MainMenuTable();      // resource 128
const MenuTable& DocumentMenuTable();  // resource 129

// The title of the Image submenu of the view's context menu.
inline constexpr int ContextImageTextKey = 1147;

// 0, or 1 when the first item of the first popup is a system command (maximized child).
int PopupPositionOffset(int firstItemIdOfFirstPopup);

// Command id -> "String" key of its prompt, filled by TranslateMenu.
class PromptTable {
 public:
  void Register(int commandId, int promptKey) { keys_[commandId] = promptKey; }
  std::optional<int> PromptKey(int commandId) const;

 private:
  std::map<int, int> keys_;
};

struct MenuTranslation {
  struct PopupText {
    int position;  // offset already applied
    std::string text;
  };
  struct ItemText {
    int commandId;
    std::string text;
  };
  struct SubmenuText {
    int popupPosition;  // offset already applied
    int position;
    std::string text;
  };
  std::vector<PopupText> popups;
  std::vector<ItemText> items;
  std::vector<SubmenuText> submenus;
};

// The texts to put into a menu bar holding `items`. nullopt when the language file does
// not exist (the built-in English texts stay and nothing is registered); otherwise every
// item's prompt key is registered in `prompts`. A missing key gives an empty text.
std::optional<MenuTranslation> TranslateMenu(const MenuTable& table, std::span<const ItemKey> items,
                                             const LanguageFile& language, int positionOffset,
                                             PromptTable& prompts);

// Status-bar text for a command: the part of its registered prompt before "\n"; nullopt
// when no prompt is registered (the caller keeps its built-in prompt). The idle message
// id always gives "String" 1000.
std::optional<std::string> StatusPrompt(const PromptTable& prompts, const LanguageFile& language,
                                        int commandId);
// Tool tip and button text: the part after "\n"; nullopt when none is registered.
std::optional<std::string> ToolTip(const PromptTable& prompts, const LanguageFile& language,
                                   int commandId);

}  // namespace kerf::language

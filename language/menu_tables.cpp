// Menu text keys and their translation; see menu_tables.h.
#include "language/menu_tables.h"

#include "language/ini_file.h"
#include "language/language.h"
#include "language/language_text.h"

namespace kerf::language {

namespace {

// Turns menu tables and language file values into the texts a menu, status bar and tool tip show.
// TranslateMenu reads the file once, collects popup, item and submenu texts, and registers each
// item's prompt key in the caller's PromptTable. StatusPrompt and ToolTip later share PromptPart,
// which goes from command id to key to value, so apart from the idle status text a prompt is found
// only once its command is registered.
constexpr PopupKey MainPopups[] = {{0, 1001}, {1, 1012}, {2, 1017}};
constexpr PopupKey DocumentPopups[] = {{0, 1001}, {1, 1038}, {2, 1012}, {3, 1079}, {4, 1100},
                                       {5, 1105}, {6, 1124}, {7, 1133}, {8, 1017}};
// Edit's Align stands after Undo, Redo, Cut to Multi Paste, Group to Scale, Delete and
// Select All, Weld and Contour, with the separators between them.
constexpr SubmenuKey DocumentSubmenus[] = {{5, 1, 1108}, {5, 2, 1109}, {1, 17, 1246}};

// MenuTable holds spans, not copies, so the arrays behind it need the static lifetime they have
// here.
const MenuTable MainTable{MainPopups, {}};
const MenuTable DocumentTable{DocumentPopups, DocumentSubmenus};

std::optional<std::string> PromptPart(const PromptTable& prompts, const LanguageFile& language,
                                      int commandId, bool statusPart) {
  // The idle text needs no registration, so it is answered before the table is asked; a tool tip
  // for the same id still goes through the table.
  if (statusPart && commandId == IdleMessageId) return language.Text("String", IdleTextKey);
  const auto key = prompts.PromptKey(commandId);
  if (!key) return std::nullopt;
  // A registered key without a value gives an empty text, not nullopt. Splitting before finishing
  // gives each part its own 259-byte limit, so a long status text cannot push the tool tip out.
  const PromptParts parts = SplitPrompt(language.RawValue("String", *key).value_or(""));
  return FinishValue(statusPart ? parts.status : parts.toolTip);
}

}  // namespace

const MenuTable& MainMenuTable() {
  return MainTable;
}
const MenuTable& DocumentMenuTable() {
  return DocumentTable;
}

int PopupPositionOffset(int firstItemIdOfFirstPopup) {
  return firstItemIdOfFirstPopup >= FirstSystemCommandId ? 1 : 0;
}

std::optional<int> PromptTable::PromptKey(int commandId) const {
  const auto found = keys_.find(commandId);
  if (found == keys_.end()) return std::nullopt;
  return found->second;
}

std::optional<MenuTranslation> TranslateMenu(const MenuTable& table, std::span<const ItemKey> items,
                                             const LanguageFile& language, int positionOffset,
                                             PromptTable& prompts) {
  if (!language.Exists()) return std::nullopt;
  // One read for the whole menu: the same texts as a lookup per item, without re-reading
  // the file some hundred times.
  const auto file = IniFile::Load(language.Path());
  if (!file) return std::nullopt;
  const auto text = [&](int key) {
    const auto value = file->Value("String", std::to_string(key));
    return value ? FinishValue(*value) : std::string();
  };
  MenuTranslation translation;
  for (const PopupKey& popup : table.popups) {
    translation.popups.push_back({popup.position + positionOffset, text(popup.textKey)});
  }
  for (const ItemKey& item : items) {
    translation.items.push_back({item.commandId, text(item.textKey)});
    // Registered even when the item's own text is empty. Text key 1002 leaves prompt key 1003, and
    // a repeated command id keeps the last key.
    prompts.Register(item.commandId, item.textKey + 1);
  }
  for (const SubmenuKey& submenu : table.submenus) {
    // Only the popup position shifts: with offset 1, {5, 1, 1108} becomes popup 6, position 1.
    translation.submenus.push_back(
        {submenu.popupPosition + positionOffset, submenu.position, text(submenu.textKey)});
  }
  return translation;
}

std::optional<std::string> StatusPrompt(const PromptTable& prompts, const LanguageFile& language,
                                        int commandId) {
  return PromptPart(prompts, language, commandId, true);
}

std::optional<std::string> ToolTip(const PromptTable& prompts, const LanguageFile& language,
                                   int commandId) {
  return PromptPart(prompts, language, commandId, false);
}

}  // namespace kerf::language

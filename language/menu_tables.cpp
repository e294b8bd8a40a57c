// Menu text keys and their translation; see menu_tables.h.
#include "language/menu_tables.h"

#include "language/ini_file.h"
#include "language/language.h"
#include "language/language_text.h"

namespace kerf::language {

namespace {

constexpr PopupKey MainPopups[] = {{0, 1001}, {1, 1012}, {2, 1017}};
constexpr ItemKey MainItems[] = {
    {32804, 1002}, {57601, 1004}, {32841, 1150}, {57606, 1006}, {57616, 1008},
    {57665, 1010}, {59392, 1013}, {59393, 1015}, {32837, 1018}, {57664, 1020},
};

constexpr PopupKey DocumentPopups[] = {{0, 1001}, {1, 1038}, {2, 1012}, {3, 1079}, {4, 1100},
                                       {5, 1105}, {6, 1124}, {7, 1133}, {8, 1017}};
constexpr ItemKey DocumentItems[] = {
    // File
    {32804, 1002},
    {57601, 1004},
    {57602, 1022},
    {57603, 1024},
    {57604, 1026},
    {32841, 1150},
    {16010, 1028},
    {32812, 1030},
    {32824, 1032},
    {57607, 1034},
    {57609, 1036},
    {57606, 1006},
    {57616, 1008},
    {57665, 1010},
    // Edit
    {57643, 1039},
    {57644, 1041},
    {57635, 1043},
    {57634, 1045},
    {57637, 1047},
    {32811, 1049},
    {32809, 1051},
    {32810, 1053},
    {32842, 1152},
    {32828, 1055},
    // View
    {59392, 1013},
    {59393, 1015},
    {32818, 1057},
    {32813, 1059},
    {32814, 1061},
    {32815, 1063},
    {16007, 1065},
    {16004, 1067},
    {16006, 1069},
    {16001, 1071},
    {16002, 1073},
    {32817, 1075},
    {32816, 1077},
    // Draw
    {32785, 1080},
    {32786, 1082},
    {32787, 1084},
    {32825, 1086},
    {32788, 1088},
    {32800, 1090},
    {32803, 1092},
    {32792, 1094},
    {32791, 1096},
    {32793, 1098},
    // Text
    {32795, 1101},
    {32826, 1103},
    // Image
    {32784, 1106},
    {32829, 1110},
    {32830, 1112},
    {32831, 1114},
    {32832, 1116},
    {32833, 1118},
    {32820, 1120},
    {32821, 1122},
    // Option
    {32805, 1125},
    {32819, 1127},
    {32835, 1129},
    {32836, 1131},
    // Window
    {57648, 1134},
    {57650, 1136},
    {57651, 1138},
    {57652, 1140},
    // Help
    {32837, 1018},
    {57664, 1020},
};
constexpr SubmenuKey DocumentSubmenus[] = {{5, 1, 1108}, {5, 2, 1109}};

constexpr ContextItem ContextItems[] = {
    {16007, 1065}, {16004, 1067}, {16001, 1071}, {16002, 1073}, {0, 0},        {57643, 1039},
    {57644, 1041}, {0, 0},        {57635, 1043}, {57634, 1045}, {57637, 1047}, {32828, 1055},
    {0, 0},        {-1, 1147},    {0, 0},        {32816, 1077},
};
constexpr ItemKey ContextImage[] = {
    {32829, 1142}, {32830, 1143}, {32831, 1144}, {32832, 1145}, {32833, 1146}};

const MenuTable MainTable{MainPopups, MainItems, {}};
const MenuTable DocumentTable{DocumentPopups, DocumentItems, DocumentSubmenus};

std::optional<std::string> PromptPart(const PromptTable& prompts, const LanguageFile& language,
                                      int commandId, bool statusPart) {
  if (statusPart && commandId == IdleMessageId) return language.Text("String", IdleTextKey);
  const auto key = prompts.PromptKey(commandId);
  if (!key) return std::nullopt;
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
std::span<const ContextItem> ContextMenuItems() {
  return ContextItems;
}
std::span<const ItemKey> ContextImageItems() {
  return ContextImage;
}

int PopupPositionOffset(int firstItemIdOfFirstPopup) {
  return firstItemIdOfFirstPopup >= FirstSystemCommandId ? 1 : 0;
}

std::optional<int> PromptTable::PromptKey(int commandId) const {
  const auto found = keys_.find(commandId);
  if (found == keys_.end()) return std::nullopt;
  return found->second;
}

std::optional<MenuTranslation> TranslateMenu(const MenuTable& table, const LanguageFile& language,
                                             int positionOffset, PromptTable& prompts) {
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
  for (const ItemKey& item : table.items) {
    translation.items.push_back({item.commandId, text(item.textKey)});
    prompts.Register(item.commandId, item.textKey + 1);
  }
  for (const SubmenuKey& submenu : table.submenus) {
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

// The built-in English menus of the main window: the menu without a document and the
// menu with one, as data. The language file replaces these texts (menu_tables.h holds
// its keys); positions and command ids here must match those tables.
#pragma once

#include <span>

namespace kerf::shell {

struct MenuEntry {
  int commandId;     // 0: separator; -1: a submenu whose entries follow until -2
  const char* text;  // "\t" introduces the accelerator shown
};

struct PopupLayout {
  const char* title;
  std::span<const MenuEntry> entries;
};

std::span<const PopupLayout> MainMenuLayout();      // without a document
std::span<const PopupLayout> DocumentMenuLayout();  // with a document

// Accelerators that are not shown in a menu or that add to one: command id and keys.
struct Accelerator {
  int commandId;
  const char* keys;
};
std::span<const Accelerator> Accelerators();

}  // namespace kerf::shell

// The editor's commands as one table: a row per command holds its id, when it is enabled
// and checked, what it does, its picture, where it sits in the menus and toolbars, its
// keys and the language key of its texts. The main window builds its menus, toolbars,
// accelerators, prompts and tool tips from these rows and nothing else.
#pragma once

#include <cstdint>
#include <span>

#include "shell/app/command_context.h"
#include "shell/app/toolbar_icons.h"

namespace kerf::shell {

// Command ids: language files key their texts by them; documents never store them.
enum class CommandId : int {
  FileNewDirect = 57600,  // Ctrl+N: new document from the stored paper, no dialog
  FileOpen = 57601,
  FileClose = 57602,
  FileSave = 57603,
  FileSaveAs = 57604,
  PrintSetup = 57606,
  Print = 57607,
  PrintPreview = 57609,
  RecentFile = 57616,  // the first entry; the list's others follow it
  EditCopy = 57634,
  EditCut = 57635,
  EditPaste = 57637,
  Undo = 57643,
  Redo = 57644,
  NewWindow = 57648,
  Cascade = 57650,
  TileHorz = 57651,
  TileVert = 57652,
  About = 57664,
  Exit = 57665,
  NextPane = 57680,
  PrevPane = 57681,
  Toolbar = 59392,
  StatusBar = 59393,
  ZoomIn = 16001,
  ZoomOut = 16002,
  Pan = 16003,
  Fit = 16004,
  ZoomWindow = 16006,
  Refresh = 16007,
  Plot = 16010,
  LanguageFirst = 16101,  // the Language submenu's items, one per language file
  LanguageLast = 16200,
  ImageLoad = 32784,
  DrawLine = 32785,
  DrawPolyline = 32786,
  DrawRectangle = 32787,
  DrawSpline = 32788,
  DrawRadiusCircle = 32791,
  DrawDiameterCircle = 32792,
  DrawEllipse = 32793,
  InsertText = 32795,
  ViewLast = 32783,
  ViewNext = 32796,
  DrawArc3Points = 32800,
  DrawRadiusArc = 32803,
  FileNew = 32804,  // New: asks for the paper first
  DocSetting = 32805,
  Group = 32809,
  Ungroup = 32810,
  MultiPaste = 32811,
  PlotPreview = 32812,
  ViewGrid = 32813,
  SnapGrid = 32814,
  GridSetting = 32815,
  Attribute = 32816,
  LineSetting = 32817,
  AttributeBar = 32818,
  AdjustPlotter = 32819,
  SelectSource = 32820,
  Acquire = 32821,
  PlotSetup = 32824,
  DrawRoundRect = 32825,
  SplitText = 32826,
  Delete = 32828,
  FlipHorizontal = 32829,
  FlipVertical = 32830,
  Rotate90 = 32831,
  Rotate180 = 32832,
  Rotate270 = 32833,
  LockImages = 32835,       // locks pictures against selection ("Unable Image")
  LockVectorLayer = 32836,  // locks the vector layer's elements ("Unable Vector Layer")
  HelpTopics = 32837,
  Sample = 32841,
  Scale = 32842,
  BladePath = 32870,   // the preview's blade-tip overlay
  FileImport = 32850,  // adds an SVG drawing to the open design
  FileExport = 32851,  // writes the design or its selection as SVG
  Weld = 33020,
  Contour = 33021,
  AlignLeft = 33022,
  AlignCentre = 33023,
  AlignRight = 33024,
  AlignTop = 33025,
  AlignMiddle = 33026,
  AlignBottom = 33027,
  DistributeHorizontally = 33028,
  DistributeVertically = 33029,
  CentreOnPage = 33030,
  SelectAll = 33031,
  ZoomSelection = 33032,
  NudgeLeft = 33033,  // the arrow keys: one grid step
  NudgeRight = 33034,
  NudgeUp = 33035,
  NudgeDown = 33036,
  FineNudgeLeft = 33037,  // Shift and the arrow keys: 0.1 mm
  FineNudgeRight = 33038,
  FineNudgeUp = 33039,
  FineNudgeDown = 33040,
  WeedingCheck = 33041,    // the thin parts washed in red
  WeedingSetting = 33042,  // the minimum width, and whether Plot asks first
  Trace = 33060,           // a picture becomes closed cut paths
  SelectTool = 33100,      // leaves any drawing or navigation tool for the select tool
};

inline constexpr int RecentFileCount = 4;

using CommandRule = bool (*)(const CommandContext&);
using CommandHandler = void (*)(CommandContext&);

// What a command cannot run without.
enum class Needs : std::uint8_t { Nothing, Document, Selection };

enum class Toolbar : std::uint8_t { None, Common, Draw };
// Buttons stand in slot order; a gap between two slots is a separator.
struct ToolbarPlace {
  Toolbar bar = Toolbar::None;
  int slot = 0;
};

enum class Popup : std::uint8_t {
  None,
  File,
  Edit,
  Align,
  View,
  Draw,
  Text,
  Image,
  ImageFlip,
  ImageRotate,
  Option,
  Window,
  Help,
};
// Items of a popup stand in table order; a separator parts two neighbouring items of
// different groups. `withoutDocument` also puts the item into the menu shown while no
// document is open.
struct MenuPlace {
  Popup popup = Popup::None;
  int group = 0;
  bool withoutDocument = false;
};

// The view's context menu: slot order, gaps as separators; the image commands go into
// its Image submenu (slots of their own), which stands at ContextImageSlot. textKey: the
// context menu's own text.
struct ContextPlace {
  int slot = 0;  // 0: not in the context menu
  int textKey = 0;
  bool inImageSubmenu = false;
};
inline constexpr int ContextImageSlot = 14;

struct CommandRow {
  CommandId id;
  const char* text = "";  // built-in English menu text; "\t" precedes the key shown
  int textKey = 0;        // language "String" key of the menu text (prompt: + 1); 0: none
  Needs needs = Needs::Nothing;
  CommandRule enabled = nullptr;     // a further condition; null: none
  CommandRule checked = nullptr;     // null: the item has no check mark
  CommandHandler handler = nullptr;  // null: not built yet; shown greyed
  ToolbarPicture icon = ToolbarPicture::None;
  ToolbarPlace toolbar = {};
  MenuPlace menu = {};
  const char* keys = "";  // accelerators, "; " between two
  ContextPlace context = {};
};

// A popup of the menu bars, in menu order; a submenu names its parent.
struct PopupRow {
  Popup popup;
  const char* title;
  Popup parent = Popup::None;
  int group = 0;  // a submenu's group among its parent's items
  bool withoutDocument = false;
};

std::span<const CommandRow> CommandTable();
std::span<const PopupRow> PopupTable();
const CommandRow* FindCommand(int id);

// Whether the row's command may run now: it has a handler, what it needs is there, and
// its own condition holds.
bool IsCommandEnabled(const CommandRow& row, const CommandContext& context);
bool IsCommandChecked(const CommandRow& row, const CommandContext& context);
// Needs met, whether or not a handler exists yet.
bool CommandNeedsMet(const CommandRow& row, const CommandContext& context);

// Whether any element of the document is selected.
bool HasSelection(const document::CCutDoc& doc);

}  // namespace kerf::shell

// The built-in menus and accelerators; see menu_layout.h.
#include "shell/app/menu_layout.h"

#include "shell/app/commands.h"

namespace kerf::shell {

namespace {

// Describes the main window's two menu bars and its key bindings as constant tables. Each popup is
// a flat array of rows; MainMenu and DocumentMenu put the popups in order under their titles, and
// the functions at the end hand out spans over the tables. The spans copy nothing and stay valid
// for the whole run because the arrays are static, and they take their lengths from the arrays, so
// a new row needs no count changed.
constexpr MenuEntry MainFile[] = {
    {CmdFileNew, "&New\tCtrl+N"},
    {CmdFileOpen, "&Open...\tCtrl+O"},
    {CmdSample, "Sa&mple...\tCtrl+M"},
    {CmdPrintSetup, "P&rint Setup..."},
    {0, nullptr},
    {CmdRecentFirst, "Recent File"},
    {0, nullptr},
    {CmdExit, "E&xit"},
};
constexpr MenuEntry MainView[] = {{CmdToolbar, "&Toolbar"}, {CmdStatusBar, "&Status Bar"}};
// Listed in both MainMenu and DocumentMenu, so a change here shows with and without a document.
constexpr MenuEntry Help[] = {{32837, "&Help topics"}, {CmdAbout, "&About..."}};

constexpr PopupLayout MainMenu[] = {
    {"&File", MainFile},
    {"&View", MainView},
    {"&Help", Help},
};

constexpr MenuEntry DocFile[] = {
    {CmdFileNew, "&New\tCtrl+N"},
    {CmdFileOpen, "&Open...\tCtrl+O"},
    {CmdFileClose, "&Close"},
    {CmdFileSave, "&Save\tCtrl+S"},
    {CmdFileSaveAs, "Save &As..."},
    {CmdSample, "Sa&mple...\tCtrl+M"},
    {0, nullptr},
    {CmdPlot, "P&lot"},
    {CmdPlotPreview, "Plot Pre&view"},
    {32824, "Plot Set&up..."},
    {0, nullptr},
    {CmdPrint, "&Print...\tCtrl+P"},
    {CmdPrintPreview, "Print Pre&view"},
    {CmdPrintSetup, "P&rint Setup..."},
    {0, nullptr},
    {CmdRecentFirst, "Recent File"},
    {0, nullptr},
    {CmdExit, "E&xit"},
};
// Del appears only in the text of Delete: Keys has no row for it, unlike the other keys named in
// this popup.
constexpr MenuEntry DocEdit[] = {
    {CmdUndo, "&Undo\tCtrl+Z"},
    {CmdRedo, "&Redo\tCtrl+Y"},
    {0, nullptr},
    {CmdEditCut, "Cu&t\tCtrl+X"},
    {CmdEditCopy, "&Copy\tCtrl+C"},
    {CmdEditPaste, "&Paste\tCtrl+V"},
    {CmdMultiPaste, "&Multi Paste\tCtrl+U"},
    {0, nullptr},
    {32809, "&Group"},
    {32810, "U&ngroup"},
    {32842, "&Scale"},
    {0, nullptr},
    {32828, "&Delete\tDel"},
};
// Home, PgUp and PgDn have no row in Keys either. A text belongs to its row, not to the command:
// CmdStatusBar reads "Status Bar" in MainView and "Statusbar" here.
constexpr MenuEntry DocView[] = {
    {CmdToolbar, "&Toolbar"},
    {CmdStatusBar, "&Statusbar"},
    {CmdAttributeBar, "&Attribute Bar"},
    {0, nullptr},
    {CmdViewGrid, "View &Grid"},
    {CmdSnapGrid, "S&nap to Grid"},
    {CmdGridSetting, "Grid Se&tting..."},
    {0, nullptr},
    {16007, "&Refurbish"},
    {16004, "&Fit\tHome"},
    {16006, "&Zoom"},
    {16001, "Zoom &In\tPgUp"},
    {16002, "Zoom &Out\tPgDn"},
    {CmdViewLast, "View &Last"},
    {CmdViewNext, "View Ne&xt"},
    {0, nullptr},
    {32817, "&Line Setting..."},
    {32816, "Attri&bute..."},
};
constexpr MenuEntry DocDraw[] = {
    {32785, "&Line"},          {32786, "&Polyline"},
    {32787, "&Rectangle"},     {32825, "R&ound Rectangle"},
    {32788, "&Spline"},        {32800, "&3 Points Arc"},
    {32803, "R&adius Arc"},    {32792, "&Diameter Circle"},
    {32791, "Radius &Circle"}, {32793, "&Ellipse"},
};
constexpr MenuEntry DocText[] = {{32795, "&Insert Text..."}, {32826, "&Split the Texts"}};
// Flip holds 32829 and 32830, Rotate holds 32831 to 32833, and the separator and the last two rows
// are back in the Image popup itself. Each -1 needs its -2, or the rows after it would count as
// part of the submenu.
constexpr MenuEntry DocImage[] = {
    {32784, "&Load..."},    {-1, "&Flip"},   {32829, "&Horizontal"}, {32830, "&Vertical"},
    {-2, nullptr},          {-1, "&Rotate"}, {32831, "&90\u00B0"},   {32832, "&180\u00B0"},
    {32833, "&270\u00B0"},  {-2, nullptr},   {0, nullptr},           {32820, "&Select Source..."},
    {32821, "&Acquire..."},
};
constexpr MenuEntry DocOption[] = {
    {CmdDocSetting, "&Document Setting..."},
    {32819, "&Adjust Plotter..."},
    {0, nullptr},
    {32835, "Unable &Image"},
    {32836, "Unable &Vector Layer"},
};
// Only the fixed commands; the open documents that this popup also lists have no rows here.
constexpr MenuEntry DocWindow[] = {
    {CmdNewWindow, "&New Window"},
    {CmdCascade, "&Cascade"},
    {CmdTileHorz, "&Horz Tile"},
    {CmdTileVert, "&Vert Tile"},
};

constexpr PopupLayout DocumentMenu[] = {
    {"&File", DocFile},     {"&Edit", DocEdit},     {"&View", DocView},
    {"&Draw", DocDraw},     {"&Text", DocText},     {"&Image", DocImage},
    {"&Option", DocOption}, {"&Window", DocWindow}, {"&Help", Help},
};

// A command may have several rows, as CmdUndo has for Ctrl+Z and Alt+Backspace. Ctrl+N runs
// CmdFileNewDirect, although the menus show that key beside CmdFileNew, so the two ids must not be
// merged unthinkingly.
constexpr Accelerator Keys[] = {
    {CmdFileNewDirect, "Ctrl+N"}, {CmdFileOpen, "Ctrl+O"},     {CmdFileSave, "Ctrl+S"},
    {CmdPrint, "Ctrl+P"},         {CmdSample, "Ctrl+M"},       {CmdUndo, "Ctrl+Z"},
    {CmdUndo, "Alt+Backspace"},   {CmdRedo, "Ctrl+Y"},         {CmdEditCut, "Ctrl+X"},
    {CmdEditCut, "Shift+Del"},    {CmdEditCopy, "Ctrl+C"},     {CmdEditCopy, "Ctrl+Ins"},
    {CmdEditPaste, "Ctrl+V"},     {CmdEditPaste, "Shift+Ins"}, {CmdMultiPaste, "Ctrl+U"},
    {CmdNextPane, "F6"},          {CmdPrevPane, "Shift+F6"},
};

}  // namespace

std::span<const PopupLayout> MainMenuLayout() {
  return MainMenu;
}
std::span<const PopupLayout> DocumentMenuLayout() {
  return DocumentMenu;
}
std::span<const Accelerator> Accelerators() {
  return Keys;
}

}  // namespace kerf::shell

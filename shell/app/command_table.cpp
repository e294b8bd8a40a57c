// The command table and the handlers of its rows; see command_table.h. A new command is
// one row below plus, when it runs code of its own, one handler above the table or in the
// command module of its menu.
#include "shell/app/command_table.h"

#include <algorithm>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "model/element.h"
#include "shell/app/arrange_commands.h"
#include "shell/app/attribute_commands.h"
#include "shell/app/draw_commands.h"
#include "shell/app/edit_commands.h"
#include "shell/app/file_commands.h"
#include "shell/app/plot_commands.h"
#include "shell/app/print_commands.h"
#include "shell/app/scanner_commands.h"
#include "shell/app/settings_commands.h"
#include "shell/app/shape_commands.h"
#include "shell/app/svg_commands.h"
#include "shell/app/trace_commands.h"
#include "shell/app/weeding_commands.h"
#include "shell/app/window_commands.h"

namespace kerf::shell {

namespace {

// Ties each command id to a constant row of function pointers and answers what must be asked
// before a command runs. To run one, its row is found with FindCommand, tested with
// IsCommandEnabled, and only then is its handler called with the context. That order matters:
// handlers and rules of rows that need a document take Doc() or View() without looking whether one
// is open. The handlers here keep no state; they pass the work to the active document or view, or
// flip flags in the attribute record the whole application shares, and the grid and snap rules
// read those flags back for the check marks.
document::CAttribute& Attributes(const CommandContext& c) {
  // The context holds the application by reference, so even a const context gives a changeable
  // record. The rules below only read it; the two toggles write through the same call.
  return c.app.Attribute();
}

// Enable and check rules.
bool CanUndo(const CommandContext& c) {
  // Doc() checks that a window is active, so this rule may run only once the row's Needs::Document
  // is known to be met. IsCommandEnabled keeps that order, and the three rules below lean on it
  // too.
  return c.Doc().CanUndo();
}
// Nothing is remembered here: the document answers at each call, so the Redo item is right again
// as soon as the states are refreshed after an edit or an undo.
bool CanRedo(const CommandContext& c) {
  return c.Doc().CanRedo();
}
// Asks the document, not the view: the steps between views are kept there beside the undo steps,
// with a pair of questions of their own. An undo and a step back to the last view are therefore
// enabled independently.
bool CanViewLast(const CommandContext& c) {
  return c.Doc().CanViewLast();
}
// The forward half of the pair, with the same need for an open document.
bool CanViewNext(const CommandContext& c) {
  return c.Doc().CanViewNext();
}
// Reads the application's record and never the active document, so it also works with no window
// open. It has to: the row of View Grid states no needs, and its check mark may be asked for at
// any time.
bool GridShown(const CommandContext& c) {
  // Any non-zero value counts as on, which agrees with the toggle below: it turns 5 into 0 just as
  // it turns 1 into 0.
  return Attributes(c).viewGrid != 0;
}
// Like GridShown it touches only the shared record, so the mark is the same whichever document is
// active and can be read when none is.
bool SnapOn(const CommandContext& c) {
  return Attributes(c).snapGrid != 0;
}

// Handlers. Rules have been checked: a handler of a row that needs a document has one.
void OnUndo(CommandContext& c) {
  // CanUndo has held by now if the command was tested through its row. It is not asked again here,
  // so code that calls the handler directly must ask first.
  c.Doc().Undo();
  // The undo is given to the document alone; the active window's view is asked separately to
  // redraw, so that it shows the restored state.
  c.View().update();
}
// Mirrors OnUndo, with CanRedo as the condition of its row and the same two steps in the same
// order: the document changes first, then the view is asked to redraw what is there now.
void OnRedo(CommandContext& c) {
  c.Doc().Redo();
  c.View().update();
}
// The row lets this run only while CanViewLast holds, so there is a last view to go back to. The
// step is made through the document because the document keeps the list.
void OnViewLast(CommandContext& c) {
  c.Doc().ViewLast();
}
// The way forward again, guarded by CanViewNext in its row.
void OnViewNext(CommandContext& c) {
  c.Doc().ViewNext();
}
// The row's text shows PgUp after the tab, but its keys field is empty: the text only displays a
// key, while an accelerator comes from keys alone. Zoom Out with PgDn and Fit with Home are
// written the same way, so changing the shown text does not change what a key does.
void OnZoomIn(CommandContext& c) {
  c.View().ZoomIn();
}
void OnZoomOut(CommandContext& c) {
  c.View().ZoomOut();
}
// The command is called Fit in the table and ZoomAll in the view; a search for its behaviour has
// to follow the second name.
void OnFit(CommandContext& c) {
  c.View().ZoomAll();
}
// Pan's row has no menu, toolbar, key or context place, so this handler is reached by the
// command's id only. Removing the row because no item shows it would make FindCommand return null
// for that id.
void OnPan(CommandContext& c) {
  c.View().StartPan();
}
// The row pairs this handler with ZoomWindowToolOn, whose answer gives the item its check mark;
// the handler itself sets no mark.
void OnZoomWindow(CommandContext& c) {
  c.View().StartZoomWindow();
}
// Goes through the view's own Refresh, not through the update() call that Undo and Redo use, so
// the two should not be swapped for each other.
void OnRefresh(CommandContext& c) {
  c.View().Refresh();
}
// Runs without an open document, as its row states no needs. For that reason it must not call
// Doc() or View(), whose check would fail when active is null.
void OnToggleGrid(CommandContext& c) {
  // Writes back 0 or 1 whatever was stored, so two toggles in a row always end at 1 when the first
  // value was non-zero: 5 becomes 0, then 1.
  Attributes(c).viewGrid = Attributes(c).viewGrid ? 0 : 1;
  // The flag belongs to the application and not to one document, so redrawing the active view
  // alone would leave other open windows showing the old grid state.
  RepaintViews(c);
}
// Flips the flag in the same way, and needs no document either. Unlike the grid toggle it asks for
// no redraw; the new value is simply there for whoever reads the record next.
void OnToggleSnap(CommandContext& c) {
  Attributes(c).snapGrid = Attributes(c).snapGrid ? 0 : 1;
}

using C = CommandId;
using enum Needs;
using P = ToolbarPicture;
// A short name for the rows' toolbar places. The slot beside it orders the buttons, not the row's
// position: Plot Preview stands in slot 17 before Plot in 18, though Plot's row comes first. Save
// in slot 3 and Undo in slot 5 leave slot 4 empty, which gives the separator between them.
constexpr Toolbar Common = Toolbar::Common;
// The second bar is independent of the menus: Weld sits in the Edit popup but has its button here,
// in slot 12. Slot 11 is left free, so a separator parts it from the text button in slot 10. A new
// button must take an unused slot and keep such gaps where a separator is wanted.
constexpr Toolbar DrawBar = Toolbar::Draw;

// The rows, grouped by the popup they sit in and in menu order within it. Kept as a
// table by hand: one command reads as one block.
// clang-format off
constexpr CommandRow Rows[] = {
    // File
    {.id = C::FileNew, .text = "&New\tCtrl+N", .textKey = 1002, .handler = OnFileNew,
     .icon = P::NewPage, .toolbar = {Common, 1}, .menu = {Popup::File, 1, true}},
    {.id = C::FileOpen, .text = "&Open...\tCtrl+O", .textKey = 1004, .handler = OnFileOpen,
     .icon = P::Open, .toolbar = {Common, 2}, .menu = {Popup::File, 1, true}, .keys = "Ctrl+O"},
    {.id = C::FileClose, .text = "&Close", .textKey = 1022, .needs = Document,
     .handler = OnFileClose, .menu = {Popup::File, 1}},
    {.id = C::FileSave, .text = "&Save\tCtrl+S", .textKey = 1024, .needs = Document,
     .handler = OnFileSave, .icon = P::Save, .toolbar = {Common, 3}, .menu = {Popup::File, 1},
     .keys = "Ctrl+S"},
    {.id = C::FileSaveAs, .text = "Save &As...", .textKey = 1026, .needs = Document,
     .handler = OnFileSaveAs, .menu = {Popup::File, 1}},
    {.id = C::FileImport, .text = "&Import...", .needs = Document, .handler = OnFileImport,
     .menu = {Popup::File, 1}},
    {.id = C::FileExport, .text = "&Export...", .needs = Document, .handler = OnFileExport,
     .menu = {Popup::File, 1}},
    {.id = C::Sample, .text = "Sa&mple...\tCtrl+M", .textKey = 1150, .handler = OnSample,
     .menu = {Popup::File, 1, true}, .keys = "Ctrl+M"},
    {.id = C::Plot, .text = "P&lot", .textKey = 1028, .needs = Document, .handler = OnPlot,
     .icon = P::Plot, .toolbar = {Common, 18}, .menu = {Popup::File, 2}},
    {.id = C::PlotPreview, .text = "Plot Pre&view", .textKey = 1030, .needs = Document,
     .checked = PreviewShown, .handler = OnPlotPreview, .icon = P::Preview,
     .toolbar = {Common, 17}, .menu = {Popup::File, 2}},
    {.id = C::BladePath, .text = "&Blade Path", .textKey = 1180, .needs = Document,
     .checked = BladePathShown, .handler = OnBladePath, .menu = {Popup::File, 2}},
    {.id = C::PlotSetup, .text = "Plot Set&up...", .textKey = 1032, .needs = Document,
     .handler = OnPlotSetup, .menu = {Popup::File, 2}},
    {.id = C::Print, .text = "&Print...\tCtrl+P", .textKey = 1034, .needs = Document,
     .handler = OnPrint, .menu = {Popup::File, 3}, .keys = "Ctrl+P"},
    {.id = C::PrintPreview, .text = "Print Pre&view", .textKey = 1036, .needs = Document,
     .handler = OnPrintPreview, .menu = {Popup::File, 3}},
    {.id = C::PrintSetup, .text = "P&rint Setup...", .textKey = 1006, .handler = OnPrintSetup,
     .menu = {Popup::File, 3, true}},
    {.id = C::RecentFile, .text = "Recent File", .textKey = 1008, .menu = {Popup::File, 4, true}},
    {.id = C::Exit, .text = "E&xit", .textKey = 1010, .handler = OnExit,
     .menu = {Popup::File, 5, true}},
    // Edit
    {.id = C::Undo, .text = "&Undo\tCtrl+Z", .textKey = 1039, .needs = Document, .enabled = CanUndo,
     .handler = OnUndo, .icon = P::Undo, .toolbar = {Common, 5}, .menu = {Popup::Edit, 1},
     .keys = "Ctrl+Z; Alt+Backspace", .context = {6, 1039}},
    {.id = C::Redo, .text = "&Redo\tCtrl+Y", .textKey = 1041, .needs = Document, .enabled = CanRedo,
     .handler = OnRedo, .icon = P::Redo, .toolbar = {Common, 6}, .menu = {Popup::Edit, 1},
     .keys = "Ctrl+Y", .context = {7, 1041}},
    {.id = C::EditCut, .text = "Cu&t\tCtrl+X", .textKey = 1043, .needs = Selection, .handler = OnEditCut, .icon = P::Cut,
     .toolbar = {Common, 8}, .menu = {Popup::Edit, 2}, .keys = "Ctrl+X; Shift+Del",
     .context = {9, 1043}},
    {.id = C::EditCopy, .text = "&Copy\tCtrl+C", .textKey = 1045, .needs = Selection, .handler = OnEditCopy,
     .icon = P::Copy, .toolbar = {Common, 9}, .menu = {Popup::Edit, 2}, .keys = "Ctrl+C; Ctrl+Ins",
     .context = {10, 1045}},
    {.id = C::EditPaste, .text = "&Paste\tCtrl+V", .textKey = 1047, .needs = Document, .enabled = ClipboardHasElements, .handler = OnEditPaste,
     .icon = P::Paste, .toolbar = {Common, 10}, .menu = {Popup::Edit, 2},
     .keys = "Ctrl+V; Shift+Ins", .context = {11, 1047}},
    {.id = C::MultiPaste, .text = "&Multi Paste\tCtrl+U", .textKey = 1049, .needs = Document, .enabled = ClipboardHasElements, .handler = OnMultiPaste,
     .menu = {Popup::Edit, 2}, .keys = "Ctrl+U"},
    {.id = C::Group, .text = "&Group", .textKey = 1051, .needs = Selection, .handler = OnGroup,
     .menu = {Popup::Edit, 3}},
    {.id = C::Ungroup, .text = "U&ngroup", .textKey = 1053, .needs = Selection, .handler = OnUngroup,
     .menu = {Popup::Edit, 3}},
    {.id = C::Scale, .text = "&Scale", .textKey = 1152, .needs = Selection, .handler = OnScale,
     .menu = {Popup::Edit, 3}},
    {.id = C::Delete, .text = "&Delete\tDel", .textKey = 1055, .needs = Selection, .handler = OnDelete,
     .menu = {Popup::Edit, 4}, .context = {12, 1055}},
    {.id = C::SelectAll, .text = "Select &All\tCtrl+A", .textKey = 1242, .needs = Document,
     .handler = OnSelectAll, .menu = {Popup::Edit, 4}, .keys = "Ctrl+A"},
    {.id = C::Weld, .text = "&Weld", .textKey = 1220, .needs = Selection, .handler = OnWeld,
     .icon = P::Weld, .toolbar = {DrawBar, 12}, .menu = {Popup::Edit, 5}},
    {.id = C::Contour, .text = "C&ontour...", .textKey = 1222, .needs = Selection,
     .handler = OnContour, .menu = {Popup::Edit, 5}},
    {.id = C::AlignLeft, .text = "Align &Left", .textKey = 1224, .needs = Selection,
     .handler = OnAlignLeft, .menu = {Popup::Align, 1}},
    {.id = C::AlignCentre, .text = "Align &Centre", .textKey = 1226, .needs = Selection,
     .handler = OnAlignCentre, .menu = {Popup::Align, 1}},
    {.id = C::AlignRight, .text = "Align &Right", .textKey = 1228, .needs = Selection,
     .handler = OnAlignRight, .menu = {Popup::Align, 1}},
    {.id = C::AlignTop, .text = "Align &Top", .textKey = 1230, .needs = Selection,
     .handler = OnAlignTop, .menu = {Popup::Align, 2}},
    {.id = C::AlignMiddle, .text = "Align &Middle", .textKey = 1232, .needs = Selection,
     .handler = OnAlignMiddle, .menu = {Popup::Align, 2}},
    {.id = C::AlignBottom, .text = "Align &Bottom", .textKey = 1234, .needs = Selection,
     .handler = OnAlignBottom, .menu = {Popup::Align, 2}},
    {.id = C::DistributeHorizontally, .text = "Distribute &Horizontally", .textKey = 1236,
     .needs = Selection, .enabled = ThreeOrMoreSelected, .handler = OnDistributeHorizontally,
     .menu = {Popup::Align, 3}},
    {.id = C::DistributeVertically, .text = "Distribute &Vertically", .textKey = 1238,
     .needs = Selection, .enabled = ThreeOrMoreSelected, .handler = OnDistributeVertically,
     .menu = {Popup::Align, 3}},
    {.id = C::CentreOnPage, .text = "Centre on &Page", .textKey = 1240, .needs = Selection,
     .handler = OnCentreOnPage, .menu = {Popup::Align, 4}},
    // The arrow keys, in no menu: a person reaches for them, not for an item.
    {.id = C::NudgeLeft, .needs = Selection, .handler = OnNudgeLeft, .keys = "Left"},
    {.id = C::NudgeRight, .needs = Selection, .handler = OnNudgeRight, .keys = "Right"},
    {.id = C::NudgeUp, .needs = Selection, .handler = OnNudgeUp, .keys = "Up"},
    {.id = C::NudgeDown, .needs = Selection, .handler = OnNudgeDown, .keys = "Down"},
    {.id = C::FineNudgeLeft, .needs = Selection, .handler = OnFineNudgeLeft, .keys = "Shift+Left"},
    {.id = C::FineNudgeRight, .needs = Selection, .handler = OnFineNudgeRight,
     .keys = "Shift+Right"},
    {.id = C::FineNudgeUp, .needs = Selection, .handler = OnFineNudgeUp, .keys = "Shift+Up"},
    {.id = C::FineNudgeDown, .needs = Selection, .handler = OnFineNudgeDown,
     .keys = "Shift+Down"},
    // View
    {.id = C::Toolbar, .text = "&Toolbar", .textKey = 1013, .checked = ToolbarsShown,
     .handler = OnToggleToolbars, .menu = {Popup::View, 1, true}},
    {.id = C::StatusBar, .text = "&Status Bar", .textKey = 1015, .checked = StatusBarShown,
     .handler = OnToggleStatusBar, .menu = {Popup::View, 1, true}},
    {.id = C::AttributeBar, .text = "&Attribute Bar", .textKey = 1057, .checked = AttributeBarShown,
     .handler = OnToggleAttributeBar, .menu = {Popup::View, 1}},
    {.id = C::ViewGrid, .text = "View &Grid", .textKey = 1059, .checked = GridShown,
     .handler = OnToggleGrid, .menu = {Popup::View, 2}},
    {.id = C::SnapGrid, .text = "S&nap to Grid", .textKey = 1061, .checked = SnapOn,
     .handler = OnToggleSnap, .menu = {Popup::View, 2}},
    {.id = C::GridSetting, .text = "Grid Se&tting...", .textKey = 1063, .needs = Document,
     .handler = OnGridSetting, .menu = {Popup::View, 2}},
    {.id = C::WeedingCheck, .text = "&Weeding Check", .textKey = 1258, .needs = Document,
     .checked = WeedingCheckShown, .handler = OnWeedingCheck, .menu = {Popup::View, 2}},
    {.id = C::Refresh, .text = "&Refurbish", .textKey = 1065, .needs = Document,
     .handler = OnRefresh, .menu = {Popup::View, 3}, .context = {1, 1065}},
    {.id = C::Fit, .text = "&Fit\tHome", .textKey = 1067, .needs = Document, .handler = OnFit,
     .icon = P::Fit, .toolbar = {Common, 12}, .menu = {Popup::View, 3}, .context = {2, 1067}},
    {.id = C::ZoomWindow, .text = "&Zoom", .textKey = 1069, .needs = Document,
     .checked = ZoomWindowToolOn, .handler = OnZoomWindow, .icon = P::ZoomWindow, .toolbar = {Common, 15},
     .menu = {Popup::View, 3}},
    {.id = C::ZoomSelection, .text = "Zoom to &Selection", .textKey = 1244, .needs = Selection,
     .handler = OnZoomSelection, .menu = {Popup::View, 3}},
    {.id = C::ZoomIn, .text = "Zoom &In\tPgUp", .textKey = 1071, .needs = Document,
     .handler = OnZoomIn, .icon = P::ZoomIn, .toolbar = {Common, 13}, .menu = {Popup::View, 3},
     .context = {3, 1071}},
    {.id = C::ZoomOut, .text = "Zoom &Out\tPgDn", .textKey = 1073, .needs = Document,
     .handler = OnZoomOut, .icon = P::ZoomOut, .toolbar = {Common, 14}, .menu = {Popup::View, 3},
     .context = {4, 1073}},
    {.id = C::ViewLast, .text = "View &Last", .needs = Document, .enabled = CanViewLast,
     .handler = OnViewLast, .menu = {Popup::View, 3}},
    {.id = C::ViewNext, .text = "View Ne&xt", .needs = Document, .enabled = CanViewNext,
     .handler = OnViewNext, .menu = {Popup::View, 3}},
    {.id = C::LineSetting, .text = "&Line Setting...", .textKey = 1075, .handler = OnLineSetting,
     .menu = {Popup::View, 4}},
    // With nothing selected it sets the current line setting, so a document is enough.
    {.id = C::Attribute, .text = "Attri&bute...", .textKey = 1077, .needs = Document,
     .handler = OnAttribute, .menu = {Popup::View, 4}, .context = {16, 1077}},
    // Draw
    {.id = C::SelectTool, .text = "S&elect", .textKey = 1400, .needs = Document,
     .checked = SelectToolOn, .handler = OnSelectTool, .icon = P::Select,
     .toolbar = {DrawBar, 1}, .menu = {Popup::Draw, 0}},
    {.id = C::DrawLine, .text = "&Line", .textKey = 1080, .needs = Document, .checked = LineToolOn, .handler = OnDrawLine, .icon = P::Line,
     .toolbar = {DrawBar, 3}, .menu = {Popup::Draw, 1}},
    {.id = C::DrawPolyline, .text = "&Polyline", .textKey = 1082, .needs = Document, .checked = PolylineToolOn, .handler = OnDrawPolyline,
     .icon = P::Polyline, .toolbar = {DrawBar, 4}, .menu = {Popup::Draw, 1}},
    {.id = C::DrawRectangle, .text = "&Rectangle", .textKey = 1084, .needs = Document, .checked = RectangleToolOn, .handler = OnDrawRectangle,
     .icon = P::Rectangle, .toolbar = {DrawBar, 6}, .menu = {Popup::Draw, 1}},
    {.id = C::DrawRoundRect, .text = "R&ound Rectangle", .textKey = 1086, .needs = Document, .checked = RoundRectToolOn, .handler = OnDrawRoundRect,
     .menu = {Popup::Draw, 1}},
    {.id = C::DrawSpline, .text = "&Spline", .textKey = 1088, .needs = Document, .checked = SplineToolOn, .handler = OnDrawSpline, .icon = P::Spline,
     .toolbar = {DrawBar, 5}, .menu = {Popup::Draw, 1}},
    {.id = C::DrawArc3Points, .text = "&3 Points Arc", .textKey = 1090, .needs = Document, .checked = Arc3PointsToolOn, .handler = OnDrawArc3Points,
     .icon = P::Arc, .toolbar = {DrawBar, 7}, .menu = {Popup::Draw, 1}},
    {.id = C::DrawRadiusArc, .text = "R&adius Arc", .textKey = 1092, .needs = Document, .checked = RadiusArcToolOn, .handler = OnDrawRadiusArc,
     .menu = {Popup::Draw, 1}},
    {.id = C::DrawDiameterCircle, .text = "&Diameter Circle", .textKey = 1094, .needs = Document, .checked = DiameterCircleToolOn, .handler = OnDrawDiameterCircle,
     .menu = {Popup::Draw, 1}},
    {.id = C::DrawRadiusCircle, .text = "Radius &Circle", .textKey = 1096, .needs = Document, .checked = RadiusCircleToolOn, .handler = OnDrawRadiusCircle,
     .icon = P::Circle, .toolbar = {DrawBar, 8}, .menu = {Popup::Draw, 1}},
    {.id = C::DrawEllipse, .text = "&Ellipse", .textKey = 1098, .needs = Document, .checked = EllipseToolOn, .handler = OnDrawEllipse,
     .icon = P::Ellipse, .toolbar = {DrawBar, 9}, .menu = {Popup::Draw, 1}},
    // Text
    {.id = C::InsertText, .text = "&Insert Text...", .textKey = 1101, .needs = Document, .checked = TextToolOn, .handler = OnInsertText,
     .icon = P::Text, .toolbar = {DrawBar, 10}, .menu = {Popup::Text, 1}},
    {.id = C::SplitText, .text = "&Split the Texts", .textKey = 1103, .needs = Selection, .handler = OnSplitText,
     .menu = {Popup::Text, 1}},
    // Image
    {.id = C::ImageLoad, .text = "&Load...", .textKey = 1106, .needs = Document, .handler = OnImageLoad,
     .menu = {Popup::Image, 1}},
    {.id = C::FlipHorizontal, .text = "&Horizontal", .textKey = 1110, .needs = Selection, .enabled = OneImageSelected, .handler = OnFlipHorizontal,
     .menu = {Popup::ImageFlip, 1}, .context = {1, 1142, true}},
    {.id = C::FlipVertical, .text = "&Vertical", .textKey = 1112, .needs = Selection, .enabled = OneImageSelected, .handler = OnFlipVertical,
     .menu = {Popup::ImageFlip, 1}, .context = {2, 1143, true}},
    {.id = C::Rotate90, .text = "&90\u00B0", .textKey = 1114, .needs = Selection, .enabled = OneImageSelected, .handler = OnRotate90,
     .menu = {Popup::ImageRotate, 1}, .context = {3, 1144, true}},
    {.id = C::Rotate180, .text = "&180\u00B0", .textKey = 1116, .needs = Selection, .enabled = OneImageSelected, .handler = OnRotate180,
     .menu = {Popup::ImageRotate, 1}, .context = {4, 1145, true}},
    {.id = C::Rotate270, .text = "&270\u00B0", .textKey = 1118, .needs = Selection, .enabled = OneImageSelected, .handler = OnRotate270,
     .menu = {Popup::ImageRotate, 1}, .context = {5, 1146, true}},
    {.id = C::SelectSource, .text = "&Select Source...", .textKey = 1120,
     .enabled = ScannerAvailable, .handler = OnSelectSource, .menu = {Popup::Image, 2}},
    {.id = C::Acquire, .text = "&Acquire...", .textKey = 1122, .needs = Document,
     .enabled = ScannerChosen, .handler = OnAcquire, .menu = {Popup::Image, 2}},
    {.id = C::Trace, .text = "&Trace...", .textKey = 1280, .needs = Document,
     .enabled = HasPictureToTrace, .handler = OnTrace, .menu = {Popup::Image, 3},
     .context = {6, 1282, true}},
    // Option
    {.id = C::DocSetting, .text = "&Document Setting...", .textKey = 1125, .needs = Document,
     .handler = OnDocSetting, .menu = {Popup::Option, 1}},
    {.id = C::AdjustPlotter, .text = "&Adjust Plotter...", .textKey = 1127,
     .handler = OnAdjustPlotter, .menu = {Popup::Option, 1}},
    {.id = C::WeedingSetting, .text = "&Weeding Setting...", .textKey = 1260,
     .handler = OnWeedingSetting, .menu = {Popup::Option, 1}},
    {.id = C::LockImages, .text = "Unable &Image", .textKey = 1129, .needs = Document, .checked = ImagesLocked, .handler = OnToggleImageLock,
     .menu = {Popup::Option, 2}},
    {.id = C::LockVectorLayer, .text = "Unable &Vector Layer", .textKey = 1131, .needs = Document, .checked = VectorLocked, .handler = OnToggleVectorLock,
     .menu = {Popup::Option, 2}},
    // Window
    {.id = C::NewWindow, .text = "&New Window", .textKey = 1134, .handler = OnFileNew,
     .menu = {Popup::Window, 1}},
    {.id = C::Cascade, .text = "&Cascade", .textKey = 1136, .needs = Document, .handler = OnCascade,
     .menu = {Popup::Window, 1}},
    {.id = C::TileHorz, .text = "&Horz Tile", .textKey = 1138, .needs = Document,
     .handler = OnTileHorz, .menu = {Popup::Window, 1}},
    {.id = C::TileVert, .text = "&Vert Tile", .textKey = 1140, .needs = Document,
     .handler = OnTileVert, .menu = {Popup::Window, 1}},
    // Help
    {.id = C::HelpTopics, .text = "&Help topics", .textKey = 1018, .handler = OnHelpTopics,
     .icon = P::Help, .toolbar = {Common, 19}, .menu = {Popup::Help, 1, true}},
    {.id = C::About, .text = "&About...", .textKey = 1020, .handler = OnAbout,
     .menu = {Popup::Help, 1, true}},
    // Keys only.
    {.id = C::FileNewDirect, .handler = OnFileNewDirect, .keys = "Ctrl+N"},
    {.id = C::NextPane, .needs = Document, .handler = OnNextPane, .keys = "F6"},
    {.id = C::PrevPane, .needs = Document, .handler = OnPrevPane, .keys = "Shift+F6"},
    // The middle button starts panning; the command has no menu entry of its own.
    {.id = C::Pan, .needs = Document, .handler = OnPan},
};
// clang-format on

constexpr PopupRow Popups[] = {
    {.popup = Popup::File, .title = "&File", .withoutDocument = true},
    {.popup = Popup::Edit, .title = "&Edit"},
    {.popup = Popup::Align, .title = "&Align", .parent = Popup::Edit, .group = 5},
    {.popup = Popup::View, .title = "&View", .withoutDocument = true},
    {.popup = Popup::Draw, .title = "&Draw"},
    {.popup = Popup::Text, .title = "&Text"},
    {.popup = Popup::Image, .title = "&Image"},
    {.popup = Popup::ImageFlip, .title = "&Flip", .parent = Popup::Image, .group = 1},
    {.popup = Popup::ImageRotate, .title = "&Rotate", .parent = Popup::Image, .group = 1},
    {.popup = Popup::Option, .title = "&Option"},
    {.popup = Popup::Window, .title = "&Window"},
    {.popup = Popup::Help, .title = "&Help", .withoutDocument = true},
};

}  // namespace

// The span views the constant array itself, so it stays valid for the whole run and copies
// nothing. Callers see the rows in the order written above, and that order decides how items stand
// in their popup.
std::span<const CommandRow> CommandTable() {
  return Rows;
}

// Also a view of a constant array. Each submenu is listed after its parent, and its group is
// counted among the parent's items: Align has group 5 in Edit, the same as Weld and Contour, so no
// separator parts it from them. The popups marked withoutDocument are File, View and Help, the
// same ones whose rows carry that mark; an item marked in another popup would need its popup
// marked as well.
std::span<const PopupRow> PopupTable() {
  return Popups;
}

// Takes a plain int because not every id has a row. For 57601 it returns the row of FileOpen; for
// 57617, the second recent file, or for a language item such as 16101 it returns null, so callers
// must test the result.
const CommandRow* FindCommand(int id) {
  // A linear search that stops at the first match. Ids must therefore be unique in the table: a
  // second row with the same id could never be found this way.
  const auto row = std::find_if(std::begin(Rows), std::end(Rows),
                                [id](const CommandRow& r) { return static_cast<int>(r.id) == id; });
  // For a built-in array the iterator is already a pointer to the row, so it can be returned as it
  // is. The end pointer lies one past the last row and must not be read, hence the change to null.
  return row == std::end(Rows) ? nullptr : row;
}

// The one test behind Needs::Selection. It takes a document rather than a context, so the caller
// must already know that one is open.
bool HasSelection(const document::CCutDoc& doc) {
  return !doc.Selection().Empty();
}

// Answers only for what the row needs, without looking at its handler or its own rule, so a row
// with no handler can still have its needs met.
bool CommandNeedsMet(const CommandRow& row, const CommandContext& context) {
  switch (row.needs) {
    // Such a command may run with active null, and so may its own enable rule; neither may use
    // Doc() or View() without a test of its own.
    case Needs::Nothing:
      return true;
    case Needs::Document:
      return context.active != nullptr;
    case Needs::Selection:
      // The null test has to come first, since the right side reads through the pointer.
      // Needs::Selection thus includes Needs::Document, and a row never has to state both.
      return context.active != nullptr && HasSelection(context.active->Document());
  }
  // Each value of the enum returns above, so this is reached only by a value without a case. A new
  // kind of need that is not handled in the switch leaves its commands disabled instead of letting
  // them run unprepared.
  return false;
}

// Three conditions, tested from left to right, and the order carries meaning. With no document
// open, Undo stops at its needs and CanUndo is never called; with one open and nothing to undo,
// the needs are met and CanUndo says no. Distribute needs a selection first and then three or more
// elements in it.
bool IsCommandEnabled(const CommandRow& row, const CommandContext& context) {
  // A row without a handler is disabled whatever its other fields say. The Recent File row is one:
  // it marks the place of the list in the File popup, and this function returns false for it.
  return row.handler != nullptr && CommandNeedsMet(row, context) &&
         (row.enabled == nullptr || row.enabled(context));
}

// Does not look at the row's needs or at whether the command is enabled. A checked rule can
// therefore be called with active null, even on a row that needs a document, and has to cope with
// that itself unless the caller tests first.
bool IsCommandChecked(const CommandRow& row, const CommandContext& context) {
  // False stands both for a command that is off and for one that has no check mark at all; a
  // caller that must tell them apart looks at row.checked.
  return row.checked != nullptr && row.checked(context);
}

}  // namespace kerf::shell

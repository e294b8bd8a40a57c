// The drawing commands: each drops the selection and any navigation or drawing tool,
// then makes its tool the view's drawing tool and shows its prompt. See draw_commands.h.
#include "shell/app/draw_commands.h"

#include <typeinfo>

#include "document/attribute.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/nav_tools.h"
#include "editor/tools/curve_tools.h"
#include "editor/tools/image_tool.h"
#include "editor/tools/line_tools.h"
#include "editor/tools/rect_tools.h"
#include "editor/tools/select_tool.h"
#include "editor/tools/text_tool.h"
#include "lettering/text_settings.h"
#include "settings/settings_store.h"
#include "shell/app/attribute_commands.h"

namespace kerf::shell {

namespace {

// Dereferences c.active unchecked, so a handler that calls it needs an active frame. The state
// queries below test c.active before they get here.
editor::CCutView& View(const CommandContext& c) {
  return c.active->View();
}

// Builds the tool with the view as its first argument and the caller's extra arguments after it.
// The selection and the navigation tool are dropped before the new tool is installed. The view
// owns the tool from then on, so the returned reference holds only until the view replaces or
// resets its drawing tool.
template <class Tool, class... Args>
Tool& StartTool(CommandContext& c, Args&&... args) {
  editor::CCutView& view = View(c);
  view.Selector().Reset();
  view.ResetViewTool();
  auto tool = std::make_unique<Tool>(&view, std::forward<Args>(args)...);
  // Taken before the move below, which leaves the unique_ptr null.
  Tool& started = *tool;
  view.SetDrawTool(std::move(tool));
  started.ShowStartPrompt();
  view.RefreshCursor();
  return started;
}

}  // namespace

void OnDrawLine(CommandContext& c) {
  StartTool<editor::CLineTool>(c);
}
void OnDrawPolyline(CommandContext& c) {
  StartTool<editor::CPolyTool>(c);
}
void OnDrawRectangle(CommandContext& c) {
  StartTool<editor::CRectTool>(c);
}
void OnDrawRoundRect(CommandContext& c) {
  StartTool<editor::CRoundRectTool>(c);
}
void OnDrawSpline(CommandContext& c) {
  StartTool<editor::CCurveTool>(c);
}
void OnDrawArc3Points(CommandContext& c) {
  StartTool<editor::CArc3PointsTool>(c);
}
void OnDrawRadiusArc(CommandContext& c) {
  StartTool<editor::CRadiusArcTool>(c);
}
void OnDrawRadiusCircle(CommandContext& c) {
  StartTool<editor::CRadiusCircleTool>(c);
}
void OnDrawDiameterCircle(CommandContext& c) {
  StartTool<editor::CDiameterCircleTool>(c);
}
void OnDrawEllipse(CommandContext& c) {
  StartTool<editor::CEllipseTool>(c);
}

// Both callbacks are kept by the tool and may run long after this handler has returned. They
// therefore capture plain pointers by value and not the context reference. The attribute and the
// store belong to the application object, which destroys its windows first, so the pointers stay
// valid for as long as a view can hold the tool.
void OnInsertText(CommandContext& c) {
  editor::CCutView* view = &View(c);
  document::CAttribute* attribute = &c.app.Attribute();
  settings::SettingsStore* store = &c.app.Settings();
  StartTool<editor::CTextTool>(
      c, [=] { return AskForTextInDialog(view, *attribute, *store); },
      [=] {
        // The settings the dialog has just stored; without any, the defaults in the colour
        // of the attribute defaults.
        if (store->Text().stored) return store->Text().value;
        lettering::TextSettings fresh;
        fresh.color = attribute->color;
        return fresh;
      });
}

// The tool is already installed while the file is being asked for, so a cancelled or failed load
// has to take it out again.
void OnImageLoad(CommandContext& c) {
  editor::CCutView& view = View(c);
  editor::CImageTool& tool = StartTool<editor::CImageTool>(c);
  // An empty path means that no file was chosen; the test below then stops before Load. Once the
  // drawing tool has been reset, the tool reference must not be used any more.
  const std::string path = editor::CImageTool::AskForFile(&view);
  // Cancelled, or a picture that cannot be shown: back to the select tool.
  if (path.empty() || !tool.Load(path)) view.ResetDrawTool();
  // StartTool set the cursor before the outcome was known; this brings it in line with the tool
  // that is active now.
  view.RefreshCursor();
}

// No tool object is installed here: selecting is the state in which the view has neither a drawing
// nor a navigation tool, which is what SelectToolOn tests. Unlike StartTool, this keeps the
// current selection.
void OnSelectTool(CommandContext& c) {
  editor::CCutView& view = View(c);
  view.ResetViewTool();
  view.ResetDrawTool();
  view.ShowIdlePrompt();
}

namespace {

// Exactly this tool, not one derived from it (the round rectangle's is a rectangle's).
template <class Tool>
bool Active(const CommandContext& c, editor::CTool* (editor::CActionView::*which)() const) {
  if (!c.active) return false;
  // The member pointer picks the slot to look at, DrawTool or ViewTool; either may be empty.
  const editor::CTool* tool = (View(c).*which)();
  // The null test must come first, because typeid on a dereferenced null pointer throws
  // std::bad_typeid. With a round rectangle tool active, RoundRectToolOn is true and
  // RectangleToolOn false, where a dynamic_cast would accept both.
  return tool && typeid(*tool) == typeid(Tool);
}

template <class Tool>
bool Drawing(const CommandContext& c) {
  return Active<Tool>(c, &editor::CActionView::DrawTool);
}

}  // namespace

bool SelectToolOn(const CommandContext& c) {
  return c.active && !View(c).DrawTool() && !View(c).ViewTool();
}
bool LineToolOn(const CommandContext& c) {
  return Drawing<editor::CLineTool>(c);
}
bool PolylineToolOn(const CommandContext& c) {
  return Drawing<editor::CPolyTool>(c);
}
bool RectangleToolOn(const CommandContext& c) {
  return Drawing<editor::CRectTool>(c);
}
bool RoundRectToolOn(const CommandContext& c) {
  return Drawing<editor::CRoundRectTool>(c);
}
bool SplineToolOn(const CommandContext& c) {
  return Drawing<editor::CCurveTool>(c);
}
bool Arc3PointsToolOn(const CommandContext& c) {
  return Drawing<editor::CArc3PointsTool>(c);
}
bool RadiusArcToolOn(const CommandContext& c) {
  return Drawing<editor::CRadiusArcTool>(c);
}
bool RadiusCircleToolOn(const CommandContext& c) {
  return Drawing<editor::CRadiusCircleTool>(c);
}
bool DiameterCircleToolOn(const CommandContext& c) {
  return Drawing<editor::CDiameterCircleTool>(c);
}
bool EllipseToolOn(const CommandContext& c) {
  return Drawing<editor::CEllipseTool>(c);
}
bool TextToolOn(const CommandContext& c) {
  return Drawing<editor::CTextTool>(c);
}
// The zoom window sits in the navigation slot, apart from the drawing tools, so it is looked up
// through ViewTool.
bool ZoomWindowToolOn(const CommandContext& c) {
  return Active<editor::CZoomWindowTool>(c, &editor::CActionView::ViewTool);
}

// The rubber band is closed before the lock changes, so no open band spans two lock states. The
// lock belongs to the view's select tool, not to the document, and no edit record is made.
void OnToggleImageLock(CommandContext& c) {
  editor::CSelectTool& selector = View(c).Selector();
  selector.CloseRubberBand();
  selector.SetImagesLocked(!selector.ImagesLocked());
  View(c).RefreshOverlay();
}
void OnToggleVectorLock(CommandContext& c) {
  editor::CSelectTool& selector = View(c).Selector();
  selector.CloseRubberBand();
  selector.SetVectorLocked(!selector.VectorLocked());
  View(c).RefreshOverlay();
}
// Both lock queries answer false when no view is active.
bool ImagesLocked(const CommandContext& c) {
  return c.active && View(c).Selector().ImagesLocked();
}
bool VectorLocked(const CommandContext& c) {
  return c.active && View(c).Selector().VectorLocked();
}

}  // namespace kerf::shell

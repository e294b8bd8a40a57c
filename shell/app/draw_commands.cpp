// The drawing commands: each drops the selection and any navigation or drawing tool,
// then makes its tool the view's drawing tool and shows its prompt. See draw_commands.h.
#include "shell/app/draw_commands.h"

#include "document/attribute.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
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

editor::CCutView& View(const CommandContext& c) {
  return c.active->View();
}

template <class Tool, class... Args>
Tool& StartTool(CommandContext& c, Args&&... args) {
  editor::CCutView& view = View(c);
  view.Selector().Reset();
  view.ResetViewTool();
  auto tool = std::make_unique<Tool>(&view, std::forward<Args>(args)...);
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

void OnImageLoad(CommandContext& c) {
  editor::CCutView& view = View(c);
  editor::CImageTool& tool = StartTool<editor::CImageTool>(c);
  const std::string path = editor::CImageTool::AskForFile(&view);
  // Cancelled, or a picture that cannot be shown: back to the select tool.
  if (path.empty() || !tool.Load(path)) view.ResetDrawTool();
  view.RefreshCursor();
}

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
bool ImagesLocked(const CommandContext& c) {
  return c.active && View(c).Selector().ImagesLocked();
}
bool VectorLocked(const CommandContext& c) {
  return c.active && View(c).Selector().VectorLocked();
}

}  // namespace kerf::shell

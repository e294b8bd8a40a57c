// The arranging commands over document/arrange; see arrange_commands.h.
#include "shell/app/arrange_commands.h"

#include <QStatusBar>
#include <string>
#include <vector>

#include "document/arrange.h"
#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "document/pattern.h"
#include "editor/cut_view.h"
#include "editor/tools/select_tool.h"
#include "language/language.h"
#include "model/element.h"

namespace kerf::shell {

namespace {

// Turns menu and key commands into operations on the current selection. The align, distribute,
// centre and nudge handlers each wrap a document call in a small step function and pass it to
// Arrange, which gathers the selected ids, runs the step, reports when nothing moved and repaints.
// A step must return whether it changed anything, as that result alone decides on the status
// message. Select All and Zoom to Selection bypass Arrange, since they move no element.
std::vector<int> SelectedIds(const document::CCutDoc& doc) {
  std::vector<int> ids;
  for (const model::CElement* element : document::SelectedElements(doc)) ids.push_back(element->id);
  return ids;
}

// Runs one arranging step on the selection; when nothing would move, the status line
// says so and the history stays as it was.
template <class Step>
void Arrange(CommandContext& c, Step step) {
  // The rubber band is closed before the ids are read, so the step works on the selection as it
  // stands afterwards.
  c.View().Selector().CloseRubberBand();
  const std::vector<int> ids = SelectedIds(c.Doc());
  if (!step(c.Doc(), ids)) {
    // An empty lookup means no translated text, and the English words stand in.
    const std::string text = language::LookUpText(c.app.Attribute(), "Messagebox", 1071);
    c.ui.StatusLine().showMessage(QString::fromStdString(text.empty() ? "Nothing moved" : text));
  }
  c.View().update();
}

void AlignTo(CommandContext& c, document::Alignment how) {
  Arrange(c, [how](document::CCutDoc& doc, const std::vector<int>& ids) {
    return document::Align(doc, ids, how);
  });
}

void Distribute(CommandContext& c, document::Axis axis) {
  Arrange(c, [axis](document::CCutDoc& doc, const std::vector<int>& ids) {
    return document::Distribute(doc, ids, axis);
  });
}

// Steps in grid units (0 or ±1 each); `fine` moves by FineNudge instead of a grid step.
void Nudge(CommandContext& c, int stepsX, int stepsY, bool fine) {
  const document::CAttribute& attribute = c.app.Attribute();
  // The steps act as signs: a fine nudge to the left has stepsX = -1 and stepsY = 0, giving dx =
  // -1 * 0.01 = -0.01 cm and dy = 0. Without fine, each axis uses its own grid spacing.
  const double dx = stepsX * (fine ? FineNudge : static_cast<double>(attribute.gridX));
  const double dy = stepsY * (fine ? FineNudge : static_cast<double>(attribute.gridY));
  Arrange(c, [dx, dy](document::CCutDoc& doc, const std::vector<int>& ids) {
    return document::MoveBy(doc, ids, dx, dy, "Nudge");
  });
}

}  // namespace

bool ThreeOrMoreSelected(const CommandContext& c) {
  return document::SelectedElements(c.Doc()).size() >= 3;
}

void OnAlignLeft(CommandContext& c) {
  AlignTo(c, document::Alignment::Left);
}
void OnAlignCentre(CommandContext& c) {
  AlignTo(c, document::Alignment::Centre);
}
void OnAlignRight(CommandContext& c) {
  AlignTo(c, document::Alignment::Right);
}
void OnAlignTop(CommandContext& c) {
  AlignTo(c, document::Alignment::Top);
}
void OnAlignMiddle(CommandContext& c) {
  AlignTo(c, document::Alignment::Middle);
}
void OnAlignBottom(CommandContext& c) {
  AlignTo(c, document::Alignment::Bottom);
}
void OnDistributeHorizontally(CommandContext& c) {
  Distribute(c, document::Axis::Horizontal);
}
void OnDistributeVertically(CommandContext& c) {
  Distribute(c, document::Axis::Vertical);
}
void OnCentreOnPage(CommandContext& c) {
  Arrange(c, [](document::CCutDoc& doc, const std::vector<int>& ids) {
    return document::CentreOnPage(doc, ids);
  });
}

// The design's y grows upwards: Up is +y.
void OnNudgeLeft(CommandContext& c) {
  Nudge(c, -1, 0, false);
}
void OnNudgeRight(CommandContext& c) {
  Nudge(c, 1, 0, false);
}
void OnNudgeUp(CommandContext& c) {
  Nudge(c, 0, 1, false);
}
void OnNudgeDown(CommandContext& c) {
  Nudge(c, 0, -1, false);
}
void OnFineNudgeLeft(CommandContext& c) {
  Nudge(c, -1, 0, true);
}
void OnFineNudgeRight(CommandContext& c) {
  Nudge(c, 1, 0, true);
}
void OnFineNudgeUp(CommandContext& c) {
  Nudge(c, 0, 1, true);
}
void OnFineNudgeDown(CommandContext& c) {
  Nudge(c, 0, -1, true);
}

void OnSelectAll(CommandContext& c) {
  // Both tools are reset before selecting, so that no view or draw tool is left in use over the
  // new selection.
  c.View().ResetViewTool();
  c.View().ResetDrawTool();
  c.View().Selector().SelectAll();
  c.View().update();
}

void OnZoomSelection(CommandContext& c) {
  const std::vector<const model::CElement*> selected = document::SelectedElements(c.Doc());
  model::FRect box;
  // When no bounds can be had, the view keeps its zoom and box is never used.
  if (!document::CPattern::GetSelectionBounds(selected, box)) return;
  c.View().ZoomTo(box);
}

}  // namespace kerf::shell

// CPasteTool: places a group of element copies (the clipboard's contents, or a grid of
// them for Multi Paste). The group's lower-left corner follows the cursor as a rubber
// band; a left click adds it to the document as one "Paste" step.
#pragma once

#include <memory>
#include <vector>

#include "editor/tool.h"
#include "model/geometry.h"

namespace kerf::model {
class CElement;
}

namespace kerf::editor {

class CPasteTool : public CTool {
 public:
  enum class State { Waiting, Following };

  // `elements` is the group as read; the tool owns it from now on.
  CPasteTool(CActionView* view, std::vector<std::unique_ptr<model::CElement>> elements);
  ~CPasteTool() override;

  int GetType() const override { return ToolPaste; }
  ToolResult OnLButtonDown(const ToolEvent& event) override;
  ToolResult OnMouseMove(const ToolEvent& event) override;
  ToolResult OnRButtonDown(const ToolEvent& event) override;
  ToolResult OnKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
  void Cancel() override;
  void DrawOverlay(QtDrawContext& context) const override;
  QRect OverlayBounds() const override;

  void ShowStartPrompt();
  const std::vector<std::unique_ptr<model::CElement>>& Group() const { return group_; }
  State GetState() const { return state_; }

 private:
  // Moves the group so that its lower-left corner lies at `point`.
  void MoveTo(model::FPoint point);

  State state_ = State::Waiting;
  std::vector<std::unique_ptr<model::CElement>> group_;
  model::FRect bounds_;
  bool hasBounds_ = false;
};

// The Multi Paste grid: `nx` × `ny` copies of `elements`, copy (i, j) moved right by
// i × (W + gx) and up by j × (H + gy), W and H the size of the elements' bounds.
std::vector<std::unique_ptr<model::CElement>> MultiPasteGrid(
    const std::vector<std::unique_ptr<model::CElement>>& elements, int nx, int ny, float gx,
    float gy);

}  // namespace kerf::editor

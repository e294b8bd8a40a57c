// CImageTool: places a picture file at its natural size, lower-left corner at the click,
// on the image layer ("Image"). The command asks for the file (AskForFile) and hands it
// to Load; a file Qt cannot decode is refused with a message rather than placed as an
// invisible element.
#pragma once

#include <memory>
#include <string>

#include "editor/tools/draw_tool.h"

class QWidget;

namespace kerf::model {
class CImageEle;
}

namespace kerf::editor {

class CImageTool : public CDrawTool {
 public:
  explicit CImageTool(CActionView* view);
  ~CImageTool() override;
  int GetType() const override { return ToolImage; }

  // The file dialog with the picture filter; empty when cancelled.
  static std::string AskForFile(QWidget* parent);
  // Reads and decodes the picture; false, after a message, when it cannot be shown.
  bool Load(const std::string& path);
  bool Loaded() const { return state_ == State::Loaded; }

  ToolResult OnMouseMove(const ToolEvent& event) override {
    cursorKnown_ = true;
    return CDrawTool::OnMouseMove(event);
  }
  ToolResult OnRButtonDown(const ToolEvent& event) override;
  std::optional<QCursor> Cursor() const override;
  void DrawOverlay(QtDrawContext& context) const override;
  QRect OverlayBounds() const override;
  void Cancel() override {}  // the loaded picture stays until the tool goes

 protected:
  void AddPoint(model::FPoint point, bool constrain) override;
  void Follow(model::FPoint, bool) override {}
  const model::CElement* Preview() const override { return nullptr; }

 private:
  enum class State { Empty, Loaded, Cancelled };
  // The picture's outline with its lower-left corner at the cursor, in view pixels.
  QRect PlacedOutline() const;

  State state_ = State::Empty;
  std::unique_ptr<model::CImageEle> image_;
  bool cursorKnown_ = false;
};

}  // namespace kerf::editor

// CTextTool: a click asks for a text and places it with its anchor at the click ("Text"),
// starting from the text settings last used. The text is asked for through a function,
// so that the full text dialog can take the place of the simple entry the command gives.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editor/tools/draw_tool.h"
#include "lettering/text_settings.h"

namespace kerf::editor {

class CTextTool : public CDrawTool {
 public:
  // Returns the text typed (UTF-8); nullopt when the user cancelled.
  using TextEntry = std::function<std::optional<std::string>()>;
  // The lettering of the new text, asked for after the entry (which may have changed it);
  // without one, the defaults in the attribute defaults' colour.
  using LetteringSource = std::function<lettering::TextSettings()>;

  CTextTool(CActionView* view, TextEntry entry, LetteringSource lettering = {});
  int GetType() const override { return ToolText; }

 protected:
  void AddPoint(model::FPoint point, bool constrain) override;
  void Follow(model::FPoint, bool) override {}
  const model::CElement* Preview() const override { return nullptr; }

 private:
  TextEntry entry_;
  LetteringSource lettering_;
};

}  // namespace kerf::editor

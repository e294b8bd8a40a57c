// The text tool; see text_tool.h.
#include "editor/tools/text_tool.h"

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "editor/action_view.h"
#include "lettering/gb2312.h"
#include "lettering/text_ele.h"
#include "lettering/text_settings.h"

namespace kerf::editor {

namespace {
constexpr int TextStart = 1027;
}

CTextTool::CTextTool(CActionView* view, TextEntry entry, LetteringSource lettering)
    : CDrawTool(view, TextStart), entry_(std::move(entry)), lettering_(std::move(lettering)) {}

void CTextTool::AddPoint(model::FPoint point, bool) {
  // An empty entry function counts as a cancel, so a tool built without one ignores the click
  // instead of throwing std::bad_function_call.
  const std::optional<std::string> typed = entry_ ? entry_() : std::nullopt;
  if (!typed || typed->empty()) return;  // cancelled: nothing left behind
  lettering::TextSettings settings;
  if (lettering_) {
    settings = lettering_();
  } else {
    // Only the colour comes from the attribute defaults here; the other settings stay as
    // TextSettings starts them.
    settings.color = view_->Attribute().color;
  }
  lettering::CTextEle text;
  text.text = lettering::Utf8ToGb2312(*typed);
  lettering::ApplyLettering(settings, text);
  // The one point is the anchor, so a single click completes the text and Follow and Preview have
  // nothing to show.
  text.points.assign(1, point);
  text.lineType = view_->Attribute().lineType;
  text.width = view_->Attribute().width;
  Commit("Text", text, false);
}

}  // namespace kerf::editor

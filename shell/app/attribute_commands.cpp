// The Attribute and Line Setting commands; see attribute_commands.h. Every change to the
// selection is one "Modify" step; the dialogs only gather values.
#include "shell/app/attribute_commands.h"

#include <QDockWidget>

#include "document/attribute.h"
#include "editor/attribute_bar.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/element_attr_dialog.h"
#include "editor/image_attr_dialog.h"
#include "editor/line_setting_dialog.h"
#include "editor/modify_elements.h"
#include "editor/text_dialog.h"
#include "editor/tools/select_tool.h"
#include "lettering/gb2312.h"
#include "lettering/text_ele.h"
#include "model/image_ele.h"
#include "settings/settings_store.h"

namespace kerf::shell {

namespace {

// Opens the dialog that fits the selection and writes accepted values back to the document.
// OnAttribute picks the editor: one text, one loaded image or one other element gets its own
// dialog, while none or several share the line settings. Cancelling returns before ModifyElements,
// the one route by which elements are changed here; it hands each callback a copy to fill in. The
// attribute bar is refreshed at the end of both command handlers, whatever the dialog's outcome.
document::CAttribute& Attributes(const CommandContext& c) {
  return c.app.Attribute();
}
Notifier& Notify(const CommandContext& c) {
  return c.app.GetNotifier();
}

// The dock's widget may be absent or of another type; the cast then gives null and nothing is
// refreshed.
void RefreshBar(const CommandContext& c) {
  if (auto* bar = dynamic_cast<editor::CAttributeBar*>(c.ui.AttributeDock().widget()))
    bar->Refresh();
}

void EditText(CommandContext& c, const model::CElement* element) {
  editor::TextDialog dialog(Attributes(c), c.app.Settings(), &c.ui.Window());
  // The unchecked cast relies on OnAttribute having tested the element's real type, so any new
  // caller must do the same.
  dialog.SetValues(lettering::SettingsOf(static_cast<const lettering::CTextEle&>(*element)));
  if (dialog.exec() != QDialog::Accepted) return;
  c.app.Settings().Store(dialog.Values());  // an unwritable folder only forgets them
  const lettering::TextSettings& v = dialog.Values();
  editor::ModifyElements(c.active->View().Document(), {&element, 1}, [&](model::CElement& copy) {
    auto& text = static_cast<lettering::CTextEle&>(copy);
    text.text = v.text;
    lettering::ApplyLettering(v, text);
    // The bounds are computed last because they follow from the text and lettering set just above.
    text.RecalcBounds();
  });
}

void EditImage(CommandContext& c, const model::CElement* element) {
  // The dialog works with a corner and a size, the element with two corners. Bounds from x = 2 to
  // 5 go in as x 2 and width 3, and come back as 2 and 2 + 3 = 5.
  const model::FRect b = element->bounds;
  editor::ImageAttrDialog dialog(Attributes(c), c.app.Settings(), b.minX, b.minY, b.maxX - b.minX,
                                 b.maxY - b.minY, &c.ui.Window());
  if (dialog.exec() != QDialog::Accepted) return;
  editor::ModifyElements(c.active->View().Document(), {&element, 1}, [&](model::CElement& copy) {
    copy.bounds = {dialog.x, dialog.y, dialog.x + dialog.width, dialog.y + dialog.height};
  });
}

void EditElement(CommandContext& c, const model::CElement* element) {
  editor::ElementAttrDialog dialog(Attributes(c), *element, &c.ui.Window());
  if (dialog.exec() != QDialog::Accepted) return;
  // ApplyTo is first tried on a throwaway copy to learn whether anything differs; only then is it
  // run again inside the recorded step.
  const std::unique_ptr<model::CElement> probe = model::FreshCopy(*element);
  if (!dialog.ApplyTo(*probe)) return;  // unchanged: no step
  editor::ModifyElements(c.active->View().Document(), {&element, 1},
                         [&](model::CElement& copy) { dialog.ApplyTo(copy); });
}

}  // namespace

void OnLineSetting(CommandContext& c) {
  // This command also works with no document open, hence the test; OnAttribute has none and needs
  // an active one.
  if (c.active) c.active->View().Selector().CloseRubberBand();
  editor::LineSettingDialog dialog(Attributes(c), c.app.Settings(), Notify(c), &c.ui.Window());
  dialog.exec();
  RefreshBar(c);
}

void OnAttribute(CommandContext& c) {
  editor::CSelectTool& selector = c.active->View().Selector();
  selector.CloseRubberBand();
  const std::vector<const model::CElement*> selected = selector.Selection();
  if (selected.size() == 1) {
    const model::CElement* const element = selected.front();
    const auto* image = dynamic_cast<const model::CImageEle*>(element);
    // Both tests must hold before EditText may cast. A text-typed element of another class falls
    // through to the later branches, and so does an image that is not loaded, which ends in
    // EditElement.
    if (element->type == model::TypeText && dynamic_cast<const lettering::CTextEle*>(element)) {
      EditText(c, element);
    } else if (image && image->loaded) {
      EditImage(c, element);
    } else {
      EditElement(c, element);
    }
  } else {
    editor::LineSettingDialog dialog(Attributes(c), c.app.Settings(), Notify(c), &c.ui.Window());
    if (dialog.exec() != QDialog::Accepted) return;
    // The values are read from the shared attributes after the dialog was accepted, and every
    // selected element gets the same four.
    const document::CAttribute& a = Attributes(c);
    editor::ModifyElements(c.active->View().Document(), selected, [&](model::CElement& copy) {
      copy.lineType = a.lineType;
      copy.width = a.width;
      copy.layer = static_cast<std::int16_t>(a.layer);
      copy.color = a.color;
    });
  }
  RefreshBar(c);
}

std::optional<std::string> AskForTextInDialog(QWidget* parent, document::CAttribute& attribute,
                                              settings::SettingsStore& store) {
  editor::TextDialog dialog(attribute, store, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  store.Store(dialog.Values());  // an unwritable folder only forgets them
  // The dialog's text is kept in GB2312, so it is converted for callers, who expect UTF-8.
  return lettering::Gb2312ToUtf8(dialog.Values().text);
}

}  // namespace kerf::shell

// The view's context menu: one item per command row with a context place, in slot order,
// a separator wherever the slots leave a gap. Items run their command through the UI
// host, so a command disabled meanwhile does nothing. See context_menu.h.
#include "shell/app/context_menu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <vector>

#include "language/language.h"
#include "shell/app/command_table.h"

namespace kerf::shell {

namespace {

// The Image submenu's own title key.
constexpr int ImageSubmenuKey = 1147;

// The language file's text, else the command's own short English text.
QString ContextText(const CommandContext& c, int key, const char* english) {
  const std::string text = language::LookUpText(c.app.Attribute(), "String", key);
  if (!text.empty()) return QString::fromStdString(text);
  return QString::fromUtf8(english).section('\t', 0, 0).remove('&');
}

bool BySlot(const CommandRow* a, const CommandRow* b) {
  return a->context.slot < b->context.slot;
}

// The rows in slot order, a separator where the slots skip one; the Image submenu with its
// own rows stands at its slot.
void AddItems(const CommandContext& c, QMenu& menu, const std::vector<const CommandRow*>& rows,
              const std::vector<const CommandRow*>& image) {
  int lastSlot = 0;
  auto separateFrom = [&](int slot) {
    if (lastSlot != 0 && slot > lastSlot + 1) menu.addSeparator();
    lastSlot = slot;
  };
  auto addRow = [&](QMenu& into, const CommandRow& row) {
    QAction* item = into.addAction(ContextText(c, row.context.textKey, row.text));
    item->setEnabled(IsCommandEnabled(row, c));
    const int id = static_cast<int>(row.id);
    UiHost* ui = &c.ui;
    QObject::connect(item, &QAction::triggered, &c.ui.Window(), [ui, id] { ui->RunCommand(id); });
  };
  bool imageDone = false;
  for (const CommandRow* row : rows) {
    if (!imageDone && row->context.slot > ContextImageSlot) {
      separateFrom(ContextImageSlot);
      QMenu* sub = menu.addMenu(ContextText(c, ImageSubmenuKey, "Image"));
      for (const CommandRow* imageRow : image) addRow(*sub, *imageRow);
      imageDone = true;
    }
    separateFrom(row->context.slot);
    addRow(menu, *row);
  }
}

}  // namespace

QMenu* BuildViewContextMenu(const CommandContext& c) {
  auto* menu = new QMenu(&c.ui.Window());
  menu->setObjectName("ViewContextMenu");
  std::vector<const CommandRow*> rows, image;
  for (const CommandRow& row : CommandTable()) {
    if (row.context.slot > 0) (row.context.inImageSubmenu ? image : rows).push_back(&row);
  }
  std::sort(rows.begin(), rows.end(), BySlot);
  std::sort(image.begin(), image.end(), BySlot);
  AddItems(c, *menu, rows, image);
  if (!menu->actions().isEmpty()) menu->setDefaultAction(menu->actions().first());
  return menu;
}

void ShowViewContextMenu(const CommandContext& c, QPoint global) {
  QMenu* menu = BuildViewContextMenu(c);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(global);
}

}  // namespace kerf::shell

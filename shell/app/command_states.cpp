// The command states' watch; see command_states.h.
#include "shell/app/command_states.h"

#include <QClipboard>

#include "document/cut_doc.h"
#include "shell/app/command_context.h"

namespace kerf::shell {

CommandStateWatch::CommandStateWatch(UiHost& ui, QClipboard& clipboard, QObject* parent)
    : QObject(parent), ui_(ui) {
  // Paste offers itself only while the clipboard holds our elements.
  connect(&clipboard, &QClipboard::dataChanged, this, [this] { Schedule(); });
}

void CommandStateWatch::Watch(document::CCutDoc& doc) {
  doc.AddObserver(*this);
}

void CommandStateWatch::Schedule() {
  if (pending_) return;
  pending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        pending_ = false;
        ui_.UpdateCommandStates();
      },
      Qt::QueuedConnection);
}

}  // namespace kerf::shell

// The command context's shortcuts; see command_context.h.
#include "shell/app/command_context.h"

#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "model/check.h"

namespace kerf::shell {

// Reaches the active window's document and view for commands, both checking first that a window is
// open, since active is null otherwise.
document::CCutDoc& CommandContext::Doc() const {
  KERF_CHECK(active != nullptr);
  return active->Document();
}

editor::CCutView& CommandContext::View() const {
  KERF_CHECK(active != nullptr);
  return active->View();
}

}  // namespace kerf::shell

// The failures elements report while a view paints (a stroke font that cannot be read, a
// character missing from it). A paint may meet the same failure for every character of
// every text, and a message box opened inside a paint would paint again under it; so the
// view collects them here and shows each distinct one once, after the paint.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/notifier.h"

namespace kerf::editor {

class PaintMessages : public Notifier {
 public:
  // Keeps a message unless it is already kept or was shown before.
  void Notify(Severity severity, std::string_view message) override;
  bool HasPending() const { return !pending_.empty(); }
  // Shows every kept message through `target`, once, and remembers it as shown: closing
  // the box uncovers the view, and the repaint would meet the same failure again.
  void ShowThrough(Notifier& target);
  // The document changed: a failure met from now on is news again.
  void ForgetShown() { shown_.clear(); }

 private:
  std::vector<std::pair<Severity, std::string>> pending_;
  std::set<std::string> shown_;
};

}  // namespace kerf::editor

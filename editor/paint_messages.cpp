// Failures collected during a paint; see paint_messages.h.
#include "editor/paint_messages.h"

#include <algorithm>

namespace kerf::editor {

void PaintMessages::Notify(Severity severity, std::string_view message) {
  std::string text(message);
  if (shown_.contains(text)) return;
  const bool kept = std::ranges::any_of(pending_, [&](const auto& p) { return p.second == text; });
  if (!kept) pending_.emplace_back(severity, std::move(text));
}

void PaintMessages::ShowThrough(Notifier& target) {
  // Taken first: showing a box runs a loop that may paint, and so add to the list.
  std::vector<std::pair<Severity, std::string>> messages;
  messages.swap(pending_);
  for (auto& [severity, text] : messages) shown_.insert(text);
  for (const auto& [severity, text] : messages) target.Notify(severity, text);
}

}  // namespace kerf::editor

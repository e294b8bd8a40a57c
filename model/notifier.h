// How the core tells the user about a failure without knowing who the user is: the
// editor shows a message box, kerfcut prints to standard error, tests record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kerf {

enum class Severity { Information, Warning, Error };

class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void Notify(Severity severity, std::string_view message) = 0;

  void Error(std::string_view message) { Notify(Severity::Error, message); }
  void Warning(std::string_view message) { Notify(Severity::Warning, message); }
};

// Keeps every message; used by tests and by callers that decide later what to show.
class RecordingNotifier : public Notifier {
 public:
  struct Entry {
    Severity severity;
    std::string text;
  };

  void Notify(Severity severity, std::string_view message) override {
    entries.push_back({severity, std::string(message)});
  }

  std::vector<Entry> entries;
};

// Drops everything; for callers that have already reported or do not care.
class SilentNotifier : public Notifier {
 public:
  void Notify(Severity, std::string_view) override {}
};

}  // namespace kerf

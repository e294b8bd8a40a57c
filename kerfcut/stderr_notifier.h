// kerfcut shows the core's messages on standard error, one a line.
#pragma once

#include <iostream>

#include "model/notifier.h"

namespace kerf::cli {

class StderrNotifier : public Notifier {
 public:
  void Notify(Severity severity, std::string_view message) override {
    std::cerr << (severity == Severity::Error ? "error: " : "warning: ") << message << '\n';
  }
};

}  // namespace kerf::cli

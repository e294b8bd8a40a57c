// The core's failures shown to the user: each message in a modal message box over the
// main window, with an icon that matches its severity.
#pragma once

#include <QPointer>
#include <QWidget>

#include "model/notifier.h"

namespace kerf::editor {

class MessageBoxNotifier : public Notifier {
 public:
  explicit MessageBoxNotifier(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void Notify(Severity severity, std::string_view message) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace kerf::editor

// Message boxes for the core's failures; see message_box_notifier.h.
#include "editor/message_box_notifier.h"

#include <QApplication>
#include <QMessageBox>

namespace kerf::editor {

// Shows a message in a modal box over parent_ and returns only when the user has closed it;
// events, paints included, go on being handled meanwhile.
void MessageBoxNotifier::Notify(Severity severity, std::string_view message) {
  // Built with the length, as a string_view need not end in a null.
  const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
  const QString title = QApplication::applicationDisplayName();
  switch (severity) {
    case Severity::Information:
      QMessageBox::information(parent_, title, text);
      break;
    case Severity::Warning:
      QMessageBox::warning(parent_, title, text);
      break;
    case Severity::Error:
      QMessageBox::critical(parent_, title, text);
      break;
  }
}

}  // namespace kerf::editor

// kerfstudio: the multi-document sign-making editor. Starts the application and runs the
// event loop until the main window closes.
#include <QApplication>

#include "editor/message_box_notifier.h"
#include "shell/app/design_app.h"
#include "shell/app/main_frame.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kerfstudio"));
  QApplication::setApplicationDisplayName(QStringLiteral("Velta Master"));
  kerf::editor::MessageBoxNotifier notifier;
  kerf::shell::CDesignApp app(notifier);
  if (!app.Start(QApplication::arguments())) return 1;
  notifier.SetParent(app.MainFrame());
  return QApplication::exec();
}

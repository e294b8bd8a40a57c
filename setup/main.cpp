// setup: the launcher on the installation medium. Shows its window and ends when the
// window closes.
#include <QApplication>

#include "setup/launcher_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kerf::setup::CLauncherWindow window;
  window.exec();
  return 0;
}

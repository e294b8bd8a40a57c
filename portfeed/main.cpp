// portfeed: sends any file, byte for byte, to a printer on a local port through the print
// spooler. The program is its one dialog; closing it ends the program.
#include <QApplication>

#include "portfeed/app_icon.h"
#include "portfeed/feed_dialog.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("portfeed"));
  QApplication::setWindowIcon(kerf::portfeed::MakeAppIcon());
  kerf::portfeed::FeedDialog dialog;
  dialog.exec();
  return 0;
}

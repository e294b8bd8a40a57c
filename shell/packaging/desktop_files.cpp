// Writes what the package gives the desktop, from the same texts the program registers
// for its user at run time, so that the two never differ: the desktop entries, the MIME
// definitions, and the icons as SVG and as PNG in the hicolor theme's fixed sizes.
//   kerf_desktop_files OUTPUT_SHARE_FOLDER
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/app/xdg_registration.h"

namespace {

namespace fs = std::filesystem;

bool WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// The picture of IconPicture() (a 64-unit square) drawn at `size` pixels.
QImage IconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 64.0, size / 64.0);
  painter.setPen(QPen(QColor(0x20, 0x40, 0x70), 3));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(8, 4, 48, 56), 3, 3);
  QPainterPath letter;
  letter.moveTo(20, 48);
  letter.lineTo(32, 14);
  letter.lineTo(44, 48);
  letter.moveTo(25, 36);
  letter.lineTo(39, 36);
  painter.setPen(QPen(QColor(0xc0, 0x30, 0x20), 5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(letter);
  return image;
}

std::string PortfeedEntry() {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=portfeed\n"
         "Comment=Send a file unchanged to a printer on a local port\n"
         "Exec=portfeed\n"
         "Icon=" +
         std::string(kerf::shell::IconName) +
         "\n"
         "Categories=Utility;\n"
         "Terminal=false\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kerf_desktop_files OUTPUT_SHARE_FOLDER\n");
    return 2;
  }
  const fs::path share = argv[1];
  const fs::path icons = share / "icons" / "hicolor";
  const std::string appIcon = std::string(kerf::shell::IconName);
  const std::string typeIcon = std::string(kerf::shell::VlwIconName);
  bool ok = true;
  // Installed programs are found on PATH, wherever the package's prefix is.
  ok &= WriteText(share / "applications" / "kerfstudio.desktop",
                  kerf::shell::DesktopEntry("kerfstudio"));
  ok &= WriteText(share / "applications" / "kerfstudio-portfeed.desktop", PortfeedEntry());
  ok &=
      WriteText(share / "mime" / "packages" / "kerfstudio-vlw.xml", kerf::shell::MimeDefinition());
  ok &= WriteText(icons / "scalable" / "apps" / (appIcon + ".svg"), kerf::shell::IconPicture());
  ok &=
      WriteText(icons / "scalable" / "mimetypes" / (typeIcon + ".svg"), kerf::shell::IconPicture());
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const fs::path folder = icons / (std::to_string(size) + "x" + std::to_string(size));
    const QImage image = IconImage(size);
    for (const auto& [kind, name] :
         {std::pair{"apps", appIcon}, std::pair{"mimetypes", typeIcon}}) {
      fs::create_directories(folder / kind);
      ok &= image.save(QString::fromStdString((folder / kind / (name + ".png")).string()), "PNG");
    }
  }
  if (!ok) std::fprintf(stderr, "kerf_desktop_files: cannot write below %s\n", argv[1]);
  return ok ? 0 : 1;
}

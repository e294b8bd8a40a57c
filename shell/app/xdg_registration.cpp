// The desktop registration of ".vlw"; see xdg_registration.h.
#include "shell/app/xdg_registration.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <sstream>
#include <string_view>
#include <system_error>

#include <QProcess>
#include <QStandardPaths>

#include "model/file_io.h"

namespace kerf::shell {

namespace fs = std::filesystem;

// Writes the MIME definition, two icons and a desktop entry below the user's data folder, so that
// the desktop knows the document type and the program that opens it. RegisterFileType takes the
// targets from RegistrationPaths, builds each text and passes both to WriteIfChanged, which
// compares the text with the bytes on disk. Only a MIME file really written leads to a run of the
// cache tool, so a repeated call with nothing changed writes nothing and starts no process. With
// no usable home the paths are empty and every write is skipped.
RegistrationFiles RegistrationPaths() {
  fs::path home;
  // Only an absolute path counts; an empty or relative value falls through to HOME. With HOME set
  // to /home/u the result is /home/u/.local/share.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
    home = data;
  } else if (const char* user = std::getenv("HOME"); user && *user == '/') {
    home = fs::path(user) / ".local" / "share";
  } else {
    return {};
  }
  const fs::path icons = home / "icons" / "hicolor" / "scalable";
  return {(home / "mime" / "packages" / "kerfstudio-vlw.xml").string(),
          (home / "applications" / "kerfstudio.desktop").string(),
          (icons / "apps" / (std::string(IconName) + ".svg")).string(),
          (icons / "mimetypes" / (std::string(VlwIconName) + ".svg")).string()};
}

std::string MimeDefinition() {
  std::ostringstream out;
  // The icon name must equal the file name of the type icon without its ending. The weight of 40
  // is below the format's default of 50, so another type claiming "*.plt" at the default is
  // preferred.
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      << "  <mime-type type=\"" << VlwMimeType << "\">\n"
      << "    <comment>Velta Master Document</comment>\n"
      << "    <icon name=\"" << VlwIconName << "\"/>\n"
      << "    <glob pattern=\"*.vlw\"/>\n"
      << "  </mime-type>\n"
      // Cutter jobs: the desktop knows HPGL by "*.hpgl" only.
      << "  <mime-type type=\"" << HpglMimeType << "\">\n"
      << "    <glob pattern=\"*.plt\" weight=\"40\"/>\n"
      << "  </mime-type>\n"
      << "</mime-info>\n";
  return out.str();
}

// A cut sheet of vinyl with a weeded letter: drawn once, scales to any size.
std::string IconPicture() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
         "viewBox=\"0 0 64 64\">\n"
         "  <rect x=\"8\" y=\"4\" width=\"48\" height=\"56\" rx=\"3\" fill=\"#ffffff\" "
         "stroke=\"#204070\" stroke-width=\"3\"/>\n"
         "  <path d=\"M20 48 L32 14 L44 48 M25 36 H39\" fill=\"none\" stroke=\"#c03020\" "
         "stroke-width=\"5\" stroke-linejoin=\"round\"/>\n"
         "</svg>\n";
}

// Escapes in two passes, first for the Exec quoting, then for string values, and the order
// matters. The path /opt/a$b becomes "/opt/a\$b" and then "/opt/a\\$b"; a single backslash in the
// path ends as four.
std::string QuoteExecArgument(const std::string& path) {
  std::string out = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  // The desktop entry format escapes backslashes once more in string values, and a
  // literal percent sign is written as two.
  std::string escaped;
  // A line break would end the Exec line and start a new one in the entry, so it becomes a space.
  for (char c : out) {
    if (c == '\\')
      escaped += "\\\\";
    else if (c == '%')
      escaped += "%%";
    else if (c == '\n' || c == '\r')
      escaped += ' ';
    else
      escaped += c;
  }
  return escaped;
}

std::string DesktopEntry(const std::string& programPath) {
  std::ostringstream out;
  // The %f is added after the quoting, so its percent sign stays single and the launcher replaces
  // it with the file to open.
  out << "[Desktop Entry]\n"
      << "Type=Application\n"
      << "Name=kerfstudio\n"
      << "Comment=Velta Master Document editor\n"
      << "Exec=" << QuoteExecArgument(programPath) << " %f\n"
      << "Icon=" << IconName << "\n"
      << "MimeType=" << VlwMimeType << ";" << DxfMimeType << ";" << HpglMimeType << ";\n"
      << "Categories=Graphics;VectorGraphics;\n"
      << "Terminal=false\n";
  return out.str();
}

namespace {

bool SameContent(const fs::path& path, const std::string& text) {
  const auto current = ReadFileBytes(path.string());
  // A file that cannot be read counts as different, which makes the caller write it.
  return current &&
         std::string_view(reinterpret_cast<const char*>(current->data()), current->size()) == text;
}

// True only when the file was written now; an empty target, equal content and a failed write all
// give false.
bool WriteIfChanged(const std::string& target, const std::string& text) {
  if (target.empty()) return false;
  const fs::path path(target);
  if (SameContent(path, text)) return false;
  std::error_code error;
  // The error is not looked at here: whether the write below succeeds decides the result.
  fs::create_directories(path.parent_path(), error);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return WriteFileAtomically(target, std::span<const std::uint8_t>(bytes, text.size()));
}

// The desktop reads MIME types from a compiled cache, not from the packages folder:
// without this the new type stays unknown until something else refreshes it.
void UpdateMimeDatabase(const fs::path& mimeFolder) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
  if (program.isEmpty()) return;  // not installed: the desktop catches up on its own
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, {QString::fromStdString(mimeFolder.string())});
  // The tool gets 30 seconds and is then killed. The wait after it lets a killed process end
  // before the QProcess object is destroyed.
  if (process.waitForStarted() && !process.waitForFinished(30000)) process.kill();
  process.waitForFinished();
}

}  // namespace

int RegisterFileType(const std::string& programPath) {
  const RegistrationFiles files = RegistrationPaths();
  int written = 0;
  if (WriteIfChanged(files.mimePath, MimeDefinition())) {
    ++written;
    // The tool wants the folder above "packages": two steps up from
    // mime/packages/kerfstudio-vlw.xml is mime.
    UpdateMimeDatabase(fs::path(files.mimePath).parent_path().parent_path());
  }
  for (const std::string* icon : {&files.appIconPath, &files.typeIconPath})
    written += WriteIfChanged(*icon, IconPicture()) ? 1 : 0;
  // Without a program path there is nothing to put in Exec, so the entry is left out while the
  // type and icons are still registered.
  if (!programPath.empty())
    written += WriteIfChanged(files.desktopPath, DesktopEntry(programPath)) ? 1 : 0;
  return written;
}

}  // namespace kerf::shell

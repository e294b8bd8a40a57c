// Registers the ".vlw" document type with the desktop for the current user, the XDG way:
// a MIME type definition and a desktop entry below $XDG_DATA_HOME (default
// ~/.local/share), and the icon both use. Each file is written only when missing or
// different, and no shell command is ever built from a path: the desktop's MIME cache is
// refreshed by running its tool with an argument list.
#pragma once

#include <string>

namespace kerf::shell {

inline constexpr const char* VlwMimeType = "application/x-vlwfile";
// The designs the program also opens, by the desktop's own names for them.
inline constexpr const char* DxfMimeType = "image/vnd.dxf";
inline constexpr const char* HpglMimeType = "application/vnd.hp-hpgl";

inline constexpr const char* IconName = "kerfstudio";
inline constexpr const char* VlwIconName = "application-x-vlwfile";

struct RegistrationFiles {
  std::string mimePath;      // .../mime/packages/kerfstudio-vlw.xml
  std::string desktopPath;   // .../applications/kerfstudio.desktop
  std::string appIconPath;   // .../icons/hicolor/scalable/apps/kerfstudio.svg
  std::string typeIconPath;  // .../icons/hicolor/scalable/mimetypes/application-x-vlwfile.svg
};

// Where the files go; empty paths when no data home can be found.
RegistrationFiles RegistrationPaths();

// The texts written, for a program at `programPath`.
std::string MimeDefinition();
std::string IconPicture();
std::string DesktopEntry(const std::string& programPath);
// A path as one argument of a desktop entry's Exec key (quoted and escaped).
std::string QuoteExecArgument(const std::string& path);

// Writes what is missing or changed; a file that cannot be written is skipped silently.
// A changed MIME definition is then compiled into the desktop's MIME cache by
// "update-mime-database", when that program is installed. Returns how many files were
// written.
int RegisterFileType(const std::string& programPath);

}  // namespace kerf::shell

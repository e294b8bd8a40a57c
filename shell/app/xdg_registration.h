// Registers the ".vlw" document type with the desktop for the current user, the XDG way:
// a MIME type definition and a desktop entry below $XDG_DATA_HOME (default
// ~/.local/share). Each file is written only when missing or different, and no shell
// command is ever built from a path.
#pragma once

#include <string>

namespace kerf::shell {

inline constexpr const char* VlwMimeType = "application/x-vlwfile";

struct RegistrationFiles {
  std::string mimePath;     // .../mime/packages/kerfstudio-vlw.xml
  std::string desktopPath;  // .../applications/kerfstudio.desktop
};

// Where the files go; empty paths when no data home can be found.
RegistrationFiles RegistrationPaths();

// The texts written, for a program at `programPath`.
std::string MimeDefinition();
std::string DesktopEntry(const std::string& programPath);
// A path as one argument of a desktop entry's Exec key (quoted and escaped).
std::string QuoteExecArgument(const std::string& path);

// Writes what is missing or changed; a file that cannot be written is skipped silently.
// Returns how many files were written.
int RegisterFileType(const std::string& programPath);

}  // namespace kerf::shell

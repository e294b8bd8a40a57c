// Where the program keeps its files, in two layers: read-only data shipped with the program
// (Language, Fonts, Plotter defaults, Sample, Help) and a writable folder of the user's own
// for what the program saves (settings in "/Config/x", plotter definitions, job files).
#pragma once

#include <string>
#include <string_view>

namespace kerf {

// The user's writable folder: KERFSTUDIO_HOME when set (tests, portable copies), else
// $XDG_CONFIG_HOME/kerfstudio, else ~/.config/kerfstudio. It may not exist yet (see
// CreateUserFolder). Empty when no home can be found; every UserPath is then empty too, so
// that nothing is read from or written to the root of the file system instead.
std::string UserFolder();

// The user folder followed by a path that begins with '/', e.g. "/Config/pltset.esf".
std::string UserPath(std::string_view relative);

// Makes UserPath(relative) exist as a folder, with any missing parents; true when it does.
bool CreateUserFolder(std::string_view relative = {});

// The shipped data: <executable's folder>/../share/kerfstudio for an installed copy, else the
// resources folder of the build.
std::string DataFolder();

// A shipped file or folder. With KERFSTUDIO_HOME set, its own copy comes first when it
// exists, so that a portable folder can carry everything.
std::string DataPath(std::string_view relative);

}  // namespace kerf

// Where the program keeps its files. Settings and plotter definitions live below the
// program folder ("/Config/x", "/Plotter/x"); read-only data (Language, Fonts, Sample)
// may be missing there and then comes from the folder installed with the program.
#pragma once

#include <string>
#include <string_view>

namespace kerf {

// KERFSTUDIO_HOME when set (tests, portable installations), else the folder of the
// running executable; empty when neither can be found.
std::string ProgramFolder();

// The program folder followed by a path that begins with '/', e.g. "/Config/pltset.esf".
std::string ProgramPath(std::string_view relative);

// For read-only data: the program folder's copy when it exists, else the shipped one.
std::string DataPath(std::string_view relative);

}  // namespace kerf

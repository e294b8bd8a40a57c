// What the launcher's two actions do, kept apart from its window: find the package that
// installs the main program, find the installed program's data folder, and copy the
// sample documents into the user's own folder (the installed one belongs to root).
#pragma once

#include <QString>

namespace kerf::setup {

// The newest "kerfstudio_*.deb" in the launcher's folder or its "packages" subfolder;
// empty when there is none.
QString FindInstallerPackage(const QString& launcherFolder);

// The installed main program's data folder ("<prefix>/share/kerfstudio"), found through
// the prefix the program was installed into: the launcher's own prefix when it was
// installed with it, else that of the "kerfstudio" found on PATH. Empty when the program
// is not installed.
QString FindInstalledDataFolder(const QString& launcherFolder);

// The main program's folder for what the user keeps ($KERFSTUDIO_HOME, else
// $XDG_CONFIG_HOME/kerfstudio, else ~/.config/kerfstudio), by the program's own rule; empty
// when there is no home.
QString UserFolder();

// Copies source's files and folders into target, recursively, replacing files of the same
// name; target itself must exist. False when the two are the same folder (compared
// without regard to case) or when a file could not be copied.
bool CopySampleFolder(const QString& source, const QString& target);

}  // namespace kerf::setup

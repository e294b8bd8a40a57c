// Opening a reader's file with the fixed messages; see open_file.h.
#include "model/open_file.h"

#include <sys/stat.h>

namespace kerf {

FileHandle OpenForReading(const std::string& path, Notifier& notifier,
                          const OpenMessages& messages) {
  struct stat status {};
  const bool exists = ::stat(path.c_str(), &status) == 0;
  if (!exists && messages.reportMissing) {
    notifier.Warning(path + " not exists.");
    return nullptr;
  }
  // On some platforms fopen opens a folder for reading and only the reads fail, hence the folder
  // test. A missing path with reportMissing off also ends up null here and gets the warning below.
  FileHandle file(exists && !S_ISDIR(status.st_mode) ? std::fopen(path.c_str(), "rb") : nullptr);
  if (!file) notifier.Warning("Faild to open file " + path + std::string(messages.openFailedEnd));
  return file;
}

}  // namespace kerf

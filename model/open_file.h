// The one routine that opens a file for a reader: the HPGL and DXF imports and the stroke
// fonts read from a stream, and this gives them that stream or tells the user, in the
// program's fixed words, why there is none.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "model/notifier.h"

namespace kerf {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct OpenMessages {
  // Whether a missing file gets its own "<path> not exists." warning; else it is one of
  // the files that cannot be opened.
  bool reportMissing = true;
  // Written after "Faild to open file <path>" (the DXF import ends it with a full stop).
  std::string_view openFailedEnd = {};
};

// The file opened for binary reading at its start, or null after one warning. A folder
// counts as a file that cannot be opened.
FileHandle OpenForReading(const std::string& path, Notifier& notifier,
                          const OpenMessages& messages = {});

}  // namespace kerf

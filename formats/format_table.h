// The one table of file formats that every program uses: the document's own ".vlw", the
// import readers and the export writers, each a row. A new format is its reader (or
// writer) class and one row here.
#pragma once

#include "document/format_registry.h"

namespace kerf::formats {

// Every format the programs read or write, in the order the file dialogs list them.
document::FormatRegistry FormatTable();

}  // namespace kerf::formats

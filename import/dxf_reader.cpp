// The DXF reader's two passes and its file handling; see dxf_reader.h.
#include "import/dxf_reader.h"

#include <cstring>
#include <memory>
#include <new>

#include "document/pattern.h"
#include "import/dxf_group_reader.h"
#include "import/dxf_parser.h"
#include "import/text_mode_stream.h"
#include "model/open_file.h"

namespace kerf::import {

namespace {

// Binary DXF files open with a sentinel line that ends in CR LF, Ctrl-Z, NUL.
bool IsBinaryDxf(std::FILE* file) {
  // The sentinel may stand anywhere in these first 32 bytes, and a shorter file is searched only
  // as far as it was read. The rewind lets the text pass start at the first byte again.
  char head[32] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, file);
  std::rewind(file);
  const std::string_view text(head, got);
  return text.find("Binary DXF\r\n\x1a") != std::string_view::npos;
}

}  // namespace

bool CDxfReader::ImportFile(const std::string& path, document::CPattern& pattern) {
  const FileHandle file = OpenForReading(path, notifier_, {.openFailedEnd = "."});
  return file && ImportStream(file.get(), pattern);
}

bool CDxfReader::ImportStream(std::FILE* file, document::CPattern& pattern) {
  if (IsBinaryDxf(file)) {
    notifier_.Error(BinaryDxfMessage);
    return false;
  }
  try {
    // The group reader refers to the stream and the parser to the group reader, so they must be
    // built in this order and live until parsing is done.
    TextModeStream stream(file);
    DxfGroupReader groups(stream);
    DxfParser parser(groups);
    const bool complete = parser.Run();
    // At most one of these warnings is given, the most exact cause first: a line that is too long
    // also makes Run give false. In each case the records read so far are still converted below.
    if (groups.TooLong()) {
      notifier_.Warning(std::string(DxfFileError) + ": line " +
                        std::to_string(groups.LineNumber()) + " is longer than " +
                        std::to_string(DxfGroupReader::MaxLineLength) +
                        " bytes; the drawing was read up to it");
    } else if (stream.Failed()) {
      notifier_.Warning(std::string(DxfFileError) +
                        ": the file could not be read to its end; the drawing was read up to " +
                        "line " + std::to_string(groups.LineNumber()));
    } else if (!complete) {
      notifier_.Warning(DxfFileError);
    }
    // The units marker counts for the whole file, wherever it stands.
    scale_ = parser.EnglishUnits() ? InchScale : MillimetreScale;
    // Built only after the whole file has been read, when the scale is settled. Ten drawing units
    // become 1 cm at MillimetreScale and 25.4 cm at InchScale.
    DxfConverter converter(pattern, parser.Blocks(), scale_, notifier_);
    converter.SetTextFont(textFont_);
    converter.SetTextServices(textServices_);
    converter.SetLimits(limits_);
    converter.Run(parser.Drawing());
  } catch (const std::bad_alloc&) {
    notifier_.Error("Not enough memory to import the DXF file");
    return false;
  }
  return true;
}

}  // namespace kerf::import

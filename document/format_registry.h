// The file formats a program knows, in one table: each row names a format, its extensions
// and the reader and writer behind it. Opening, File Import, the file dialogs' filters,
// drag and drop, the recent list and kerfcut all ask this table; a new format is one
// reader (or writer) class and one row.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/document_content.h"
#include "document/element_factory.h"
#include "lettering/log_font.h"
#include "model/element.h"
#include "model/geometry_types.h"
#include "model/notifier.h"

namespace kerf::document {

// What a reader is given besides the file. Everything the user chose (the font of new
// texts, the import scale) comes in here; no reader opens a settings file itself.
struct ReadContext {
  Notifier& notifier;
  ElementServices elements;
  // The font texts the file brings take (DXF texts, HPGL labels, SVG texts).
  lettering::LogFont textFont = lettering::DefaultTextFont();
  // The user's import scale, for the formats that apply it (SVG).
  double scale = 1.0;
  // The printable area of the page the drawing goes on (ReadDesignFile sets it from the
  // content's page): a drawing that has a page of its own is moved inside when it fits.
  model::FRect printable;
  // Asked which page to read of a file with pages (PDF), with its page count: a page from
  // 1 to the count, or 0 to read nothing. Empty: the first page.
  std::function<int(int pageCount)> choosePage;
};

// The user's choices a reader applies, as the application holds them at the time of
// the read.
struct ImportChoices {
  lettering::LogFont textFont = lettering::DefaultTextFont();
  double scale = 1.0;
};

class FormatReader {
 public:
  virtual ~FormatReader() = default;
  // Reads the file at `path` into `content`: its elements are appended to
  // content.pattern (fresh and empty when the route calls, with the document's element
  // services); a format that stores a page (KeepsPage) also sets content.page and
  // content.origin. False, after the reader's own message through context.notifier,
  // when the file cannot be read; the route then drops `content`.
  virtual bool Read(const std::string& path, DocumentContent& content,
                    const ReadContext& context) const = 0;
  // True for a document format: the file holds its page. Other formats' drawings go on
  // the page the route gives them.
  virtual bool KeepsPage() const { return false; }
};

// What a writer writes: the document (page and elements) and the elements chosen for
// it, in drawing order. A document format (".vlw") always writes `document` whole; an
// export writes `elements` (the selection, or every element) on the document's page.
struct WrittenDesign {
  const DocumentContent& document;
  std::span<const model::CElement* const> elements;
};

class FormatWriter {
 public:
  virtual ~FormatWriter() = default;
  // Writes safely: a failed write leaves an existing file as it was. False after one
  // message naming the file.
  virtual bool Write(const std::string& path, const WrittenDesign& design,
                     Notifier& notifier) const = 0;
};

struct FormatRow {
  std::string name;        // "DXF", as `kerfcut formats` lists it
  std::string filterName;  // "DXF Files(*.dxf)", as the file dialogs show it
  // Lower case, without the dot; a file written in this format gets the first.
  std::vector<std::string> extensions;
  std::unique_ptr<FormatReader> reader;  // null: the format is only written
  std::unique_ptr<FormatWriter> writer;  // null: the format is only read
};

class FormatRegistry {
 public:
  // Rows keep their order: the file dialogs list them so. An extension already taken by
  // an earlier row stays with that row.
  void Add(FormatRow row);

  std::span<const FormatRow> Rows() const { return rows_; }
  // The row whose extensions hold the text after the path's last '.', without regard to
  // case; null for other files and for paths without an extension.
  const FormatRow* ForPath(std::string_view path) const;
  // The reader or writer for the path's format, null when the format has none.
  const FormatReader* ReaderFor(std::string_view path) const;
  const FormatWriter* WriterFor(std::string_view path) const;

 private:
  std::vector<FormatRow> rows_;
};

// The table holding only the document's own ".vlw" format: what a document opens when
// the program hands it no table (tests, tools).
const FormatRegistry& DocumentFormatOnly();

// The text from the last '.' of a path, upper-cased; empty without a '.'.
std::string PathExtension(std::string_view path);

// The open route's reading step, shared by opening a file and importing one into an open
// document. `content` comes fresh, its page set to the page a drawing goes on. Unknown
// formats get "Can not open the format file"; a reader that throws is reported. A read
// that reported a fault and yielded nothing to show (no element, or only empty blocks)
// counts as failed, so that a damaged or foreign file never opens as an empty design.
bool ReadDesignFile(const FormatRegistry& formats, const std::string& path, ReadContext context,
                    DocumentContent& content);

}  // namespace kerf::document

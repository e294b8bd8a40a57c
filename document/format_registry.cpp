// The format table and the open route's reading step; see format_registry.h.
#include "document/format_registry.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <new>

#include "document/vlw_format.h"
#include "model/block_ele.h"

namespace kerf::document {

namespace {

// Picks a file format by the text after a path's last dot and runs its reader for the open route.
// Add stores rows with lower-cased extensions, ForPath compares the path's lower-cased extension
// with them, and ReaderFor and WriterFor hand out what the matching row owns. ReadDesignFile gives
// the reader a notifier that remembers messages, then weighs that memory against the pattern's
// contents to decide whether the read counts.
std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Passes every message on and remembers that there was one.
class WatchingNotifier : public Notifier {
 public:
  explicit WatchingNotifier(Notifier& target) : target_(target) {}
  void Notify(Severity severity, std::string_view message) override {
    reported = true;
    target_.Notify(severity, message);
  }
  bool reported = false;

 private:
  Notifier& target_;
};

// Blocks are searched through every level of nesting, so a group holding nothing but empty groups
// shows nothing, while an element of another kind counts at once.
bool ShowsSomething(const model::CElement& element) {
  const auto* block = dynamic_cast<const model::CBlockEle*>(&element);
  if (!block) return true;
  return std::any_of(block->Members().begin(), block->Members().end(),
                     [](const auto& member) { return ShowsSomething(*member); });
}

bool DrawsNothing(const CPattern& pattern) {
  return std::none_of(pattern.Elements().begin(), pattern.Elements().end(),
                      [](const auto& element) { return ShowsSomething(*element); });
}

}  // namespace

void FormatRegistry::Add(FormatRow row) {
  for (std::string& extension : row.extensions) extension = LowerCase(extension);
  // Moved because the row owns its reader and writer. Growing the vector can relocate the rows, so
  // a pointer from ForPath must not be kept across another Add.
  rows_.push_back(std::move(row));
}

const FormatRow* FormatRegistry::ForPath(std::string_view path) const {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return nullptr;
  // "a.b.DXF" gives "dxf" here; a path ending in a dot gives an empty text.
  const std::string extension = LowerCase(path.substr(dot + 1));
  for (const FormatRow& row : rows_) {
    if (std::find(row.extensions.begin(), row.extensions.end(), extension) !=
        row.extensions.end()) {
      return &row;
    }
  }
  return nullptr;
}

const FormatReader* FormatRegistry::ReaderFor(std::string_view path) const {
  const FormatRow* row = ForPath(path);
  // A matching row without a reader ends the lookup: later rows with the same extension are not
  // tried.
  return row ? row->reader.get() : nullptr;
}

const FormatWriter* FormatRegistry::WriterFor(std::string_view path) const {
  const FormatRow* row = ForPath(path);
  return row ? row->writer.get() : nullptr;
}

const FormatRegistry& DocumentFormatOnly() {
  // Built once and never changed: a constant table, not state.
  static const FormatRegistry formats = [] {
    FormatRegistry table;
    table.Add(VlwFormatRow());
    return table;
  }();
  return formats;
}

std::string PathExtension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string extension(path.substr(dot));
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension;
}

bool ReadDesignFile(const FormatRegistry& formats, const std::string& path, ReadContext context,
                    DocumentContent& content) {
  const FormatReader* reader = formats.ReaderFor(path);
  if (!reader) {
    context.notifier.Error("Can not open the format file");
    return false;
  }
  // A message of any severity sets the flag. One warning beside a drawn line still succeeds, one
  // warning with an empty pattern fails, and an empty pattern without a message succeeds.
  WatchingNotifier watched(context.notifier);
  const ReadContext readContext{watched,       context.elements,          context.textFont,
                                context.scale, content.page.MarginRect(), context.choosePage};
  content.pattern.SetServices(context.elements);
  try {
    if (!reader->Read(path, content, readContext)) return false;
  } catch (const std::bad_alloc&) {
    // Handled ahead of std::exception, which is a base of bad_alloc and would otherwise catch it
    // first.
    context.notifier.Error("Failed to import " + path + ": not enough memory");
    return false;
  } catch (const std::exception& failure) {
    context.notifier.Error("Failed to import " + path + ": " + failure.what());
    return false;
  }
  // The reader has said what was wrong; an empty window would only hide it.
  return !(watched.reported && DrawsNothing(content.pattern));
}

}  // namespace kerf::document

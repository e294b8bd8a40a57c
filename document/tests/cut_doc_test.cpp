// CCutDoc: page geometry, the open route by extension, refusals and failed saves that
// must leave the previous file and the open document untouched.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/cut_doc.h"
#include "document/testing/fixture_access.h"
#include "document/tests/doc_fixtures.h"
#include "model/notifier.h"

namespace kerf::document {
namespace {

namespace fs = std::filesystem;
using model::FRect;
using testing::AddPolyline;
using testing::Bytes;
using testing::FileBytes;
using testing::ScratchDir;
using testing::WriteBytes;

// Orientation 1 gives the upright page and both 0 and 2 give the same wide one, so the origin case
// depends on "is it 1" and not on a page being taller than wide. Each case starts from a fresh
// document, so no geometry carries over from the case before.
TEST(CutDoc, PageMarginsAndOriginMarkFollowOrientation) {
  struct Case {
    std::int16_t orientation;
    FRect page;
    FRect margins;
    model::FPoint origin;  // upper left of the margins in portrait, lower left otherwise
  };
  // The margins are 1.2 at left and right, 1.7 at the bottom and 1.0 at the top, whichever way the
  // page lies. Portrait gives 21 - 1.2 = 19.8 and 29.7 - 1.0 = 28.7; landscape gives 29.7 - 1.2 =
  // 28.5 and 21 - 1.0 = 20.0.
  const Case cases[] = {
      {1, {0, 0, 21, 29.7f}, {1.2f, 1.7f, 19.8f, 28.7f}, {1.2f, 28.7f}},
      {0, {0, 0, 29.7f, 21}, {1.2f, 1.7f, 28.5f, 20.0f}, {1.2f, 1.7f}},
      {2, {0, 0, 29.7f, 21}, {1.2f, 1.7f, 28.5f, 20.0f}, {1.2f, 1.7f}},
  };
  for (const Case& c : cases) {
    RecordingNotifier notifier;
    CCutDoc doc(notifier);
    PageBlock page;
    page.orientation = c.orientation;
    doc.SetPage(page);
    EXPECT_EQ(doc.PageRect(), c.page) << c.orientation;
    // The edges are compared with a small float tolerance, since a result such as 29.7 - 1.0 need
    // not equal the literal 28.7 to the last bit.
    const FRect m = doc.MarginRect();
    EXPECT_FLOAT_EQ(m.minX, c.margins.minX);
    EXPECT_FLOAT_EQ(m.minY, c.margins.minY);
    EXPECT_FLOAT_EQ(m.maxX, c.margins.maxX);
    EXPECT_FLOAT_EQ(m.maxY, c.margins.maxY);
    EXPECT_FLOAT_EQ(doc.Origin().x, c.origin.x) << c.orientation;
    EXPECT_FLOAT_EQ(doc.Origin().y, c.origin.y) << c.orientation;
    EXPECT_FALSE(doc.IsModified()) << "the caller decides whether a page change is an edit";
  }
  RecordingNotifier notifier;
  // No SetPage call here: the constructor alone must leave the origin on the default portrait
  // page.
  const CCutDoc doc(notifier);
  EXPECT_EQ(doc.Origin(), (model::FPoint{1.2f, 28.7f})) << "upper-left margin corner";
}

TEST(CutDoc, OpeningTakesTheOriginFromThePageNotFromTheStoredMark) {
  const fs::path path = ScratchDir("stale_origin") / "d.vlw";
  // The stored mark (5, 5) differs from the landscape page's own corner, so the check below tells
  // a recomputed origin from one taken out of the file. Replacing the mark on open does not count
  // as an edit.
  DocumentContent content;
  content.page.orientation = 0;
  content.origin = {5.0f, 5.0f};  // a mark that no longer matches its page
  WriteBytes(path, DocumentBytes(content));

  RecordingNotifier notifier;
  CCutDoc doc(notifier);
  ASSERT_TRUE(doc.OnOpenDocument(path.string()));
  EXPECT_EQ(doc.Origin(), content.page.PlotOrigin());
  EXPECT_FALSE(doc.IsModified());
}

// A format table of the document's own format and three readers that log their calls
// and add one polyline, or (`succeed` false) fail, or (`warnEmpty`) warn and read nothing.
struct FakeImports {
  std::vector<std::string> calls;
  bool succeed = true;
  bool warnEmpty = false;
  FormatRegistry formats;

  class Reader final : public FormatReader {
   public:
    Reader(FakeImports& log, std::string name) : log_(log), name_(std::move(name)) {}
    bool Read(const std::string& path, DocumentContent& content,
              const ReadContext& context) const override {
      // The call is logged before the flags are looked at, so a failing read leaves its trace too.
      log_.calls.push_back(name_ + ":" + path);
      // This test comes first, so `warnEmpty` has an effect only while `succeed` is true.
      if (!log_.succeed) {
        context.notifier.Error("bad " + name_);
        return false;
      }
      if (log_.warnEmpty) {
        context.notifier.Warning(name_ + " file error");
        // Reports success with an empty pattern, which leaves it to the document to refuse the
        // result.
        return true;
      }
      AddPolyline(content.pattern, {{0, 0}, {5, 5}});
      return true;
    }

   private:
    // A reference to the enclosing FakeImports. Tests can therefore set the flags after
    // construction, but the object must stay in place, because the readers would go on using the
    // old address.
    FakeImports& log_;
    std::string name_;
  };

  FakeImports() {
    formats.Add(VlwFormatRow());
    for (const char* name : {"dxf", "plt", "svg"}) {
      // Extensions are registered in lower case, so "DESIGN.DxF" is found only if the lookup
      // ignores case.
      formats.Add({name, "", {name}, std::make_unique<Reader>(*this, name), nullptr});
    }
  }
  DocumentServices Services() {
    DocumentServices services;
    // The services carry a bare pointer into this object. Tests declare the FakeImports before the
    // document, so it is destroyed after it.
    services.formats = &formats;
    return services;
  }
};

TEST(CutDoc, OpenPicksTheReaderByExtensionWithoutRegardToCase) {
  const fs::path dir = ScratchDir("open_by_extension");
  // Only the archive case needs a file on disk, because the fake readers do not open their path.
  // The name keeps the exact spelling used in the table, for file systems that tell upper from
  // lower case.
  WriteBytes(dir / "design.VlW", testing::FileBytes(testing::DataFile("one_polyline.vlw")));
  struct Case {
    std::string name;
    std::string reader;  // empty: the archive
    bool opens;
  };
  // In "a.dxf/plain" the dot belongs to the folder, so the file has no extension and must be
  // refused.
  const Case cases[] = {
      {"DESIGN.DxF", "dxf", true}, {"logo.plt", "plt", true}, {"design.VlW", "", true},
      {"Art.SVG", "svg", true},    {"design.txt", "", false}, {"no_extension", "", false},
      {"a.dxf/plain", "", false},
  };
  for (const Case& c : cases) {
    FakeImports imports;
    RecordingNotifier notifier;
    CCutDoc doc(notifier, imports.Services());
    const std::string path = (dir / c.name).string();
    EXPECT_EQ(doc.OnOpenDocument(path), c.opens) << c.name;
    // No reader may be called either for the document's own format or for a refused name; `opens`
    // tells the two apart below.
    if (c.reader.empty()) {
      EXPECT_TRUE(imports.calls.empty()) << c.name;
    } else {
      EXPECT_EQ(imports.calls, std::vector<std::string>{c.reader + ":" + path});
    }
    if (c.opens) {
      EXPECT_TRUE(notifier.entries.empty()) << c.name;
      EXPECT_EQ(doc.GetPathName(), path);
      EXPECT_EQ(doc.Pattern().Count(), 1);
    } else {
      ASSERT_EQ(notifier.entries.size(), 1u) << c.name;
      EXPECT_EQ(notifier.entries[0].text, "Can not open the format file");
      EXPECT_EQ(doc.GetPathName(), "");
    }
  }
}

TEST(CutDoc, ImportTakesTheCurrentPageRecordAndAlwaysAsksForASaveName) {
  FakeImports imports;
  DocumentServices services = imports.Services();
  PageBlock stored;
  stored.SetPaperName("A3");
  stored.width = 297;
  stored.height = 420;
  // The callback returns a copy of `stored` at the time of the call, and the imported document
  // must end up with that page rather than the default one.
  services.currentPageRecord = [&] { return std::optional<PageBlock>(stored); };
  RecordingNotifier notifier;
  CCutDoc doc(notifier, services);
  ASSERT_TRUE(doc.OnOpenDocument("/nowhere/logo.plt"));
  EXPECT_EQ(doc.Page(), stored);
  EXPECT_EQ(doc.GetPathName(), "/nowhere/logo.plt");
  EXPECT_EQ(doc.QuickSavePath(), "") << "an imported file is never overwritten by File Save";

  // An empty optional stands for "no record stored", and the import then falls back to a default
  // PageBlock.
  services.currentPageRecord = [] { return std::optional<PageBlock>(); };
  CCutDoc withoutStore(notifier, services);
  ASSERT_TRUE(withoutStore.OnOpenDocument("/nowhere/logo.dxf"));
  EXPECT_EQ(withoutStore.Page(), PageBlock());

  // Giving the imported document a path in its own format is enough to make File Save quiet again,
  // and the upper-case extension counts as that format.
  withoutStore.SetPathName("/x/Design.VLW");
  EXPECT_EQ(withoutStore.QuickSavePath(), "/x/Design.VLW");
}

TEST(CutDoc, FailedOrMissingImportLeavesTheDocumentAsItWas) {
  // A reader that fails, and one that warns and reads nothing (a text file named
  // junk.dxf): neither opens, both leave the document and its path as they were.
  for (const bool warnEmpty : {false, true}) {
    FakeImports imports;
    // With `warnEmpty` false the reader fails with an error; with it true the reader succeeds,
    // warns and adds nothing.
    imports.succeed = warnEmpty;  // the warning reader gets as far as reading
    imports.warnEmpty = warnEmpty;
    RecordingNotifier notifier;
    CCutDoc doc(notifier, imports.Services());
    AddPolyline(FixturePattern(doc), {{1, 1}, {2, 2}});
    doc.SetPathName("/x/keep.vlw");
    EXPECT_FALSE(doc.OnOpenDocument("/x/junk.dxf"));
    // One entry means the document adds no message of its own on top of the reader's.
    ASSERT_EQ(notifier.entries.size(), 1u);
    EXPECT_EQ(notifier.entries[0].text, warnEmpty ? "dxf file error" : "bad dxf");
    EXPECT_EQ(doc.Pattern().Count(), 1);
    EXPECT_EQ(doc.GetPathName(), "/x/keep.vlw");
  }

  // Without a format table only the document's own format opens.
  RecordingNotifier plain;
  CCutDoc noReaders(plain);
  EXPECT_FALSE(noReaders.OnOpenDocument("/x/a.plt"));
  ASSERT_EQ(plain.entries.size(), 1u);
  EXPECT_EQ(plain.entries[0].text, "Can not open the format file");
}

TEST(CutDoc, SaveRefusesAReadOnlyFileAndLeavesItsBytes) {
  const fs::path dir = ScratchDir("read_only");
  const fs::path target = dir / "locked.vlw";
  const Bytes original = {1, 2, 3, 4};
  WriteBytes(target, original);
  // Only the file is locked, not its folder. Renaming a finished temporary file over it would
  // still work on POSIX, so the refusal has to come from looking at the target's own mode.
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);

  RecordingNotifier notifier;
  CCutDoc doc(notifier);
  doc.SetModifiedFlag();
  EXPECT_FALSE(doc.DoSave(target.string()));
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_EQ(notifier.entries[0].text, target.string() + " is read only\nFaild to save file");
  EXPECT_EQ(notifier.entries[0].severity, Severity::Warning);
  EXPECT_EQ(FileBytes(target), original);
  // A refused save must not clear the flag or adopt the path, or the unsaved edit would look
  // saved.
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), "");
}

TEST(CutDoc, FailedSaveLeavesThePreviousFileIntact) {
  const fs::path dir = ScratchDir("failed_save");
  // The temporary file beside this one gets a name longer than a folder entry may be.
  const fs::path longName = dir / (std::string(250, 'n') + ".vlw");
  // The name has 250 + 4 = 254 characters, within the usual limit of 255, so this file can be
  // written while a longer temporary name cannot.
  const Bytes original = {9, 8, 7};
  WriteBytes(longName, original);
  fs::create_directories(dir / "folder.vlw");

  // Three ways to fail: the temporary file cannot be created, the parent folder does not exist,
  // and the target is itself a folder.
  const fs::path targets[] = {longName, dir / "missing" / "x.vlw", dir / "folder.vlw"};
  for (const fs::path& target : targets) {
    RecordingNotifier notifier;
    CCutDoc doc(notifier);
    AddPolyline(FixturePattern(doc), {{0, 0}, {1, 1}});
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.DoSave(target.string())) << target;
    EXPECT_EQ(notifier.entries.size(), 1u) << target;
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), "");
  }
  EXPECT_EQ(FileBytes(longName), original);
  EXPECT_TRUE(fs::is_directory(dir / "folder.vlw"));
  // The two entries are the long-named file and "folder.vlw", so this also shows that the save did
  // not create "missing".
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 2) << "no temporary file is left";
}

TEST(CutDoc, SaveAndReopenGivesTheSameDocumentAndClearsTheFlag) {
  const fs::path path = ScratchDir("save_reopen") / "d.vlw";
  RecordingNotifier notifier;
  CCutDoc doc(notifier);
  AddPolyline(FixturePattern(doc), {{0, 0}, {1, 2}, {3, 1}});
  PageBlock landscape;
  landscape.orientation = 0;
  doc.SetPage(landscape);
  // Set by hand, because neither SetPage nor the fixture's direct access to the pattern can be
  // relied on to mark an edit.
  doc.SetModifiedFlag();
  ASSERT_TRUE(doc.DoSave(path.string()));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), path.string());

  CCutDoc reopened(notifier);
  ASSERT_TRUE(reopened.OnOpenDocument(path.string()));
  EXPECT_EQ(reopened.Page(), doc.Page());
  EXPECT_EQ(reopened.Origin(), doc.Origin());
  ASSERT_EQ(reopened.Pattern().Count(), 1);
  EXPECT_EQ(reopened.Pattern().GetAt(0)->points, doc.Pattern().GetAt(0)->points);
  // Both documents share this notifier, so the check covers the save as well as the reopening.
  EXPECT_TRUE(notifier.entries.empty());
}

}  // namespace
}  // namespace kerf::document

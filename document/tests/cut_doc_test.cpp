// CCutDoc: page geometry, the open route by extension, refusals and failed saves that
// must leave the previous file and the open document untouched.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/cut_doc.h"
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

TEST(CutDoc, PageMarginsAndOriginMarkFollowOrientation) {
  struct Case {
    std::int16_t orientation;
    FRect page;
    FRect margins;
    model::FPoint origin;  // upper left of the margins in portrait, lower left otherwise
  };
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
  const CCutDoc doc(notifier);
  EXPECT_EQ(doc.Origin(), (model::FPoint{1.2f, 28.7f})) << "upper-left margin corner";
}

TEST(CutDoc, OpeningTakesTheOriginFromThePageNotFromTheStoredMark) {
  const fs::path path = ScratchDir("stale_origin") / "d.vlw";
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

// Import readers that log their calls and add one polyline.
struct FakeImports {
  std::vector<std::string> calls;
  bool succeed = true;

  ImportReader Reader(std::string name) {
    return [this, name](const std::string& path, CPattern& pattern, Notifier& notifier) {
      calls.push_back(name + ":" + path);
      if (!succeed) {
        notifier.Error("bad " + name);
        return false;
      }
      AddPolyline(pattern, {{0, 0}, {5, 5}});
      return true;
    };
  }
  DocumentServices Services() {
    DocumentServices services{Reader("dxf"), Reader("plt"), {}};
    services.svgReader = Reader("svg");
    return services;
  }
};

TEST(CutDoc, OpenPicksTheReaderByExtensionWithoutRegardToCase) {
  const fs::path dir = ScratchDir("open_by_extension");
  WriteBytes(dir / "design.VlW", testing::FileBytes(testing::DataFile("one_polyline.vlw")));
  struct Case {
    std::string name;
    std::string reader;  // empty: the archive
    bool opens;
  };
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
  services.currentPageRecord = [&] { return std::optional<PageBlock>(stored); };
  RecordingNotifier notifier;
  CCutDoc doc(notifier, services);
  ASSERT_TRUE(doc.OnOpenDocument("/nowhere/logo.plt"));
  EXPECT_EQ(doc.Page(), stored);
  EXPECT_EQ(doc.GetPathName(), "/nowhere/logo.plt");
  EXPECT_EQ(doc.QuickSavePath(), "") << "an imported file is never overwritten by File Save";

  services.currentPageRecord = [] { return std::optional<PageBlock>(); };
  CCutDoc withoutStore(notifier, services);
  ASSERT_TRUE(withoutStore.OnOpenDocument("/nowhere/logo.dxf"));
  EXPECT_EQ(withoutStore.Page(), PageBlock());

  withoutStore.SetPathName("/x/Design.VLW");
  EXPECT_EQ(withoutStore.QuickSavePath(), "/x/Design.VLW");
}

TEST(CutDoc, FailedOrMissingImportLeavesTheDocumentAsItWas) {
  FakeImports imports;
  imports.succeed = false;
  RecordingNotifier notifier;
  CCutDoc doc(notifier, imports.Services());
  AddPolyline(doc.Pattern(), {{1, 1}, {2, 2}});
  doc.SetPathName("/x/keep.vlw");
  EXPECT_FALSE(doc.OnOpenDocument("/x/broken.dxf"));
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_EQ(notifier.entries[0].text, "bad dxf");
  EXPECT_EQ(doc.Pattern().Count(), 1);
  EXPECT_EQ(doc.GetPathName(), "/x/keep.vlw");

  RecordingNotifier plain;
  CCutDoc noReaders(plain);
  EXPECT_FALSE(noReaders.OnOpenDocument("/x/a.plt"));
  ASSERT_EQ(plain.entries.size(), 1u);
  EXPECT_NE(plain.entries[0].text.find("HPGL"), std::string::npos) << plain.entries[0].text;
}

TEST(CutDoc, SaveRefusesAReadOnlyFileAndLeavesItsBytes) {
  const fs::path dir = ScratchDir("read_only");
  const fs::path target = dir / "locked.vlw";
  const Bytes original = {1, 2, 3, 4};
  WriteBytes(target, original);
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);

  RecordingNotifier notifier;
  CCutDoc doc(notifier);
  doc.SetModifiedFlag();
  EXPECT_FALSE(doc.DoSave(target.string()));
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_EQ(notifier.entries[0].text, target.string() + " is read only\nFaild to save file");
  EXPECT_EQ(notifier.entries[0].severity, Severity::Warning);
  EXPECT_EQ(FileBytes(target), original);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), "");
}

TEST(CutDoc, FailedSaveLeavesThePreviousFileIntact) {
  const fs::path dir = ScratchDir("failed_save");
  // The temporary file beside this one gets a name longer than a folder entry may be.
  const fs::path longName = dir / (std::string(250, 'n') + ".vlw");
  const Bytes original = {9, 8, 7};
  WriteBytes(longName, original);
  fs::create_directories(dir / "folder.vlw");

  const fs::path targets[] = {longName, dir / "missing" / "x.vlw", dir / "folder.vlw"};
  for (const fs::path& target : targets) {
    RecordingNotifier notifier;
    CCutDoc doc(notifier);
    AddPolyline(doc.Pattern(), {{0, 0}, {1, 1}});
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.DoSave(target.string())) << target;
    EXPECT_EQ(notifier.entries.size(), 1u) << target;
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), "");
  }
  EXPECT_EQ(FileBytes(longName), original);
  EXPECT_TRUE(fs::is_directory(dir / "folder.vlw"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 2) << "no temporary file is left";
}

TEST(CutDoc, SaveAndReopenGivesTheSameDocumentAndClearsTheFlag) {
  const fs::path path = ScratchDir("save_reopen") / "d.vlw";
  RecordingNotifier notifier;
  CCutDoc doc(notifier);
  AddPolyline(doc.Pattern(), {{0, 0}, {1, 2}, {3, 1}});
  PageBlock landscape;
  landscape.orientation = 0;
  doc.SetPage(landscape);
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
  EXPECT_TRUE(notifier.entries.empty());
}

}  // namespace
}  // namespace kerf::document

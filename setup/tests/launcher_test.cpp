// The launcher window used as a person would (offscreen): hover feedback, the three hot
// rectangles and what a click in each does, with a medium and an installed copy laid out
// in scratch folders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "setup/launcher_window.h"

namespace kerf::setup {
namespace {

namespace fs = std::filesystem;

// The tests drive a real launcher window with simulated mouse events and check what it paints,
// says, opens and copies. The fixture empties a scratch folder before each test, points
// KERFSTUDIO_HOME into it and swaps the window's two outward calls for recorders, so no message
// box or installer starts. Each test then lays out the files it needs with Write, sets
// launcherFolder and clicks at client pixels. The results are read back from messages, opened and
// the disk.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// GoogleTest builds a new fixture for each test, so the window and both recorders start fresh,
// while the scratch folder on disk persists between tests and must be cleared in SetUp.
class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(KERF_TEST_TMP) / "setup_launcher";
    // A test that takes away write permission leaves a folder whose contents remove_all could not
    // delete. The bits are put back first, the root before its entries, and each folder before the
    // iterator steps into it.
    if (fs::exists(root)) {
      fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
      for (const auto& entry : fs::recursive_directory_iterator(root))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(root);
    fs::create_directories(root);
    ::setenv("KERFSTUDIO_HOME", (root / "home").c_str(), 1);
    // Both callbacks must be in place before the first click; from then on the lists hold each
    // call in order.
    window.showMessage = [this](const QString& text) { messages << text; };
    window.openUrl = [this](const QUrl& url) { opened << url; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // An installed copy: the program in prefix/bin with its data beside it; the launcher
  // runs from that bin folder.
  fs::path InstallCopy() {
    // The layout puts bin and share side by side under one prefix. Setting launcherFolder here
    // means a test that calls this again points the launcher away from any folder set earlier.
    const fs::path prefix = root / "prefix";
    Write(prefix / "bin" / "kerfstudio", "");
    fs::create_directories(prefix / "share" / "kerfstudio" / "Language");
    fs::create_directories(prefix / "share" / "kerfstudio" / "Sample");
    window.launcherFolder = QString::fromStdString((prefix / "bin").string());
    return prefix;
  }

  fs::path root;
  CLauncherWindow window;
  QStringList messages;
  QList<QUrl> opened;
};

TEST_F(LauncherTest, OnlyTheLabelUnderThePointerTurnsRed) {
  EXPECT_EQ(window.size(), QSize(492, 284));
  // QRect built from two points includes both corners, so this one is 468 - 24 + 1 = 445 pixels
  // wide and 155 - 107 + 1 = 49 high.
  EXPECT_EQ(window.HotRect(HotSpot::Install), QRect(QPoint(24, 107), QPoint(468, 155)));
  EXPECT_EQ(window.HotRect(HotSpot::Exit), QRect(QPoint(434, 256), QPoint(470, 276)));
  QTest::mouseMove(&window, QPoint(150, 180));
  EXPECT_EQ(window.Hovered(), HotSpot::Samples);
  EXPECT_EQ(window.LabelColour(HotSpot::Samples), QColor(255, 0, 0));
  EXPECT_EQ(window.LabelColour(HotSpot::Install), QColor(63, 79, 127));
  EXPECT_EQ(window.LabelColour(HotSpot::Exit), QColor(63, 79, 127));
  EXPECT_EQ(window.cursor().shape(), Qt::PointingHandCursor);
  // x = 10 lies left of the Install and Exit rectangles, and the move must also undo the colour of
  // the label left behind.
  QTest::mouseMove(&window, QPoint(10, 250));
  EXPECT_EQ(window.Hovered(), HotSpot::None);
  EXPECT_EQ(window.LabelColour(HotSpot::Samples), QColor(63, 79, 127));
  // What is painted: a hovered label is red on screen too.
  QTest::mouseMove(&window, QPoint(445, 266));
  const QImage shot = window.grab().toImage();
  bool red = false;
  // The scan covers x 440 to 463 and y 260 to 273, inside the Exit rectangle. One pure red pixel
  // is enough, because smoothed glyph edges may blend with the picture.
  for (int x = 440; x < 464 && !red; ++x)
    for (int y = 260; y < 274 && !red; ++y) red = shot.pixelColor(x, y) == QColor(255, 0, 0);
  EXPECT_TRUE(red);
}

TEST_F(LauncherTest, TheInstallBlockOpensThePackageOfTheMedium) {
  window.launcherFolder = QString::fromStdString(root.string());
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(300, 125));  // a description line
  EXPECT_TRUE(opened.isEmpty()) << "no package: nothing happens";
  // The package appears only after the first click, so the second click passes only if the folder
  // is searched at click time. The count of one also shows that the first click opened nothing.
  Write(root / "packages" / "kerfstudio_0.1.0_amd64.deb", "x");
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(300, 125));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].toLocalFile().toStdString(),
            (root / "packages" / "kerfstudio_0.1.0_amd64.deb").string());
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(LauncherTest, SamplesNeedAnInstalledProgramAndReplaceEarlierCopies) {
  window.launcherFolder = QString::fromStdString(root.string());
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(120, 190));
  EXPECT_EQ(messages, QStringList{"Install VELTA Master 2.0 firstly, Please"});

  // The same window now finds a program, which shows that the installed state is looked up on each
  // click and not kept from the refusal above.
  const fs::path prefix = InstallCopy();
  // The source files sit in a Sample folder beside the launcher. The nested logos folder checks
  // that the copy descends into subfolders.
  Write(prefix / "bin" / "Sample" / "sign.vlw", "new");
  Write(prefix / "bin" / "Sample" / "logos" / "logo.dxf", "dxf");
  Write(prefix / "share" / "kerfstudio" / "Sample" / "sign.vlw", "old");
  messages.clear();
  // The second run meets the files the first one left, so it succeeds only if existing files are
  // replaced.
  for (int run = 0; run < 2; ++run) {
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(120, 190));
  }
  EXPECT_EQ(messages,
            QStringList({"Successed to install sample file", "Successed to install sample file"}));
  // Into the user's own folder: the installed data folder is root's and stays as it was.
  const fs::path samples = root / "home" / "Sample";
  std::ifstream copied(samples / "sign.vlw");
  std::string text;
  copied >> text;
  EXPECT_EQ(text, "new");
  EXPECT_TRUE(fs::is_regular_file(samples / "logos" / "logo.dxf"));
  std::ifstream installed(prefix / "share" / "kerfstudio" / "Sample" / "sign.vlw");
  // text still holds "new" here. If this file could not be opened, the extraction would leave it
  // so and the check below would fail.
  installed >> text;
  EXPECT_EQ(text, "old");
}

// A copy that cannot be written is reported as failed, not as done.
TEST_F(LauncherTest, ASampleCopyThatCannotBeWrittenSaysItFailed) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  const fs::path prefix = InstallCopy();
  Write(prefix / "bin" / "Sample" / "sign.vlw", "new");
  // The target must exist beforehand, since its write bit is what gets removed; without that bit
  // no file can be created in it.
  fs::create_directories(root / "home" / "Sample");
  fs::permissions(root / "home" / "Sample", fs::perms::owner_write, fs::perm_options::remove);
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(120, 190));
  EXPECT_EQ(messages, QStringList{"Failed to install sample file"});
}

TEST_F(LauncherTest, TheEnlargedExitRectangleClosesTheWindow) {
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(20, 240));
  EXPECT_TRUE(window.isVisible()) << "outside the three rectangles nothing happens";
  // This point is two pixels in from the rectangle's top left corner at (434, 256), so it hits
  // only if the whole rectangle reacts.
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(436, 258));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace kerf::setup

// Qt needs a QApplication before any widget is built, and the fixture has a window as a member, so
// it is created here ahead of the test run.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// Autosave and recovery with the real program's start-up: a child copy of this test program
// starts the editor with a saved design on the offscreen platform, keeps changing it through
// the edit route and is killed (SIGKILL) while it does. The user's file must be untouched,
// and the next start must offer the autosaved work: reopened as modified under the file's
// own path, or discarded. A save or a close without saving removes the copy. A program killed
// while it saves leaves a whole file.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "document/autosave_settings.h"
#include "document/cut_doc.h"
#include "document/edit_batch.h"
#include "document/element_factory.h"
#include "editor/child_frame.h"
#include "model/archive.h"
#include "model/notifier.h"
#include "model/poly_ele.h"
#include "model/program_folder.h"
#include "settings/settings_store.h"
#include "shell/app/autosave.h"
#include "shell/app/design_app.h"
#include "shell/app/file_commands.h"
#include "shell/app/main_frame.h"
#include "testing/test_files.h"

extern char** environ;

namespace kerf::shell {
namespace {

namespace fs = std::filesystem;

constexpr const char* ChildFlag = "--edit-until-killed";
constexpr const char* SaverFlag = "--save-until-killed";

// One more line through the edit route, as a drawing tool adds it.
void AddLine(document::CCutDoc& doc, float y) {
  document::EditBatch batch = doc.Edit();
  auto line = doc.Pattern().NewElement(model::TypePoly);
  line->points = {{1, y}, {5, y}};
  batch.Add(std::move(line));
  batch.Push("Line");
}

// The child: the editor with `design`, changed every 20 ms until it is killed.
int EditUntilKilled(int argc, char** argv) {
  QApplication application(argc, argv);
  RecordingNotifier notifier;
  CDesignApp app(notifier);
  app.askRecover = [](const QString&) { return false; };
  if (!app.Start({"kerfstudio", QString::fromLocal8Bit(argv[2])}, false)) return 2;
  document::CCutDoc& doc = app.MainFrame()->ActiveFrame()->Document();
  float y = 10;
  QTimer edits;
  QObject::connect(&edits, &QTimer::timeout, [&] { AddLine(doc, y += 0.5f); });
  edits.start(20);
  return QApplication::exec();
}

// The other child: saves a growing design over `path` as fast as it can until killed.
int SaveUntilKilled(const char* path) {
  RecordingNotifier notifier;
  document::CCutDoc doc(notifier);
  for (float y = 0;; y += 0.1f) {
    AddLine(doc, y);
    if (!doc.OnSaveDocument(path)) return 2;
  }
}

// Whether the file is a whole document: it loads, and saving what loaded gives its bytes.
bool IsWholeDocument(const std::vector<std::uint8_t>& bytes) {
  const document::FullElementFactory factory;
  model::ArchiveReader archive(bytes, factory);
  document::DocumentContent content;
  try {
    document::ReadDocument(archive, content);
  } catch (const model::ArchiveError&) {
    return false;
  }
  return document::DocumentBytes(content) == bytes && content.pattern.Count() > 0;
}

pid_t SpawnSelf(const char* flag, std::string& argument) {
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<char*> argv = {self.data(), const_cast<char*>(flag), argument.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

class AutosaveRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(UserFolder());
    fs::create_directories(UserPath("/Config"));
    work = fs::path(UserFolder()) / "work";
    fs::create_directories(work);
    document::AutosaveSettings every;
    every.seconds = 1;  // the smallest interval, so that the test waits little
    ASSERT_TRUE(settings::SettingsStore::ForUser().Store(every));
    design = (work / "design.vlw").string();
    document::CCutDoc doc(notifier);
    AddLine(doc, 1);
    ASSERT_TRUE(doc.OnSaveDocument(design));
    saved = testing::ReadBytes(design);
  }
  void TearDown() override {
    if (app && app->MainFrame()) {
      app->MainFrame()->askSaveChanges = [](const QString&) { return int(QMessageBox::No); };
    }
    app.reset();
  }

  std::vector<fs::path> Copies() const {
    std::vector<fs::path> copies;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(CAutosave::Folder(), error)) {
      copies.push_back(entry.path());
    }
    return copies;
  }

  // Starts the child and kills it once it has autosaved at least twice while editing.
  void EditInChildAndKill() {
    const pid_t pid = SpawnSelf(ChildFlag, design);
    ASSERT_GT(pid, 0);
    const fs::path copy = fs::path(CAutosave::Folder()) / (std::to_string(pid) + "-1.vlw");
    fs::file_time_type first{};
    int status = 0;
    bool rewritten = false;
    for (int waited = 0; waited < 300 && !rewritten; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ASSERT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the editor ended: " << status;
      std::error_code error;
      const auto written = fs::last_write_time(copy, error);
      if (error) continue;
      if (first == fs::file_time_type{}) first = written;
      rewritten = written != first;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(rewritten) << "no autosave appeared at " << copy;
  }

  void Restart(bool recover) {
    asked.clear();
    app = std::make_unique<CDesignApp>(notifier);
    app->askRecover = [this, recover](const QString& name) {
      asked.push_back(name.toStdString());
      return recover;
    };
    ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  }

  RecordingNotifier notifier;
  fs::path work;
  std::string design;
  std::vector<std::uint8_t> saved;
  std::unique_ptr<CDesignApp> app;
  std::vector<std::string> asked;
};

TEST_F(AutosaveRecoveryTest, KilledWhileEditingTheWorkComesBackAsAModifiedDocument) {
  EditInChildAndKill();
  EXPECT_EQ(testing::ReadBytes(design), saved) << "the user's own file was written";

  Restart(true);
  EXPECT_EQ(asked, std::vector<std::string>{design});
  const auto frames = app->MainFrame()->Frames();
  ASSERT_EQ(frames.size(), 2u) << "the new empty document and the recovered one";
  const document::CCutDoc& recovered = app->MainFrame()->ActiveFrame()->Document();
  EXPECT_TRUE(recovered.IsModified());
  EXPECT_EQ(recovered.GetPathName(), design);
  EXPECT_GT(recovered.Pattern().Count(), 2) << "the saved line and at least two edits";
  EXPECT_EQ(app->MainFrame()->Mdi().activeSubWindow()->windowTitle(), "design.vlw");
  EXPECT_TRUE(notifier.entries.empty());

  // The recovered work is at once copied again under the new run's name; saving it writes
  // the user's file and removes the copy.
  ASSERT_EQ(Copies().size(), 2u) << "one copy and its note";
  EXPECT_TRUE(Copies()[0].filename().string().starts_with(std::to_string(::getpid()) + "-"));
  ASSERT_TRUE(SaveDocument(app->MainFrame()->Context(), *app->MainFrame()->ActiveFrame(), false));
  EXPECT_NE(testing::ReadBytes(design), saved);
  EXPECT_TRUE(Copies().empty());

  // Nothing is offered again at the next start.
  app.reset();
  Restart(true);
  EXPECT_TRUE(asked.empty());
}

TEST_F(AutosaveRecoveryTest, DiscardedWorkIsGoneAndAClosedDocumentLeavesNoCopy) {
  EditInChildAndKill();
  Restart(false);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(app->MainFrame()->Frames().size(), 1u) << "only the new empty document";
  EXPECT_TRUE(Copies().empty());
  EXPECT_EQ(testing::ReadBytes(design), saved);

  // A change is copied aside; closing the window without saving removes the copy.
  editor::CActionFrame* frame =
      OpenDocument(app->MainFrame()->Context(), QString::fromStdString(design));
  ASSERT_NE(frame, nullptr);
  AddLine(frame->Document(), 3);
  app->Autosave()->SaveAll();
  EXPECT_EQ(Copies().size(), 2u);
  app->MainFrame()->askSaveChanges = [](const QString&) { return int(QMessageBox::No); };
  app->MainFrame()->RunCommand(CommandId::FileClose);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Copies().empty());
  EXPECT_EQ(testing::ReadBytes(design), saved);
}

// A folder the copies cannot be written to: one message, however often the timer fires,
// and the document and the user's file stay as they were.
TEST_F(AutosaveRecoveryTest, ACopyThatCannotBeWrittenIsReportedOnce) {
  Restart(false);
  fs::create_directories(UserFolder());
  testing::WriteBytes(CAutosave::Folder(), std::string_view("a file where the folder goes"));
  editor::CActionFrame* frame =
      OpenDocument(app->MainFrame()->Context(), QString::fromStdString(design));
  ASSERT_NE(frame, nullptr);
  AddLine(frame->Document(), 3);
  app->Autosave()->SaveAll();
  app->Autosave()->SaveAll();
  ASSERT_EQ(notifier.entries.size(), 1u);
  EXPECT_NE(notifier.entries[0].text.find("Save your work"), std::string::npos);
  EXPECT_TRUE(frame->Document().IsModified());
  EXPECT_EQ(testing::ReadBytes(design), saved);
}

// Killed in the middle of saving, at moments spread over the save: the file on disk is
// always a whole document, the one before or the one after.
TEST_F(AutosaveRecoveryTest, KilledWhileSavingTheFileIsAlwaysWhole) {
  for (int delay : {3, 17, 41, 89, 150}) {
    SCOPED_TRACE(delay);
    const auto started = fs::last_write_time(design);
    const pid_t pid = SpawnSelf(SaverFlag, design);
    ASSERT_GT(pid, 0);
    // Counted from its first save, so that a slow start (sanitizers) still kills mid-save.
    for (int waited = 0; waited < 2000 && fs::last_write_time(design) == started; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << status;
    EXPECT_TRUE(IsWholeDocument(testing::ReadBytes(design)));
  }
}

}  // namespace
}  // namespace kerf::shell

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], kerf::shell::ChildFlag) == 0) {
    return kerf::shell::EditUntilKilled(argc, argv);
  }
  if (argc >= 3 && std::strcmp(argv[1], kerf::shell::SaverFlag) == 0) {
    return kerf::shell::SaveUntilKilled(argv[2]);
  }
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

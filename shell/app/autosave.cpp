// Autosave and recovery of unsaved work; see autosave.h. Each open document with changes
// owns one copy "<pid>-<n>.vlw" in the autosave folder and a note "<pid>-<n>.txt" with the
// path of its own file and its window title. Both go through the atomic writer, so a kill
// during an autosave leaves the previous copy whole, and the user's file is never written.
#include "shell/app/autosave.h"

#include <unistd.h>

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "document/autosave_settings.h"
#include "document/cut_doc.h"
#include "editor/child_frame.h"
#include "model/archive.h"
#include "model/file_io.h"
#include "model/notifier.h"
#include "model/program_folder.h"
#include "settings/settings_store.h"
#include "shell/app/command_context.h"
#include "shell/app/file_commands.h"

namespace kerf::shell {

namespace {

namespace fs = std::filesystem;

std::string CopyPath(const std::string& key) {
  return CAutosave::Folder() + "/" + key + ".vlw";
}

std::string NotePath(const std::string& key) {
  return CAutosave::Folder() + "/" + key + ".txt";
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A copy belongs to a running program when a process of its number still runs this very
// program; a number that the system has since handed to some other process does not count.
bool WriterStillRuns(const std::string& key) {
  const long pid = std::strtol(key.c_str(), nullptr, 10);
  if (pid <= 0 || pid == ::getpid()) return false;
  std::error_code error;
  const fs::path theirs = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
  if (error) return false;
  return theirs == fs::read_symlink("/proc/self/exe", error);
}

struct Note {
  std::string originalPath;
  QString title;
};

Note ReadNote(const std::string& key) {
  Note note;
  const auto bytes = ReadFileBytes(NotePath(key));
  if (!bytes) return note;
  const QStringList lines =
      QString::fromUtf8(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()))
          .split(QLatin1Char('\n'));
  if (!lines.isEmpty()) note.originalPath = lines[0].toStdString();
  if (lines.size() > 1) note.title = lines[1];
  return note;
}

}  // namespace

CAutosave::CAutosave(AppServices& app, UiHost& ui)
    : QObject(&ui.Window()), app_(app), ui_(ui), timer_(new QTimer(this)) {
  const document::AutosaveSettings& settings = app_.Settings().Autosave().value;
  intervalSeconds_ = settings.seconds;
  connect(timer_, &QTimer::timeout, this, [this] { SaveAll(); });
  if (settings.Enabled()) timer_->start(intervalSeconds_ * 1000);
}

CAutosave::~CAutosave() = default;

std::string CAutosave::Folder() {
  return UserPath("/Autosave");
}

const CAutosave::Slot& CAutosave::SlotOf(editor::CActionFrame& frame) {
  if (const auto found = copies_.find(&frame); found != copies_.end()) return found->second;
  Slot slot{std::to_string(::getpid()) + "-" + std::to_string(nextSlot_++)};
  // A document closed without saving (or saved, then closed) needs no copy any more.
  connect(&frame, &QObject::destroyed, this, [this](QObject* gone) {
    if (const auto found = copies_.find(gone); found != copies_.end()) {
      Remove(found->second.key);
      copies_.erase(found);
    }
  });
  return copies_.emplace(&frame, std::move(slot)).first->second;
}

QString CAutosave::TitleOf(const editor::CActionFrame& frame) const {
  for (QMdiSubWindow* sub : ui_.Mdi().subWindowList()) {
    if (sub->widget() == &frame) return sub->windowTitle();
  }
  return {};
}

bool CAutosave::Write(editor::CActionFrame& frame, const Slot& slot) {
  const document::CCutDoc& doc = frame.Document();
  model::ArchiveWriter archive;
  doc.Serialize(archive);
  const std::string note = doc.GetPathName() + "\n" + TitleOf(frame).toStdString() + "\n";
  std::string error;
  if (!CreateUserFolder("/Autosave")) error = "the folder cannot be made";
  if (!error.empty() || !WriteFileAtomically(NotePath(slot.key), AsBytes(note), &error) ||
      !WriteFileAtomically(CopyPath(slot.key), archive.Bytes(), &error)) {
    // Said once, not at every interval; said again after a copy has worked once more.
    if (!failureShown_) {
      app_.GetNotifier().Warning("Unsaved changes could not be copied to " + Folder() + " (" +
                                 error + ").\nSave your work to keep it safe.");
    }
    failureShown_ = true;
    return false;
  }
  failureShown_ = false;
  return true;
}

void CAutosave::SaveAll() {
  for (editor::CActionFrame* frame : ui_.Frames()) {
    if (frame->Document().IsModified()) {
      Write(*frame, SlotOf(*frame));
    } else {
      Forget(*frame);
    }
  }
}

void CAutosave::Forget(const editor::CActionFrame& frame) {
  if (const auto found = copies_.find(&frame); found != copies_.end()) Remove(found->second.key);
}

void CAutosave::Remove(const std::string& key) const {
  std::error_code ignored;
  fs::remove(CopyPath(key), ignored);
  fs::remove(NotePath(key), ignored);
}

void CAutosave::OfferRecovery(const RecoverQuestion& ask) {
  const std::string folder = Folder();
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return;
  std::vector<std::string> keys;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const fs::path path = entry.path();
    if (path.extension() != ".vlw") continue;
    const std::string key = path.stem().string();
    // Another running copy of the program owns its own files, and so do we.
    if (WriterStillRuns(key) || key.starts_with(std::to_string(::getpid()) + "-")) continue;
    keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  for (const std::string& key : keys) {
    const Note note = ReadNote(key);
    const QString name =
        !note.originalPath.empty()
            ? QString::fromStdString(note.originalPath)
            : (note.title.isEmpty() ? QStringLiteral("an untitled document") : note.title);
    if (ask(name)) Recover(key, note.originalPath, note.title);
    Remove(key);
  }
  // The recovered documents are copied again at once under this program's own names, so
  // that a second crash right now still loses nothing.
  SaveAll();
}

void CAutosave::Recover(const std::string& key, const std::string& originalPath,
                        const QString& title) {
  auto doc = std::make_unique<document::CCutDoc>(app_.GetNotifier(), app_.Services());
  // A damaged copy says so through the load-failure message and is dropped.
  if (!doc->OnOpenDocument(CopyPath(key))) return;
  doc->SetPathName(originalPath);
  doc->SetModifiedFlag(true);
  QString shown = title;
  if (shown.isEmpty()) {
    shown = originalPath.empty() ? QStringLiteral("Recovered")
                                 : QFileInfo(QString::fromStdString(originalPath)).fileName();
  }
  ShowRecovered(CommandContext{app_, ui_, ui_.ActiveFrame()}, std::move(doc), shown);
}

}  // namespace kerf::shell

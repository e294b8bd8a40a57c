// The scanner commands; see scanner_commands.h.
#include "shell/app/scanner_commands.h"

#include <algorithm>
#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>

#include "document/cut_doc.h"
#include "document/edit_batch.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "model/image_ele.h"
#include "model/notifier.h"
#include "platform/scanner_choice_store.h"
#include "shell/app/scanner_dialog.h"

namespace kerf::shell {

namespace {

// Lets the user pick a scanner, scans behind a progress window and places the pictures in the
// document. The steps share source_: SelectSource must have given it a scanner before Acquire does
// anything. Acquire then scans through ScanWithProgress and passes the result to
// PlaceScannedPictures. The free functions at the end tie this to the command table, as enabling
// rules and handlers.
constexpr int ProgressSteps = 1000;

// The remembered scanner when it is among `devices`, else the first of them.
std::optional<platform::ScannerChoice> DefaultChoice(
    const std::vector<platform::ScannerDevice>& devices,
    const std::optional<platform::ScannerChoice>& remembered) {
  if (devices.empty()) return std::nullopt;
  // Matched by device name alone; a remembered scanner that is not connected now gives way to the
  // first one listed.
  if (remembered && std::any_of(devices.begin(), devices.end(),
                                [&](const auto& d) { return d.name == remembered->device; })) {
    return remembered;
  }
  return platform::ScannerChoice{devices.front().name, {}};
}

}  // namespace

bool CScannerCommands::Init() {
  return source_.Init();
}

std::optional<platform::ScannerChoice> CScannerCommands::AskForScanner(
    QWidget* parent, const std::vector<platform::ScannerDevice>& devices,
    const platform::ScannerChoice& preset) {
  // When set, this callback replaces the dialog; like the dialog, it can return no choice.
  if (chooseScanner) return chooseScanner(parent, devices, preset);
  CScannerSelectDialog dialog(source_, devices, preset, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

bool CScannerCommands::SelectSource(QWidget* parent) {
  if (!source_.Available()) return false;
  const std::optional<platform::ScannerChoice> remembered = platform::LoadScannerChoice();
  // Looking for scanners on every bus and the network can take seconds.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const std::vector<platform::ScannerDevice> devices = source_.ListDevices();
  // Qt stacks override cursors, so each set needs its restore; done here, before the selection
  // dialog opens without the wait cursor.
  QGuiApplication::restoreOverrideCursor();
  // The scanner already in use comes first, then the one remembered on disk, then an empty choice.
  const platform::ScannerChoice preset =
      source_.SourceChosen() ? source_.Choice() : remembered.value_or(platform::ScannerChoice{});
  const std::optional<platform::ScannerChoice> picked = AskForScanner(parent, devices, preset);
  // Only a scanner the user picked is saved. After a cancel, a scanner already in use stays, and
  // otherwise DefaultChoice supplies one for now without saving it. The result can therefore be
  // true even though the user cancelled.
  if (picked && !picked->device.empty()) {
    source_.Choose(*picked);
    platform::SaveScannerChoice(*picked);
  } else if (!source_.SourceChosen()) {
    if (auto fallback = DefaultChoice(devices, remembered)) source_.Choose(*fallback);
  }
  return source_.SourceChosen();
}

// The scan runs on this thread, as every command does; the progress window keeps the
// program painting and offers Cancel between two reads from the scanner.
platform::ScanResult CScannerCommands::ScanWithProgress(QWidget* parent) {
  QProgressDialog dialog(QStringLiteral("Scanning..."), QStringLiteral("Cancel"), 0, ProgressSteps,
                         parent);
  dialog.setWindowTitle(QStringLiteral("Acquire"));
  dialog.setWindowModality(Qt::WindowModal);
  // Without this Qt holds the window back for some seconds.
  dialog.setMinimumDuration(0);
  // Reaching the maximum must neither reset nor close the window; it goes away when this function
  // returns.
  dialog.setAutoReset(false);
  dialog.setAutoClose(false);
  dialog.setValue(0);
  dialog.show();
  int shown = -1;
  return source_.Acquire(-1, [&](int picture, double fraction) {
    // Starting from -1 makes picture 0 set the label too, as "Scanning picture 1...".
    if (picture != shown) {
      shown = picture;
      dialog.setLabelText(QStringLiteral("Scanning picture %1...").arg(picture + 1));
    }
    // Scaled to 999 rather than 1000, so a fraction up to 1 stays below the maximum: 0.5 gives 499
    // and 1.0 gives 999.
    dialog.setValue(static_cast<int>(fraction * (ProgressSteps - 1)));
    if (watchProgress) watchProgress(dialog, picture);
    // Delivers a click on Cancel, so it has to come before wasCanceled() for that click to count
    // in this same call.
    QCoreApplication::processEvents();
    return !dialog.wasCanceled();
  });
}

// Returns the number of pictures placed. Zero covers no scanner chosen and a cancelled scan, both
// silent, as well as a failed scan or unreadable pictures, which are reported.
int CScannerCommands::Acquire(QWidget* parent, document::CCutDoc& doc, Notifier& notifier) {
  if (!source_.SourceChosen()) return 0;
  const platform::ScanResult result = ScanWithProgress(parent);
  switch (result.outcome) {
    case platform::ScanOutcome::Cancelled:
      return 0;
    case platform::ScanOutcome::Failed:
      notifier.Error(result.message);
      return 0;
    case platform::ScanOutcome::Done:
      break;
  }
  if (!PlaceScannedPictures(doc, result.pictures)) {
    notifier.Error("Scanning failed: the scanner's picture cannot be read");
    return 0;
  }
  return static_cast<int>(result.pictures.size());
}

// Gathers the pictures in one batch and pushes it only after the last, so an unreadable picture
// returns false before anything is pushed. Every picture starts at the same corner of the
// printable area, so several lie on top of each other.
bool PlaceScannedPictures(document::CCutDoc& doc,
                          const std::vector<platform::ScannedPicture>& pictures) {
  const model::FRect printable = doc.Page().MarginRect();
  const model::FPoint corner{printable.minX, printable.minY};
  document::EditBatch batch = doc.Edit();
  for (const platform::ScannedPicture& picture : pictures) {
    auto image = std::make_unique<model::CImageEle>(doc.Pattern().Services().pictureDecoder);
    image->LoadBytes(picture.bytes);
    if (!image->loaded) return false;
    image->layer = model::ImageLayer;
    // The size straight from the scanner's resolution: the file can only say it in
    // whole pixels per metre.
    const double cmPerPixel = picture.dpi > 0 ? 2.54 / picture.dpi : 0;
    if (cmPerPixel > 0 && image->Picture()) {
      image->bounds = {corner.x, corner.y,
                       static_cast<float>(corner.x + image->Picture()->width * cmPerPixel),
                       static_cast<float>(corner.y + image->Picture()->height * cmPerPixel)};
    } else {
      image->Move({image->bounds.minX, image->bounds.minY}, corner);
    }
    batch.Add(std::move(image));
  }
  return batch.Push("Acquire");
}

bool ScannerAvailable(const CommandContext& context) {
  return context.app.Scanner().Available();
}

bool ScannerChosen(const CommandContext& context) {
  return context.app.Scanner().SourceChosen();
}

void OnSelectSource(CommandContext& context) {
  context.app.Scanner().SelectSource(&context.ui.Window());
  // The choice may have changed what ScannerChosen answers, so the commands are brought up to
  // date.
  context.ui.UpdateCommandStates();
}

void OnAcquire(CommandContext& context) {
  AppServices& app = context.app;
  // A selection band still being dragged would otherwise stay active while the progress window
  // processes events.
  context.active->View().SelectTool().Cancel();
  app.Scanner().Acquire(&context.ui.Window(), context.active->Document(), app.GetNotifier());
}

}  // namespace kerf::shell

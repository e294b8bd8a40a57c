// The scanner of the running program and its two commands. Select Source lists the
// scanners and remembers the pick; Acquire scans every picture the chosen source offers,
// with a progress window whose Cancel stops it, and places them in the active document
// as one undoable step: each an image element on the picture layer, its lower-left corner
// at the page's printable corner, sized by the scanner's resolution. A cancelled or
// failed scan leaves the document as it was.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/sane_scanner.h"
#include "shell/app/command_table.h"

class QProgressDialog;
class QWidget;

namespace kerf {
class Notifier;
}
namespace kerf::document {
class CCutDoc;
}

namespace kerf::shell {

class CScannerCommands {
 public:
  // Starts SANE; false when it cannot be started (both commands then stay disabled).
  bool Init();
  // Ends SANE; called after the last window has gone.
  void Release() { source_.Release(); }

  bool Available() const { return source_.Available(); }
  bool SourceChosen() const { return source_.SourceChosen(); }
  const platform::CScannerSource& Source() const { return source_; }

  // Shows the scanner list with the last choice preselected; OK chooses and remembers.
  // Cancel keeps the choice, and when there is none yet falls back to a default: the
  // remembered scanner when it is still there, else the first one found. Returns whether
  // a scanner is chosen.
  bool SelectSource(QWidget* parent);
  // Scans with the chosen scanner into `doc`; how many pictures were placed (0 when
  // cancelled, or failed after its one message through `notifier`).
  int Acquire(QWidget* parent, document::CCutDoc& doc, Notifier& notifier);

  // What would be modal, replaced by tests: the device dialog (nullopt: cancelled), and a
  // look at the progress window while a picture comes in.
  std::function<std::optional<platform::ScannerChoice>(
      QWidget* parent, const std::vector<platform::ScannerDevice>& devices,
      const platform::ScannerChoice& preset)>
      chooseScanner;
  std::function<void(QProgressDialog& dialog, int picture)> watchProgress;

 private:
  std::optional<platform::ScannerChoice> AskForScanner(
      QWidget* parent, const std::vector<platform::ScannerDevice>& devices,
      const platform::ScannerChoice& preset);
  platform::ScanResult ScanWithProgress(QWidget* parent);

  platform::CScannerSource source_;
};

// Places scanned pictures in `doc` as one step named "Acquire"; false (document
// unchanged) when none of them decodes.
bool PlaceScannedPictures(document::CCutDoc& doc,
                          const std::vector<platform::ScannedPicture>& pictures);

// The command table's rules and handlers.
bool ScannerAvailable(const CommandContext& context);
bool ScannerChosen(const CommandContext& context);
void OnSelectSource(CommandContext& context);
void OnAcquire(CommandContext& context);

}  // namespace kerf::shell

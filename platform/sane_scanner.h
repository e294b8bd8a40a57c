// CScannerSource: the editor's scanner, a thin layer over SANE. It lists the devices,
// keeps the user's choice (device and, where the device has one, its paper source) and
// acquires every picture that source offers: one from a flatbed, each sheet of a document
// feeder until it runs empty. Pictures come back as BMP bytes at the scanner's resolution.
// No Qt: the shell shows the dialogs and places the pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kerf::platform {

struct ScannerDevice {
  std::string name;  // SANE's device name, e.g. "test:0"; what is remembered
  std::string vendor;
  std::string model;
  std::string type;
  // "vendor model (name)", for a list.
  std::string Label() const;
};

// What the user chose; an empty device means none.
struct ScannerChoice {
  std::string device;
  std::string source;  // the device's "source" option value; empty: the device's default
  friend bool operator==(const ScannerChoice&, const ScannerChoice&) = default;
};

struct ScannedPicture {
  int width = 0;  // pixels
  int height = 0;
  double dpi = 0;                   // as the scanner reports it; 0 when it does not say
  std::vector<std::uint8_t> bytes;  // a complete BMP file
};

enum class ScanOutcome {
  Done,       // every picture offered (or asked for) arrived
  Cancelled,  // the user stopped it; nothing is kept
  Failed,     // the device could not be opened, or failed mid-scan; `message` says why
};

struct ScanResult {
  ScanOutcome outcome = ScanOutcome::Failed;
  std::vector<ScannedPicture> pictures;  // empty unless Done
  std::string message;
};

// Called while a picture is read: its index (0 first) and how much of it has arrived
// (0..1; 0 throughout when the scanner does not know the height). False cancels.
using ScanProgress = std::function<bool(int picture, double fraction)>;

class CScannerSource {
 public:
  CScannerSource() = default;
  ~CScannerSource();
  CScannerSource(const CScannerSource&) = delete;
  CScannerSource& operator=(const CScannerSource&) = delete;

  // Starts SANE. False when it cannot be started; nothing else works then.
  bool Init();
  bool Available() const { return initialised_; }
  // Ends SANE; Init may start it again.
  void Release();

  // The devices SANE finds now (local and network ones); empty when none or not started.
  std::vector<ScannerDevice> ListDevices() const;
  // The values of a device's "source" option ("Flatbed", "Automatic Document Feeder"),
  // and the one in force when opened; empty when the device cannot be opened or has none.
  std::vector<std::string> SourcesOf(const std::string& device,
                                     std::string* current = nullptr) const;

  // The choice Acquire uses; an empty device clears it.
  void Choose(ScannerChoice choice) { choice_ = std::move(choice); }
  const ScannerChoice& Choice() const { return choice_; }
  bool SourceChosen() const { return !choice_.device.empty(); }

  // Scans with the chosen device: every picture the source offers, at most `count` of
  // them (-1: no limit). Blocks until done; `progress` is called often enough to keep
  // a window alive and to cancel.
  ScanResult Acquire(int count, const ScanProgress& progress) const;

 private:
  bool initialised_ = false;
  ScannerChoice choice_;
};

// Whether a "source" option value names a document feeder, which offers several sheets.
bool IsFeederSource(const std::string& source);

}  // namespace kerf::platform

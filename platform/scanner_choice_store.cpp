// The remembered scanner choice; see scanner_choice_store.h.
#include "platform/scanner_choice_store.h"

#include "model/program_folder.h"
#include "model/record_io.h"

namespace kerf::platform {

std::string ScannerChoicePath() {
  return UserPath("/Config/scanner.esf");
}

std::optional<ScannerChoice> LoadScannerChoice(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const auto bytes = model::ReadRecordFile(path);
  if (!bytes) return std::nullopt;
  model::RecordReader reader(*bytes);
  ScannerChoice choice;
  // Reads in the order SaveScannerChoice writes, stopping at the first string that fails. An empty
  // device counts as no choice, but an empty source is accepted.
  if (!reader.ReadString(choice.device) || !reader.ReadString(choice.source) ||
      choice.device.empty()) {
    return std::nullopt;
  }
  return choice;
}

bool SaveScannerChoice(const ScannerChoice& choice, const std::string& path) {
  if (path.empty()) return false;
  model::RecordWriter writer;
  // Device first, then source: both are plain strings, so swapping them here alone would make
  // LoadScannerChoice return each in the other's place.
  writer.WriteString(choice.device);
  writer.WriteString(choice.source);
  return model::SaveRecordFile(path, writer.Bytes());
}

}  // namespace kerf::platform

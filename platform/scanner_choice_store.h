// The scanner the user chose last, kept in "scanner.esf" of the user's Config folder so
// that the next Select Source offers it first: the device name and the paper source,
// each as a length-prefixed string.
#pragma once

#include <optional>
#include <string>

#include "platform/sane_scanner.h"

namespace kerf::platform {

std::string ScannerChoicePath();  // user folder + "/Config/scanner.esf"

// nullopt when nothing has been stored or the record is damaged (then it is as if none).
std::optional<ScannerChoice> LoadScannerChoice(const std::string& path = ScannerChoicePath());
// False, old file kept, when it cannot be written; a choice not remembered costs nothing
// more than choosing again, so callers say nothing.
bool SaveScannerChoice(const ScannerChoice& choice, const std::string& path = ScannerChoicePath());

}  // namespace kerf::platform

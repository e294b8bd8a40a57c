// The cutting dialog's sign-making options between runs, in "Config/cutopts.esf": a small
// record of our own beside "pltset.esf", whose layout is fixed by the files users have.
// 32 bytes, little-endian: int16 weed box, float margin cm, int16 weed lines, float
// overcut cm, int16 mirror, float panel width cm, float panel overlap cm, int16 order,
// float speed cm/s, float force g. A file of the first 24 bytes (written before speed and
// force existed) reads with both off.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "output/cut_options.h"

namespace kerf {
class Notifier;
}

namespace kerf::output {

inline constexpr std::size_t CutOptionsRecordSize = 32;
inline constexpr std::size_t CutOptionsRecordSizeWithoutCutter = 24;

std::string CutOptionsFilePath();  // user folder + "/Config/cutopts.esf"

std::vector<std::uint8_t> SerializeCutOptions(const CutOptions& options);
// The options the bytes hold; all off (the defaults) when they are short or hold values
// out of range, so a damaged file never switches an option on by accident.
CutOptions DeserializeCutOptions(std::span<const std::uint8_t> bytes);

// All off when the file is missing; a damaged file is said once. `read`, when given, says
// whether the file could be read.
CutOptions LoadCutOptionsFrom(const std::string& path, Notifier& notifier, bool* read = nullptr);
CutOptions LoadCutOptions(Notifier& notifier);
// False, old file kept, when it cannot be written.
bool SaveCutOptionsTo(const std::string& path, const CutOptions& options);
bool SaveCutOptions(const CutOptions& options);

}  // namespace kerf::output

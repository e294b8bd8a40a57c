// The cutting dialog's sign-making options between runs, in "Config/cutopts.esf": a small
// record of our own beside "pltset.esf", whose layout is fixed by the files users have.
// 32 bytes, little-endian: int16 weed box, float margin cm, int16 weed lines, float
// overcut cm, int16 mirror, float panel width cm, float panel overlap cm, int16 order,
// float speed cm/s, float force g. A file of the first 24 bytes (written before speed and
// force existed) reads with both off.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "output/cut_options.h"

namespace kerf {
class Notifier;
}

namespace kerf::output {

inline constexpr std::size_t CutOptionsRecordSize = 32;
inline constexpr std::size_t CutOptionsRecordSizeWithoutCutter = 24;

std::vector<std::uint8_t> SerializeCutOptions(const CutOptions& options);
// The options the bytes hold; all off (the defaults) when they are short or hold values
// out of range, so a damaged file never switches an option on by accident.
CutOptions DeserializeCutOptions(std::span<const std::uint8_t> bytes);

// The options of the first CutOptionsRecordSize bytes of the record's file `path` (the
// settings store reads the files): bytes of neither record size are damaged, all off and
// said once.
CutOptions ReadCutOptions(std::span<const std::uint8_t> bytes, std::string_view path,
                          Notifier& notifier);

}  // namespace kerf::output

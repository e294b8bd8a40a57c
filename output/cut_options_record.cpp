// The sign-making options' settings record; see cut_options_record.h.
#include "output/cut_options_record.h"

#include <cmath>

#include "model/record_io.h"

namespace kerf::output {

// Turns the cutting options into a flat record and back. The writer and DeserializeCutOptions name
// the fields in the same order, and that order is the file format, so a field changes on both
// sides together, along with the size constants. ReadCutOptions checks the size first, then
// DeserializeCutOptions fills a local copy and checks its values; a refusal at either step gives
// the defaults.
std::vector<std::uint8_t> SerializeCutOptions(const CutOptions& options) {
  model::RecordWriter writer;
  writer.Write(static_cast<std::int16_t>(options.weedBox ? 1 : 0));
  writer.Write(options.weedMargin);
  writer.Write(static_cast<std::int16_t>(options.weedLines ? 1 : 0));
  writer.Write(options.overcut);
  writer.Write(static_cast<std::int16_t>(options.mirror ? 1 : 0));
  writer.Write(options.panels.width);
  writer.Write(options.panels.overlap);
  writer.Write(static_cast<std::int16_t>(options.order == CutOrder::InsideOut ? 1 : 0));
  writer.Write(options.speed);
  writer.Write(options.force);
  return writer.Bytes();
}

CutOptions DeserializeCutOptions(std::span<const std::uint8_t> bytes) {
  model::RecordReader reader(bytes);
  std::int16_t weedBox = 0, weedLines = 0, mirror = 0, order = 0;
  CutOptions read;
  if (!(reader.Read(weedBox) && reader.Read(read.weedMargin) && reader.Read(weedLines) &&
        reader.Read(read.overcut) && reader.Read(mirror) && reader.Read(read.panels.width) &&
        reader.Read(read.panels.overlap) && reader.Read(order))) {
    return {};
  }
  // An older record ends here: the cutter's own speed and force.
  if (bytes.size() > CutOptionsRecordSizeWithoutCutter &&
      !(reader.Read(read.speed) && reader.Read(read.force))) {
    // With 28 bytes the speed would read and the force fail, so the whole record is refused, not
    // just its tail.
    return {};
  }
  // A nonzero flag counts as on; a stored 2 is written back as 1.
  read.weedBox = weedBox != 0;
  read.weedLines = weedLines != 0;
  read.mirror = mirror != 0;
  read.order = order != 0 ? CutOrder::InsideOut : CutOrder::AsDrawn;
  // NaN passes every range check (each comparison is false), so it is refused first.
  for (const float v : {read.weedMargin, read.overcut, read.panels.width, read.panels.overlap,
                        read.speed, read.force}) {
    if (!std::isfinite(v)) return {};
  }
  // An overlap of 3 cm on a 5 cm panel fails here (3 * 2 > 5) and turns every option off, not only
  // the panels.
  if (!CheckCutOptions(read).empty()) return {};
  return read;
}

CutOptions ReadCutOptions(std::span<const std::uint8_t> bytes, std::string_view path,
                          Notifier& notifier) {
  if (bytes.size() != CutOptionsRecordSize && bytes.size() != CutOptionsRecordSizeWithoutCutter) {
    model::ReportDamagedRecord(notifier, path, "the cutting options are all off");
    return {};
  }
  return DeserializeCutOptions(bytes);
}

}  // namespace kerf::output

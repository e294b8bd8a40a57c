// Plotter definitions and their ".drv" files; see plotter.h.
#include "output/plotter.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "model/notifier.h"
#include "model/program_folder.h"
#include "model/record_io.h"

namespace kerf::output {

namespace {

constexpr std::size_t MaxDefinitionSize = 1 << 20;

// The one field order for both directions: a reader or a writer visits every field.
template <typename Archive, typename Plotter>
bool VisitFields(Archive& archive, Plotter& p) {
  return archive.String(p.name) && archive.String(p.language) && archive.String(p.separator) &&
         archive.String(p.terminator) && archive.Number(p.resolution) && archive.Number(p.value1) &&
         archive.String(p.lineTypeCommand) && archive.String(p.penUpCommand) &&
         archive.String(p.absoluteCommand) && archive.String(p.penDownCommand) &&
         archive.String(p.penSelectCommand) && archive.String(p.altPenSelectCommand) &&
         archive.String(p.initCommand) && archive.String(p.pageCommand) &&
         archive.Number(p.value2) && archive.Number(p.value3) && archive.Number(p.value4) &&
         archive.Number(p.value5) && archive.Number(p.value6) && archive.Number(p.value7) &&
         archive.Number(p.lengthCalibration) && archive.Number(p.widthCalibration) &&
         archive.Number(p.value8) && archive.Number(p.value9) && archive.Number(p.value10);
}

struct Loading {
  model::RecordReader& reader;
  bool String(std::string& value) { return reader.ReadString(value); }
  template <typename T>
  bool Number(T& value) {
    return reader.Read(value);
  }
};

struct Storing {
  model::RecordWriter& writer;
  bool String(const std::string& value) {
    writer.WriteString(value);
    return true;
  }
  template <typename T>
  bool Number(T value) {
    writer.Write(value);
    return true;
  }
};

}  // namespace

std::string CPlotter::FolderPath() {
  return UserPath("/Plotter");
}

std::string CPlotter::FilePath(std::string_view definitionName) {
  const std::string folder = FolderPath();
  if (folder.empty()) return {};  // no user folder: nowhere to read or write
  return folder + "/" + std::string(definitionName) + ".drv";
}

namespace {

std::string ReadablePath(std::string_view definitionName) {
  std::string own = CPlotter::FilePath(definitionName);
  std::error_code error;
  if (std::filesystem::exists(own, error)) return own;
  return DataPath("/Plotter/" + std::string(definitionName) + ".drv");
}

}  // namespace

std::vector<std::uint8_t> CPlotter::Serialize() const {
  model::RecordWriter writer;
  Storing storing{writer};
  VisitFields(storing, *this);
  return writer.Bytes();
}

std::optional<CPlotter> CPlotter::Deserialize(std::span<const std::uint8_t> bytes) {
  model::RecordReader reader(bytes);
  Loading loading{reader};
  CPlotter plotter;
  if (!VisitFields(loading, plotter)) return std::nullopt;
  // No cutter has zero units per inch, and a calibration that is not a number makes every
  // coordinate meaningless: such a file was damaged, not written by the adjust dialog.
  if (plotter.resolution == 0 || !std::isfinite(plotter.lengthCalibration) ||
      !std::isfinite(plotter.widthCalibration)) {
    return std::nullopt;
  }
  return plotter;
}

bool CPlotter::Load(std::string_view definitionName, Notifier& notifier) {
  if (definitionName.empty()) return false;
  const std::string path = ReadablePath(definitionName);
  // A string length is believed only as far as the bytes actually read back it, and a
  // definition is never near this size, so a huge file costs no more than this.
  const auto bytes = model::ReadRecordFile(path, MaxDefinitionSize);
  if (!bytes) return false;
  auto loaded = Deserialize(*bytes);
  if (!loaded) {
    notifier.Warning("The plotter definition " + std::string(definitionName) +
                     " is damaged; the cut uses the built-in plotter settings.");
    return false;
  }
  *this = std::move(*loaded);
  return true;
}

bool CPlotter::Save(Notifier& notifier) const {
  if (name.empty()) return false;
  if (!model::SaveRecordFile(FilePath(name), Serialize())) {
    notifier.Error("The configuration file of plotter " + name + " cannot be modified.");
    return false;
  }
  return true;
}

}  // namespace kerf::output

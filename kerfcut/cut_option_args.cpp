// Reading the sign-making options of plot and preview; see cut_option_args.h.
#include "kerfcut/cut_option_args.h"

#include <filesystem>
#include <optional>

#include "kerfcut/job_output.h"

namespace kerf::cli {

namespace {

// A millimetre value as cm; nullopt when it is not a number.
std::optional<float> Centimetres(const std::string& text) {
  const std::optional<double> mm = ParseNumber(text);
  if (!mm) return std::nullopt;
  return static_cast<float>(*mm) * 0.1f;
}

}  // namespace

OptionParse ParseCutOption(Args args, std::size_t& i, output::CutOptions& options) {
  const std::string& arg = args[i];
  if (arg == "--weed-lines") {
    options.weedLines = true;
    return OptionParse::Taken;
  }
  if (arg == "--mirror") {
    options.mirror = true;
    return OptionParse::Taken;
  }
  float* length = nullptr;
  if (arg == "--weed-box") length = &options.weedMargin;
  if (arg == "--overcut") length = &options.overcut;
  if (arg == "--panel-width") length = &options.panels.width;
  if (arg == "--panel-overlap") length = &options.panels.overlap;
  if (arg != "--order" && length == nullptr) return OptionParse::NotMine;
  if (i + 1 == args.size()) return OptionParse::Bad;
  const std::string& value = args[++i];
  if (arg == "--order") {
    if (value != "inside-out") return OptionParse::Bad;
    options.order = output::CutOrder::InsideOut;
    return OptionParse::Taken;
  }
  const std::optional<float> cm = Centimetres(value);
  if (!cm) return OptionParse::Bad;
  *length = *cm;
  if (arg == "--weed-box") options.weedBox = true;
  return OptionParse::Taken;
}

bool CheckCutOptionRanges(const output::CutOptions& options, Notifier& notifier) {
  std::string message = output::CheckCutOptions(options);
  if (message.empty() && options.panels.overlap > 0.0f && options.panels.width <= 0.0f) {
    message = "--panel-overlap needs --panel-width";
  }
  if (message.empty()) return true;
  notifier.Error(message);
  return false;
}

std::string PanelJobPath(const std::string& jobPath, int index, int count) {
  if (count <= 1) return jobPath;
  std::filesystem::path path(jobPath);
  const std::string extension = path.extension().string();
  path.replace_extension();
  return path.string() + "-panel" + std::to_string(index + 1) + extension;
}

}  // namespace kerf::cli

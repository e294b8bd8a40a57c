// Reading the sign-making options of plot and preview; see cut_option_args.h.
#include "kerfcut/cut_option_args.h"

#include <optional>

#include "kerfcut/job_output.h"
#include "output/setting_ranges.h"

namespace kerf::cli {

namespace {

// A millimetre value as cm; nullopt when it is not a number.
std::optional<float> Centimetres(const std::string& text) {
  const std::optional<double> mm = ParseNumber(text);
  if (!mm) return std::nullopt;
  return output::CmFromMm(*mm);
}

}  // namespace

// Sorts the argument by setting at most one pointer: length for values converted from mm to cm,
// amount for values stored unconverted. The two flags return before that, and --order is handled
// by name. After an option with a value, i rests on the value, so the caller's loop still has to
// step past it.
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
  float* amount = nullptr;  // taken as given: cm/s and grams
  if (arg == "--speed") amount = &options.speed;
  if (arg == "--force") amount = &options.force;
  // This comes before the check for a missing value, so that an argument belonging to the caller
  // is NotMine, and not Bad, even when it stands last.
  if (arg != "--order" && length == nullptr && amount == nullptr) return OptionParse::NotMine;
  if (i + 1 == args.size()) return OptionParse::Bad;
  const std::string& value = args[++i];
  if (arg == "--order") {
    if (value != "inside-out") return OptionParse::Bad;
    options.order = output::CutOrder::InsideOut;
    return OptionParse::Taken;
  }
  if (amount != nullptr) {
    const std::optional<double> number = ParseNumber(value);
    if (!number) return OptionParse::Bad;
    *amount = static_cast<float>(*number);
    return OptionParse::Taken;
  }
  const std::optional<float> cm = Centimetres(value);
  if (!cm) return OptionParse::Bad;
  *length = *cm;
  // Set only once the margin has been read, so a value that is not a number leaves the box as it
  // was.
  if (arg == "--weed-box") options.weedBox = true;
  return OptionParse::Taken;
}

bool CheckCutOptionRanges(const output::CutOptions& options, Notifier& notifier) {
  std::string message = output::CheckCutOptions(options);
  // Checked only when the single values passed, so at most one message is reported. An overlap of
  // 0.5 cm with a width of 0 is refused; an overlap of 0 needs no width.
  if (message.empty() && options.panels.overlap > 0.0f && options.panels.width <= 0.0f) {
    message = "--panel-overlap needs --panel-width";
  }
  if (message.empty()) return true;
  notifier.Error(message);
  return false;
}

}  // namespace kerf::cli

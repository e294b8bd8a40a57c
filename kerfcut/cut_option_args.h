// The sign-making options that plot and preview share: --weed-box MM, --weed-lines,
// --overcut MM, --mirror, --panel-width MM, --panel-overlap MM, --order inside-out,
// --speed CM_PER_S and --force GRAMS, read into the job's options (lengths typed in mm,
// kept in cm).
#pragma once

#include <string>

#include "kerfcut/verbs.h"
#include "model/notifier.h"
#include "output/cut_options.h"

namespace kerf::cli {

enum class OptionParse { NotMine, Taken, Bad };

// Reads the option at args[i] (and its value, advancing i) when it is one of ours.
OptionParse ParseCutOption(Args args, std::size_t& i, output::CutOptions& options);

// False, with the message reported, when a value lies outside its range.
bool CheckCutOptionRanges(const output::CutOptions& options, Notifier& notifier);

}  // namespace kerf::cli

// The verbs of kerfcut, each in a file of its own. A verb gets the arguments after
// its name and the user's settings, read once by main, and returns the process exit
// status.
#pragma once

#include <span>
#include <string>

namespace kerf::settings {
class SettingsStore;
}

namespace kerf::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;  // the file could not be read or written
inline constexpr int ExitUsage = 2;

using Args = std::span<const std::string>;
using Settings = settings::SettingsStore;

// Add each verb here and to the table in main.cpp.
int RunPrinters(Args args, const Settings& store);      // kerfcut/printers.cpp
int RunSend(Args args, const Settings& store);          // kerfcut/send.cpp
int RunInfo(Args args, const Settings& store);          // kerfcut/info.cpp
int RunConvert(Args args, const Settings& store);       // kerfcut/convert.cpp
int RunPlot(Args args, const Settings& store);          // kerfcut/plot.cpp
int RunPreview(Args args, const Settings& store);       // kerfcut/preview.cpp
int RunExport(Args args, const Settings& store);        // kerfcut/export.cpp
int RunWeld(Args args, const Settings& store);          // kerfcut/weld.cpp
int RunContour(Args args, const Settings& store);       // kerfcut/contour.cpp
int RunCheckWeeding(Args args, const Settings& store);  // kerfcut/check_weeding.cpp
int RunTrace(Args args, const Settings& store);         // kerfcut/trace.cpp, with a picture decoder
int RunFormats(Args args, const Settings& store);       // kerfcut/formats.cpp
}  // namespace kerf::cli

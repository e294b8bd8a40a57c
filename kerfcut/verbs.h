// The verbs of kerfcut, each in a file of its own. A verb gets the arguments after
// its name and returns the process exit status.
#pragma once

#include <span>
#include <string>

namespace kerf::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;  // the file could not be read or written
inline constexpr int ExitUsage = 2;

using Args = std::span<const std::string>;

// Add each verb here and to the table in main.cpp.
int RunPrinters(Args args);      // kerfcut/printers.cpp
int RunSend(Args args);          // kerfcut/send.cpp
int RunInfo(Args args);          // kerfcut/info.cpp
int RunConvert(Args args);       // kerfcut/convert.cpp
int RunPlot(Args args);          // kerfcut/plot.cpp
int RunPreview(Args args);       // kerfcut/preview.cpp
int RunExport(Args args);        // kerfcut/export.cpp
int RunWeld(Args args);          // kerfcut/weld.cpp
int RunContour(Args args);       // kerfcut/contour.cpp
int RunCheckWeeding(Args args);  // kerfcut/check_weeding.cpp
int RunTrace(Args args);         // kerfcut/trace.cpp, where a picture decoder is built
int RunFormats(Args args);       // kerfcut/formats.cpp
}  // namespace kerf::cli

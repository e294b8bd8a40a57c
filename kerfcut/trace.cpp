// `kerfcut trace IMAGE OUT.vlw`: traces a picture into closed cut paths and saves them as
// a document, placed at the picture's true size with its top-left corner on the plot
// origin, cut with the stored line setting.
#include <iostream>
#include <optional>
#include <string>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/edit_batch.h"
#include "kerfcut/job_output.h"
#include "kerfcut/open_document.h"
#include "kerfcut/process_end.h"
#include "kerfcut/stderr_notifier.h"
#include "kerfcut/verbs.h"
#include "model/file_io.h"
#include "platform/qt_image_decoder.h"
#include "settings/settings_store.h"
#include "trace/traced_elements.h"
#include "trace/tracer.h"

namespace kerf::cli {
namespace {

// Does the work in a fixed order: arguments are checked first, then the picture is read, traced,
// turned into elements and saved, so misuse ends with ExitUsage before the picture is opened.
// ParseArgs fills a TraceArgs, ReadPicture delivers the grey levels, and RunTrace joins the two,
// settling the resolution and giving the tracer a box on the plot. DoSave comes last, so a picture
// that cannot be read or traced leaves an existing output file as it was.
constexpr char Usage[] =
    "usage: kerfcut trace IMAGE OUT.vlw [--threshold N|auto] [--invert] [--turd-size N]\n"
    "                     [--alphamax F] [--dpi N]\n";
// Scanners and printers work at it; a picture that does not say is taken at it.
constexpr double UnstatedDpi = 300;

struct TraceArgs {
  std::string image;
  std::string out;
  trace::TraceOptions options;
  // Empty unless --dpi is given, which lets RunTrace tell a chosen resolution from one it must
  // take from the picture.
  std::optional<double> dpi;
};

// A whole number within [low, high], or nullopt.
std::optional<int> WholeNumber(const std::string& text, int low, int high) {
  // Parsed as a double so that a fraction is noticed and refused instead of being cut: "12.5"
  // becomes 12, which differs from 12.5.
  const std::optional<double> value = ParseNumber(text);
  if (!value || *value != static_cast<int>(*value) || *value < low || *value > high)
    return std::nullopt;
  return static_cast<int>(*value);
}

// Reads the arguments; a message and nullopt on misuse.
std::optional<TraceArgs> ParseArgs(Args args) {
  TraceArgs parsed;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--invert") {
      parsed.options.invert = true;
      continue;
    }
    if (!arg.starts_with("--")) {
      files.push_back(arg);
      continue;
    }
    // --invert and the file names are dealt with above, so whatever gets here takes the next
    // argument as its value, even one that starts with "--". An unknown option in last place is
    // therefore reported as needing a value.
    if (i + 1 == args.size()) {
      std::cerr << "kerfcut trace: " << arg << " needs a value\n";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    bool good = true;
    if (arg == "--threshold") {
      if (value != "auto") {
        parsed.options.threshold = WholeNumber(value, 0, 255);
        good = parsed.options.threshold.has_value();
      }
    } else if (arg == "--turd-size") {
      const std::optional<int> size = WholeNumber(value, 0, 1000000);
      good = size.has_value();
      if (good) parsed.options.turdSize = *size;
    } else if (arg == "--alphamax") {
      const std::optional<double> alpha = ParseNumber(value);
      good = alpha && *alpha >= 0 && *alpha <= trace::MaxAlpha;
      if (good) parsed.options.alphaMax = *alpha;
    } else if (arg == "--dpi") {
      parsed.dpi = ParseNumber(value);
      good = parsed.dpi && *parsed.dpi >= 1 && *parsed.dpi <= 100000;
    } else {
      std::cerr << "kerfcut trace: unknown option " << arg << '\n';
      return std::nullopt;
    }
    if (!good) {
      std::cerr << "kerfcut trace: bad value for " << arg << ": " << value
                << " (threshold 0 to 255 or auto, turd size a count of pixels, alphamax 0 to "
                   "1.3334, dpi 1 to 100000)\n";
      return std::nullopt;
    }
  }
  // Prints nothing itself: the caller follows every nullopt with the usage text.
  if (files.size() != 2) return std::nullopt;
  parsed.image = files[0];
  parsed.out = files[1];
  return parsed;
}

// The picture's grey levels; nullopt after one message when it cannot be read or decoded.
std::optional<model::GreyPicture> ReadPicture(const std::string& path, Notifier& notifier) {
  std::string why;
  std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path, &why);
  if (!bytes) {
    notifier.Error("Can not Open Image File " + path + ": " + why);
    return std::nullopt;
  }
  std::optional<model::GreyPicture> picture = platform::QtImageDecoder().DecodeGrey(*bytes, &why);
  if (!picture) notifier.Error(path + " is no picture this program reads: " + why);
  return picture;
}

}  // namespace

int RunTrace(Args args, const Settings& store) {
  const std::optional<TraceArgs> parsed = ParseArgs(args);
  if (!parsed) {
    std::cerr << Usage;
    return ExitUsage;
  }
  if (document::PathExtension(parsed->out) != ".VLW") {
    std::cerr << "kerfcut trace: the output must be a .vlw file: " << parsed->out << '\n';
    return ExitUsage;
  }
  StderrNotifier notifier;
  std::optional<model::GreyPicture> picture = ReadPicture(parsed->image, notifier);
  if (!picture) return ExitFailed;
  double dpiX = picture->dpiX, dpiY = picture->dpiY;
  // --dpi wins over the file and sets both axes: a picture 400 pixels wide is 2 inches at its own
  // 200 dpi but 4 inches with --dpi 100. Without the option, a file that lacks either axis loses
  // the other too, and both become 300.
  if (parsed->dpi) {
    dpiX = dpiY = *parsed->dpi;
  } else if (!(dpiX > 0 && dpiY > 0)) {
    dpiX = dpiY = UnstatedDpi;
    notifier.Warning(parsed->image + " states no resolution: traced at 300 dpi (--dpi sets one)");
  }

  document::CCutDoc doc(notifier, CliDocumentServices());
  doc.OnNewDocument();
  // The box is measured from the document's origin, so the new document has to exist before
  // tracing starts.
  const model::FRect box = trace::NaturalBox(*picture, dpiX, dpiY, doc.Origin());
  trace::TraceResult result = trace::Trace(*picture, parsed->options, box);
  // Frees the grey levels before the elements are built; nothing below may read the picture.
  picture.reset();
  if (result.status == trace::TraceStatus::TooLarge) {
    notifier.Error(parsed->image + " is too large to trace");
    return ExitFailed;
  }
  if (result.status != trace::TraceStatus::Done) {
    notifier.Error("out of memory while tracing " + parsed->image);
    return ExitFailed;
  }

  // Line type, width and colour are passed on, but not the stored layer, so that setting cannot
  // move the paths off the vector layer.
  const document::CAttribute& attribute = store.Attribute().value;
  // Counted now because the outlines are moved away below. Zero is no failure: an empty document
  // is saved and "0 closed paths" printed.
  const std::size_t count = result.outlines.size();
  document::EditBatch batch = doc.Edit();
  for (auto& element : trace::TracedElements(
           std::move(result.outlines), {attribute.lineType, attribute.width, attribute.color}))
    batch.Add(std::move(element));
  batch.Push("Trace");
  if (!doc.DoSave(parsed->out)) return EndProcess(ExitFailed);
  std::cout << count << " closed paths, threshold " << result.threshold << '\n';
  return EndProcess(ExitOk);
}

}  // namespace kerf::cli

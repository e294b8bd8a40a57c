// The scanner over SANE; see sane_scanner.h.
#include "platform/sane_scanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "platform/scan_bitmap.h"

namespace kerf::platform {

namespace {

// An open device, closed when it goes out of scope.
class DeviceHandle {
 public:
  explicit DeviceHandle(SANE_Handle handle) : handle_(handle) {}
  ~DeviceHandle() { sane_close(handle_); }
  // A copy would close the same handle a second time, so a handle has one owner.
  DeviceHandle(const DeviceHandle&) = delete;
  DeviceHandle& operator=(const DeviceHandle&) = delete;
  SANE_Handle Get() const { return handle_; }

 private:
  SANE_Handle handle_;
};

std::optional<SANE_Handle> OpenDevice(const std::string& name, SANE_Status* status = nullptr) {
  SANE_Handle handle = nullptr;
  const SANE_Status opened = sane_open(name.c_str(), &handle);
  // The status is handed out on success as well as on failure; Acquire turns it into the text of
  // its message.
  if (status) *status = opened;
  if (opened != SANE_STATUS_GOOD) return std::nullopt;
  return handle;
}

// The option's number and descriptor; 0 when the device has no option of that name.
SANE_Int FindOption(SANE_Handle handle, const char* name, const SANE_Option_Descriptor** found) {
  const SANE_Option_Descriptor* option = nullptr;
  // SANE keeps the number of options in option 0, so the search begins at 1 and 0 is free to mean
  // not found. A null descriptor marks the end of the list.
  for (SANE_Int i = 1; (option = sane_get_option_descriptor(handle, i)) != nullptr; ++i) {
    // Some descriptors carry no name, hence the null check. An inactive option counts as absent,
    // because SANE refuses to read or set it.
    if (option->name && std::strcmp(option->name, name) == 0 &&
        SANE_OPTION_IS_ACTIVE(option->cap)) {
      *found = option;
      return i;
    }
  }
  return 0;
}

std::string StringOption(SANE_Handle handle, const char* name) {
  const SANE_Option_Descriptor* option = nullptr;
  const SANE_Int number = FindOption(handle, name, &option);
  if (!number || option->type != SANE_TYPE_STRING || option->size <= 0) return {};
  // The extra zero byte keeps the text terminated even when the device fills all of the option's
  // size.
  std::vector<char> value(static_cast<std::size_t>(option->size) + 1, '\0');
  if (sane_control_option(handle, number, SANE_ACTION_GET_VALUE, value.data(), nullptr) !=
      SANE_STATUS_GOOD) {
    return {};
  }
  return value.data();
}

bool SetStringOption(SANE_Handle handle, const char* name, const std::string& text) {
  const SANE_Option_Descriptor* option = nullptr;
  const SANE_Int number = FindOption(handle, name, &option);
  if (!number || option->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(option->cap)) {
    return false;
  }
  // The buffer covers the option's full size, which the device may access, and at least the text
  // with its terminator. "Flatbed" for an option of 32 bytes gives 7 characters and 25 zeros.
  std::vector<char> value(
      std::max<std::size_t>(static_cast<std::size_t>(option->size), text.size() + 1), '\0');
  std::memcpy(value.data(), text.c_str(), text.size());
  return sane_control_option(handle, number, SANE_ACTION_SET_VALUE, value.data(), nullptr) ==
         SANE_STATUS_GOOD;
}

// Dots per inch; the option is a whole number on some devices and a fixed-point one on
// others. 0 when the device does not say.
double Resolution(SANE_Handle handle) {
  // Devices that set the two axes apart may offer only the horizontal resolution, which then
  // stands for both.
  for (const char* name : {SANE_NAME_SCAN_RESOLUTION, SANE_NAME_SCAN_X_RESOLUTION}) {
    const SANE_Option_Descriptor* option = nullptr;
    const SANE_Int number = FindOption(handle, name, &option);
    if (!number || option->size < static_cast<SANE_Int>(sizeof(SANE_Word))) continue;
    // SANE writes the whole option, which may be an array, so the buffer holds all its words
    // although only the first is used.
    std::vector<SANE_Word> value(static_cast<std::size_t>(option->size) / sizeof(SANE_Word) + 1);
    if (sane_control_option(handle, number, SANE_ACTION_GET_VALUE, value.data(), nullptr) !=
        SANE_STATUS_GOOD) {
      continue;
    }
    // Fixed-point words carry 16 fraction bits: 19660800 / 65536 is 300 dpi.
    if (option->type == SANE_TYPE_FIXED) return SANE_UNFIX(value[0]);
    if (option->type == SANE_TYPE_INT) return value[0];
  }
  return 0;
}

// A format outside these five gives nullopt, which ReadFrames reports as an unsupported picture.
std::optional<FrameLayout> LayoutOf(SANE_Frame format) {
  switch (format) {
    case SANE_FRAME_GRAY:
      return FrameLayout::Gray;
    case SANE_FRAME_RGB:
      return FrameLayout::Rgb;
    case SANE_FRAME_RED:
      return FrameLayout::Red;
    case SANE_FRAME_GREEN:
      return FrameLayout::Green;
    case SANE_FRAME_BLUE:
      return FrameLayout::Blue;
    default:
      return std::nullopt;
  }
}

// One picture's reading: its frames, or the status that ended it early.
struct PictureRead {
  SANE_Status status = SANE_STATUS_GOOD;
  bool cancelled = false;
  std::vector<ScanFrame> frames;
};

constexpr std::size_t ReadChunk = 64 * 1024;

// Reads one frame after sane_start. Progress counts the frames of a picture that comes
// in one frame per colour as thirds.
PictureRead ReadFrames(SANE_Handle handle, int index, const ScanProgress& progress) {
  PictureRead read;
  std::vector<std::uint8_t> chunk(ReadChunk);
  // Each pass reads one frame. A grey or interleaved picture normally ends after the first pass,
  // one sent colour by colour after the third; last_frame decides.
  for (int frameIndex = 0;; ++frameIndex) {
    // Each frame needs its own sane_start. An empty feeder shows up here as SANE_STATUS_NO_DOCS,
    // which Acquire tells apart from a real failure.
    read.status = sane_start(handle);
    if (read.status != SANE_STATUS_GOOD) return read;
    SANE_Parameters parameters{};
    // Asked after sane_start because SANE's figures are only an estimate before it.
    read.status = sane_get_parameters(handle, &parameters);
    if (read.status != SANE_STATUS_GOOD) return read;
    const std::optional<FrameLayout> layout = LayoutOf(parameters.format);
    if (!layout) {
      read.status = SANE_STATUS_UNSUPPORTED;
      return read;
    }
    ScanFrame frame;
    frame.layout = *layout;
    frame.depth = parameters.depth;
    frame.pixelsPerLine = parameters.pixels_per_line;
    frame.bytesPerLine = parameters.bytes_per_line;
    // SANE gives -1 lines when the height is not known in advance; expected is then 0 and the
    // reported progress stays at 0.
    const double expected =
        parameters.lines > 0 ? 1.0 * parameters.lines * parameters.bytes_per_line : 0;
    const double frames = *layout == FrameLayout::Gray || *layout == FrameLayout::Rgb ? 1 : 3;
    for (;;) {
      if (progress) {
        // Capped at 1 in case more data comes than was announced. Halfway through the second of
        // three colour frames the fraction is (1 + 0.5) / 3 = 0.5.
        const double part = expected > 0 ? std::min(1.0, frame.data.size() / expected) : 0;
        if (!progress(index, expected > 0 ? (frameIndex + part) / frames : 0)) {
          read.cancelled = true;
          return read;
        }
      }
      SANE_Int length = 0;
      // A read may return fewer bytes than asked for and may stop in the middle of a line, so
      // length alone says how much of the chunk is new.
      read.status = sane_read(handle, chunk.data(), static_cast<SANE_Int>(chunk.size()), &length);
      if (read.status == SANE_STATUS_EOF) break;
      if (read.status != SANE_STATUS_GOOD) return read;
      frame.data.insert(frame.data.end(), chunk.begin(), chunk.begin() + length);
    }
    // End of file is how a frame normally finishes. Left in place, it would make Acquire treat a
    // complete picture as a failed one.
    read.status = SANE_STATUS_GOOD;
    read.frames.push_back(std::move(frame));
    if (parameters.last_frame) return read;
  }
}

std::string Lowered(std::string text) {
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII text, so
  // the characters pass through unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::string ScannerDevice::Label() const {
  // Without vendor and model the bare name is the label. A missing vendor leaves no leading space:
  // model "M1" of "test:0" gives "M1 (test:0)".
  std::string label = vendor;
  if (!model.empty()) label += (label.empty() ? "" : " ") + model;
  return label.empty() ? name : label + " (" + name + ")";
}

bool IsFeederSource(const std::string& source) {
  // Matches anywhere in the text and in either case, so "Automatic Document Feeder" and "ADF
  // Front" both count. An empty value does not, and Acquire then takes a single picture.
  const std::string lowered = Lowered(source);
  return lowered.find("adf") != std::string::npos || lowered.find("feeder") != std::string::npos ||
         lowered.find("duplex") != std::string::npos;
}

CScannerSource::~CScannerSource() {
  Release();
}

bool CScannerSource::Init() {
  // A repeated call does not start SANE again, so the single sane_exit in Release balances it.
  if (initialised_) return true;
  SANE_Int version = 0;
  initialised_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
  return initialised_;
}

void CScannerSource::Release() {
  if (!initialised_) return;
  // No handle is still open here: the methods that open a device close it before they return.
  sane_exit();
  initialised_ = false;
}

std::vector<ScannerDevice> CScannerSource::ListDevices() const {
  std::vector<ScannerDevice> devices;
  if (!initialised_) return devices;
  const SANE_Device** list = nullptr;
  // SANE_FALSE asks for network devices too. The list belongs to SANE and may change at the next
  // query, so its texts are copied.
  if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) return devices;
  for (int i = 0; list[i]; ++i) {
    // Building a std::string from a null pointer is undefined, so a null field becomes empty text.
    const auto text = [](const char* s) { return std::string(s ? s : ""); };
    devices.push_back(
        {text(list[i]->name), text(list[i]->vendor), text(list[i]->model), text(list[i]->type)});
  }
  return devices;
}

std::vector<std::string> CScannerSource::SourcesOf(const std::string& device,
                                                   std::string* current) const {
  std::vector<std::string> sources;
  if (!initialised_) return sources;
  const std::optional<SANE_Handle> opened = OpenDevice(device);
  // On this path `current` keeps whatever the caller had in it.
  if (!opened) return sources;
  const DeviceHandle handle(*opened);
  const SANE_Option_Descriptor* option = nullptr;
  if (FindOption(handle.Get(), SANE_NAME_SCAN_SOURCE, &option) &&
      option->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
    // The list ends with a null pointer. Its strings belong to the open device, so they are copied
    // before the handle closes.
    for (int i = 0; option->constraint.string_list[i]; ++i) {
      sources.emplace_back(option->constraint.string_list[i]);
    }
  }
  if (current) *current = StringOption(handle.Get(), SANE_NAME_SCAN_SOURCE);
  return sources;
}

ScanResult CScannerSource::Acquire(int count, const ScanProgress& progress) const {
  // The outcome starts as Failed, so the early returns below need only set a message.
  ScanResult result;
  if (!initialised_ || choice_.device.empty()) {
    result.message = "No scanner has been chosen.";
    return result;
  }
  SANE_Status status = SANE_STATUS_GOOD;
  const std::optional<SANE_Handle> opened = OpenDevice(choice_.device, &status);
  if (!opened) {
    result.message =
        "The scanner " + choice_.device + " cannot be opened: " + sane_strstatus(status);
    return result;
  }
  const DeviceHandle handle(*opened);
  // A source the device no longer offers leaves its own default in force.
  if (!choice_.source.empty()) SetStringOption(handle.Get(), SANE_NAME_SCAN_SOURCE, choice_.source);
  // The source is read back rather than taken from the choice, since the device may have kept its
  // own.
  const bool feeder = IsFeederSource(StringOption(handle.Get(), SANE_NAME_SCAN_SOURCE));
  // Read after the source is set, because setting one option can change others.
  const double dpi = Resolution(handle.Get());

  // A negative count sets no limit; a count of 0 scans nothing and still ends as Done.
  for (int index = 0; count < 0 || index < count; ++index) {
    // Cancel pressed between two sheets stops before the next one is started.
    PictureRead read;
    if (progress && !progress(index, 0))
      read.cancelled = true;
    else
      read = ReadFrames(handle.Get(), index, progress);
    if (read.cancelled) {
      sane_cancel(handle.Get());
      result.outcome = ScanOutcome::Cancelled;
      result.pictures.clear();
      return result;
    }
    // An empty feeder ends a batch that has begun; at the first sheet there is nothing.
    if (read.status == SANE_STATUS_NO_DOCS && index > 0) break;
    // Stays empty both when reading failed and when the frames make no picture; the status then
    // picks the message.
    std::optional<std::vector<std::uint8_t>> bytes;
    if (read.status == SANE_STATUS_GOOD) bytes = BitmapFromFrames(read.frames, dpi);
    if (!bytes) {
      sane_cancel(handle.Get());
      // A failure on a later sheet also drops the sheets already scanned, as only a finished batch
      // carries pictures.
      result.pictures.clear();
      result.message = "Scanning failed: " + std::string(read.status == SANE_STATUS_GOOD
                                                             ? "the scanner sent no picture"
                                                             : sane_strstatus(read.status));
      return result;
    }
    ScannedPicture picture;
    // There is a first frame here, because BitmapFromFrames returns nothing for an empty list.
    picture.width = read.frames.front().pixelsPerLine;
    picture.height = read.frames.front().Lines();
    picture.dpi = dpi;
    picture.bytes = std::move(*bytes);
    result.pictures.push_back(std::move(picture));
    // A flatbed would deliver the same page again, without end when there is no limit.
    if (!feeder) break;
  }
  sane_cancel(handle.Get());  // ends the batch; the device is ready for the next one
  result.outcome = ScanOutcome::Done;
  return result;
}

}  // namespace kerf::platform

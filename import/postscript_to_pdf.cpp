// Ghostscript as a converter; see postscript_to_pdf.h. The input is written to a file of
// our own naming, so that nothing a user named a file ("-dNOSAFER.eps", "%pipe%...") can
// reach Ghostscript's argument parser, and GS_OPTIONS is kept out of its environment.
#include "import/postscript_to_pdf.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

// Hands PostScript bytes to a child process through a temporary folder and reads the PDF it leaves
// there back into memory. PostScriptToPdf runs the steps in order: folder, input copy, argument
// and environment arrays, spawn, bounded wait, then checks on exit status and output size. A step
// that fails returns at once with a fault and a detail text, so a Conversion carries PDF bytes
// only when its fault is None. The folder object is declared first and therefore destroyed last,
// after everything that uses its paths.
extern char** environ;

namespace kerf::import::pdf {
namespace {

namespace fs = std::filesystem;
// Bounds what is read into memory. A PDF of exactly 1,073,741,824 bytes still passes, because the
// test is "greater than".
constexpr std::uintmax_t MaxOutputBytes = std::uintmax_t{1} << 30;

// A folder only this process uses, removed with everything in it.
class PrivateFolder {
 public:
  // A relative or empty TMPDIR falls back to /tmp. mkdtemp replaces the six X's in place and
  // creates the folder for this user alone. If it fails, path_ stays empty, which is what Made()
  // tests.
  PrivateFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = (base != nullptr && base[0] == '/') ? base : "/tmp";
    pattern += "/kerfstudio-eps-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~PrivateFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

bool WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  // O_EXCL makes the call fail when the name already exists, even as a symbolic link, instead of
  // writing through it.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t done = 0;
  // write may take fewer bytes than asked: of 10 bytes it may accept 6, and the next round then
  // offers the remaining 4. An interrupted call is simply repeated.
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  // close stands first so that the descriptor is released even after a short write; its own result
  // counts too, since a write error may surface only there.
  return close(fd) == 0 && done == bytes.size();
}

// The environment minus GS_OPTIONS, whose switches Ghostscript would add to ours.
std::vector<char*> ChildEnvironment() {
  // The entries are borrowed pointers into environ, not copies, so the array is good only while
  // the environment stays unchanged.
  std::vector<char*> env;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    // The compared 11 characters include the equals sign, so a variable whose name merely begins
    // with GS_OPTIONS is kept.
    if (std::strncmp(*entry, "GS_OPTIONS=", 11) != 0) env.push_back(*entry);
  }
  env.push_back(nullptr);
  return env;
}

// Ghostscript reports PostScript errors on its output; the first line naming one.
std::string FirstErrorLine(const std::string& path) {
  // Without a line containing "Error" the first non-blank line serves instead. A log that cannot
  // be opened gives an empty string.
  std::ifstream in(path);
  std::string line, first;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) continue;
    if (first.empty()) first = line;
    if (line.find("Error") != std::string::npos) return line.substr(0, 200);
  }
  return first.substr(0, 200);
}

// Owns the spawn actions and attributes, which must stay alive until posix_spawnp has returned.
class SpawnSetup {
 public:
  explicit SpawnSetup(const std::string& log) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions_, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the opening of descriptor 1: the duplicate shares its file offset, so output and
    // error text do not overwrite each other in the log.
    posix_spawn_file_actions_adddup2(&actions_, 1, 2);
    posix_spawnattr_init(&attributes_);
    // The editor's signal mask and handlers are no business of the child's.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    // Without these flags posix_spawn ignores the mask and the default set stored above.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* Actions() const { return &actions_; }
  const posix_spawnattr_t* Attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// Waits for the child within the time allowed; kills it past that. The exit status, or
// nothing on a timeout.
std::optional<int> WaitFor(pid_t child, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return status;
    if (done < 0 && errno != EINTR) return std::nullopt;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      // Reaps the killed child, so no zombie remains and it no longer runs when the folder is
      // deleted.
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return std::nullopt;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

Conversion Fault(ConversionFault fault, std::string detail) {
  Conversion result;
  result.fault = fault;
  result.detail = std::move(detail);
  return result;
}

}  // namespace

Conversion PostScriptToPdf(std::span<const std::uint8_t> postscript, const GhostscriptRun& run) {
  PrivateFolder folder;
  if (!folder.Made()) return Fault(ConversionFault::SystemError, "no temporary folder");
  const std::string input = folder.File("input.ps");
  const std::string output = folder.File("output.pdf");
  const std::string log = folder.File("gs.log");
  if (!WriteNewFile(input, postscript))
    return Fault(ConversionFault::SystemError, "the temporary copy could not be written");

  // Pages are kept as drawn (pdfwrite would turn them by their text's direction).
  const std::string outputSwitch = "-sOutputFile=" + output;
  std::vector<std::string> arguments = {run.program,  "-q",
                                        "-dSAFER",    "-dBATCH",
                                        "-dNOPAUSE",  "-sDEVICE=pdfwrite",
                                        "-dEPSCrop",  "-dAutoRotatePages=/None",
                                        outputSwitch, "-f",
                                        input};
  std::vector<char*> argv;
  // argv points into the strings of `arguments`, which must not be changed or resized before the
  // spawn.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> env = ChildEnvironment();

  const SpawnSetup setup(log);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, run.program.c_str(), setup.Actions(), setup.Attributes(),
                                   argv.data(), env.data());
  // posix_spawnp returns the error number itself; errno is not consulted.
  if (spawned == ENOENT || spawned == EACCES || spawned == ENOTDIR)
    return Fault(ConversionFault::NotInstalled, std::strerror(spawned));
  if (spawned != 0) return Fault(ConversionFault::SystemError, std::strerror(spawned));

  const std::optional<int> status = WaitFor(child, run.timeout);
  if (!status) return Fault(ConversionFault::TimedOut, {});
  if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
    std::string detail = FirstErrorLine(log);
    if (detail.empty() && WIFSIGNALED(*status))
      detail = "stopped by signal " + std::to_string(WTERMSIG(*status));
    return Fault(ConversionFault::Failed, detail);
  }
  std::error_code error;
  const std::uintmax_t size = fs::file_size(output, error);
  // A zero exit status alone is not enough: a missing or empty output file also counts as a failed
  // conversion.
  if (error || size == 0) return Fault(ConversionFault::Failed, FirstErrorLine(log));
  if (size > MaxOutputBytes) return Fault(ConversionFault::Failed, "the PDF is larger than 1 GB");
  Conversion result;
  std::ifstream in(output, std::ios::binary);
  result.pdf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A read that breaks off early shows only as a size mismatch.
  if (result.pdf.size() != size)
    return Fault(ConversionFault::SystemError, "the converted file could not be read");
  return result;
}

}  // namespace kerf::import::pdf

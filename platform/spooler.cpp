// Spooler output over CUPS: cutters are the queues whose make-and-model carries the product
// word, and a job is one raw document sent with Create-Job and Send-Document. Every name goes
// into IPP attributes or a percent-encoded URI; nothing is passed through a shell.
#include "platform/spooler.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

namespace kerf::platform {
namespace {

constexpr char NoPrinterText[] = "no printter selected";
constexpr char NoFileText[] = "print file not exist";
constexpr char CannotOpenText[] = "File can not be opened!";
constexpr char EmptyFileText[] = "file is empty";

constexpr std::size_t ChunkSize = 64 * 1024;

struct IppDeleter {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppPtr = std::unique_ptr<ipp_t, IppDeleter>;

struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
using HttpPtr = std::unique_ptr<http_t, HttpCloser>;

class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string PrinterUri(const std::string& printerName) {
  std::array<char, HTTP_MAX_URI> uri{};
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri.data(), static_cast<int>(uri.size()), "ipp", nullptr,
                   "localhost", ippPort(), "/printers/%s", printerName.c_str());
  return uri.data();
}

IppPtr NewPrinterRequest(ipp_op_t operation, const std::string& printerUri) {
  IppPtr request(ippNewRequest(operation));
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               printerUri.c_str());
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return request;
}

// Sends the request and keeps only its success; the failure text stays in cupsLastError.
bool Succeeds(IppPtr request) {
  IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request.release(), "/"));
  return response && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// The spooler's counterpart of opening a printer: the queue must exist.
bool PrinterExists(const std::string& printerUri) {
  IppPtr request = NewPrinterRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, printerUri);
  static const char* const attributes[] = {"printer-name"};
  ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1,
                nullptr, attributes);
  return Succeeds(std::move(request));
}

// The job gets a connection of its own so that a document broken off half-way can be dropped
// by closing it, rather than finished and printed in part.
HttpPtr ConnectForJob() {
  return HttpPtr(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              30000, nullptr));
}

int CreateJob(http_t* http, const std::string& printerUri, const std::string& documentName) {
  IppPtr request = NewPrinterRequest(IPP_OP_CREATE_JOB, printerUri);
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
               documentName.c_str());
  IppPtr response(cupsDoRequest(http, request.release(), "/"));
  if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return 0;
  ipp_attribute_t* id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
  return id ? ippGetInteger(id, 0) : 0;
}

// A job whose document never arrived would stay pending for ever; the failure being reported
// is the one that matters, so the cancellation's own outcome is not.
void CancelJob(const std::string& printerName, int jobId) {
  cupsCancelJob2(CUPS_HTTP_DEFAULT, printerName.c_str(), jobId, 0);
}

ssize_t ReadChunk(int fd, char* buffer, std::size_t size) {
  ssize_t count;
  do {
    count = ::read(fd, buffer, size);
  } while (count < 0 && errno == EINTR);
  return count;
}

// Streams the first chunk (already read) and the rest of the file into the open document.
// False on a spooler or read failure, with the reason already shown.
bool StreamDocument(http_t* http, int fd, std::vector<char>& buffer, ssize_t firstCount,
                    Notifier& notifier) {
  for (ssize_t count = firstCount; count != 0;
       count = ReadChunk(fd, buffer.data(), buffer.size())) {
    if (count < 0) {
      notifier.Error(CannotOpenText);
      return false;
    }
    if (cupsWriteRequestData(http, buffer.data(), static_cast<std::size_t>(count)) !=
        HTTP_STATUS_CONTINUE) {
      ShowLastError(notifier);
      return false;
    }
  }
  return true;
}

}  // namespace

void ShowLastError(Notifier& notifier) {
  const char* text = cupsLastErrorString();
  notifier.Error(text && *text ? text : ippErrorString(cupsLastError()));
}

bool ListCutters(std::vector<std::string>& names, std::vector<std::string>& drivers,
                 std::vector<std::string>& ports, Notifier& notifier) {
  names.clear();
  IppPtr request(ippNewRequest(IPP_OP_CUPS_GET_PRINTERS));
  static const char* const attributes[] = {"printer-name", "printer-make-and-model", "device-uri"};
  ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3,
                nullptr, attributes);
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request.release(), "/"));
  // A scheduler without queues answers "not found"; that is an empty list, not a failure.
  if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) return true;
  if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    ShowLastError(notifier);
    return false;
  }

  std::string name, driver, port;
  auto flush = [&] {
    if (!name.empty() && driver.find(CutterDriverWord) != std::string::npos) {
      names.push_back(name);
      drivers.push_back(driver);
      ports.push_back(port);
    }
    name.clear();
    driver.clear();
    port.clear();
  };
  for (ipp_attribute_t* attr = ippFirstAttribute(response.get()); attr;
       attr = ippNextAttribute(response.get())) {
    const char* attrName = ippGetName(attr);
    if (ippGetGroupTag(attr) != IPP_TAG_PRINTER || !attrName) {
      flush();  // a separator or another group ends the current printer
      continue;
    }
    const char* value = ippGetString(attr, 0, nullptr);
    const std::string text = value ? value : "";
    if (std::string_view(attrName) == "printer-name") name = text;
    if (std::string_view(attrName) == "printer-make-and-model") driver = text;
    if (std::string_view(attrName) == "device-uri") port = text;
  }
  flush();
  return true;
}

bool SendFileToPrinter(const std::string& printerName, const std::string& filePath,
                       const std::string& documentName, Notifier& notifier) {
  return SendFileAsJob(printerName, filePath, documentName, notifier) != 0;
}

int SendFileAsJob(const std::string& printerName, const std::string& filePath,
                  const std::string& documentName, Notifier& notifier) {
  if (printerName.empty()) {
    notifier.Error(NoPrinterText);
    return 0;
  }
  struct stat status {};
  if (::stat(filePath.c_str(), &status) != 0) {
    notifier.Error(NoFileText);
    return 0;
  }
  const std::string printerUri = PrinterUri(printerName);
  if (!PrinterExists(printerUri)) {
    ShowLastError(notifier);
    return 0;
  }
  // Only a regular file has an end: a pipe or device could block or stream for ever.
  FileHandle file(::open(filePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    notifier.Error(CannotOpenText);
    return 0;
  }
  std::vector<char> buffer(ChunkSize);
  const ssize_t firstCount = ReadChunk(file.get(), buffer.data(), buffer.size());
  if (firstCount < 0) {
    notifier.Error(CannotOpenText);
    return 0;
  }
  if (firstCount == 0) {
    notifier.Error(EmptyFileText);
    return 0;
  }

  HttpPtr http = ConnectForJob();
  if (!http) {
    notifier.Error(std::strerror(errno));
    return 0;
  }
  const int jobId = CreateJob(http.get(), printerUri, documentName);
  if (jobId == 0) {
    ShowLastError(notifier);
    return 0;
  }
  if (cupsStartDocument(http.get(), printerName.c_str(), jobId, documentName.c_str(),
                        CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
    ShowLastError(notifier);
    CancelJob(printerName, jobId);
    return 0;
  }
  if (!StreamDocument(http.get(), file.get(), buffer, firstCount, notifier)) {
    http.reset();
    CancelJob(printerName, jobId);
    return 0;
  }
  if (cupsFinishDocument(http.get(), printerName.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    ShowLastError(notifier);
    CancelJob(printerName, jobId);
    return 0;
  }
  return jobId;
}

namespace {

JobState StateOf(int ippState) {
  switch (ippState) {
    case IPP_JSTATE_HELD:
      return JobState::Held;
    case IPP_JSTATE_PROCESSING:
      return JobState::Processing;
    case IPP_JSTATE_STOPPED:
      return JobState::Stopped;
    case IPP_JSTATE_CANCELED:
      return JobState::Cancelled;
    case IPP_JSTATE_ABORTED:
      return JobState::Aborted;
    case IPP_JSTATE_COMPLETED:
      return JobState::Completed;
    default:
      return JobState::Pending;
  }
}

// The attribute's values joined by ", ", leaving out the spooler's "none".
std::string Texts(ipp_t* response, const char* name) {
  std::string text;
  ipp_attribute_t* attr = ippFindAttribute(response, name, IPP_TAG_ZERO);
  for (int i = 0; attr && i < ippGetCount(attr); ++i) {
    const char* value = ippGetString(attr, i, nullptr);
    if (!value || !*value || std::string_view(value) == "none") continue;
    if (!text.empty()) text += ", ";
    text += value;
  }
  return text;
}

IppPtr Ask(IppPtr request) {
  IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request.release(), "/"));
  if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return nullptr;
  return response;
}

}  // namespace

std::optional<JobStatus> QueryJob(const std::string& printerName, int jobId, Notifier& notifier) {
  const std::string printerUri = PrinterUri(printerName);
  IppPtr request = NewPrinterRequest(IPP_OP_GET_JOB_ATTRIBUTES, printerUri);
  ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
  IppPtr job = Ask(std::move(request));
  if (!job) {
    ShowLastError(notifier);
    return std::nullopt;
  }
  ipp_attribute_t* state = ippFindAttribute(job.get(), "job-state", IPP_TAG_ENUM);
  JobStatus status;
  status.state = StateOf(state ? ippGetInteger(state, 0) : IPP_JSTATE_PENDING);
  status.reason = Texts(job.get(), "job-printer-state-message");
  if (status.reason.empty()) status.reason = Texts(job.get(), "job-state-message");
  if (status.reason.empty() && status.Finished() && status.state != JobState::Completed) {
    status.reason = Texts(job.get(), "job-state-reasons");
  }
  if (status.state == JobState::Pending || status.state == JobState::Held) {
    // A job waiting on a stopped queue waits for ever: say so, with the queue's reason.
    IppPtr printer = Ask(NewPrinterRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, printerUri));
    ipp_attribute_t* printerState =
        printer ? ippFindAttribute(printer.get(), "printer-state", IPP_TAG_ENUM) : nullptr;
    if (printerState && ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED) {
      status.state = JobState::Stopped;
      status.reason = Texts(printer.get(), "printer-state-message");
      if (status.reason.empty()) status.reason = Texts(printer.get(), "printer-state-reasons");
    }
  }
  return status;
}

bool CancelPrintJob(const std::string& printerName, int jobId, Notifier& notifier) {
  if (cupsCancelJob2(CUPS_HTTP_DEFAULT, printerName.c_str(), jobId, 0) != IPP_STATUS_OK) {
    ShowLastError(notifier);
    return false;
  }
  return true;
}

}  // namespace kerf::platform

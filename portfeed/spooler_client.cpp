// CUPS requests behind portfeed: CUPS-Get-Printers for the device list, the default
// destination, and Create-Job plus one Send-Document for a send. Names only travel inside
// IPP attributes and percent-encoded URIs.
#include "portfeed/spooler_client.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <string_view>

namespace kerf::portfeed {
namespace {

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

bool Ok() {
  return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

IppPtr NewRequest(ipp_op_t operation) {
  IppPtr request(ippNewRequest(operation));
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return request;
}

int CreateJob(http_t* http, const std::string& device) {
  std::array<char, HTTP_MAX_URI> uri{};
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri.data(), static_cast<int>(uri.size()), "ipp", nullptr,
                   "localhost", ippPort(), "/printers/%s", device.c_str());
  IppPtr request = NewRequest(IPP_OP_CREATE_JOB);
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.data());
  ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
               JobDocumentName);
  IppPtr response(cupsDoRequest(http, request.release(), "/"));
  if (!response || !Ok()) return 0;
  ipp_attribute_t* id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
  return id ? ippGetInteger(id, 0) : 0;
}

// Writes the rest of the file into the open document; the count of bytes handed over, or -1
// when the spooler or the file failed.
long long StreamFile(http_t* http, int fd) {
  std::array<char, 64 * 1024> buffer;
  long long total = 0;
  for (;;) {
    const ssize_t count = ::read(fd, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return -1;
    if (count == 0) return total;
    if (cupsWriteRequestData(http, buffer.data(), static_cast<std::size_t>(count)) !=
        HTTP_STATUS_CONTINUE) {
      return -1;
    }
    total += count;
  }
}

}  // namespace

std::vector<QueueInfo> FetchQueues() {
  IppPtr request = NewRequest(IPP_OP_CUPS_GET_PRINTERS);
  static const char* const attributes[] = {"printer-name", "device-uri", "printer-state",
                                           "printer-is-accepting-jobs", "printer-type"};
  ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 5,
                nullptr, attributes);
  IppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request.release(), "/"));
  std::vector<QueueInfo> queues;
  if (!response || !Ok()) return queues;

  QueueInfo queue;
  auto flush = [&] {
    if (!queue.name.empty()) queues.push_back(queue);
    queue = {};
  };
  for (ipp_attribute_t* attr = ippFirstAttribute(response.get()); attr;
       attr = ippNextAttribute(response.get())) {
    const char* name = ippGetName(attr);
    if (ippGetGroupTag(attr) != IPP_TAG_PRINTER || !name) {
      flush();
      continue;
    }
    const std::string_view key = name;
    const char* text = ippGetString(attr, 0, nullptr);
    if (key == "printer-name") queue.name = text ? text : "";
    if (key == "device-uri") queue.deviceUri = text ? text : "";
    if (key == "printer-state") queue.stopped = ippGetInteger(attr, 0) == IPP_PSTATE_STOPPED;
    if (key == "printer-is-accepting-jobs") queue.accepting = ippGetBoolean(attr, 0) != 0;
    if (key == "printer-type") {
      queue.remote =
          (ippGetInteger(attr, 0) & (CUPS_PRINTER_REMOTE | CUPS_PRINTER_DISCOVERED)) != 0;
    }
  }
  flush();
  return queues;
}

std::string DefaultPrinter() {
  // The destinations list, unlike the server's default alone, takes in the user's own choice
  // ("lpoptions -d", kept in ~/.cups/lpoptions) and LPDEST/PRINTER.
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  const cups_dest_t* chosen = cupsGetDest(nullptr, nullptr, count, dests);
  std::string name = chosen && chosen->name ? chosen->name : "";
  cupsFreeDests(count, dests);
  return name;
}

bool SendFile(const std::string& device, const std::string& path) {
  // Only a regular file has an end: a pipe or a device could block or stream for ever.
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat status {};
  if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return false;
  }
  // A connection of its own, so that a document broken off half-way is dropped by closing it.
  HttpPtr http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000,
                            nullptr));
  if (!http) return false;
  const int jobId = CreateJob(http.get(), device);
  if (jobId == 0) return false;

  bool accepted = cupsStartDocument(http.get(), device.c_str(), jobId, JobDocumentName,
                                    CUPS_FORMAT_RAW, 1) == HTTP_STATUS_CONTINUE;
  long long written = -1;
  if (accepted) written = StreamFile(http.get(), file.get());
  if (written < 0) {
    http.reset();
    accepted = false;
  } else {
    accepted = cupsFinishDocument(http.get(), device.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
  }
  // A job whose document was refused would otherwise wait in the queue for ever.
  if (!accepted) cupsCancelJob2(CUPS_HTTP_DEFAULT, device.c_str(), jobId, 0);
  return accepted && written == static_cast<long long>(status.st_size);
}

}  // namespace kerf::portfeed

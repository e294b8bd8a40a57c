// Helpers for tests that print to the private cupsd of the test fixture: where the fake
// devices write, and what the spooler recorded about a job.
#pragma once

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace kerf::testing {

inline std::string CupsRoot() {
  const char* root = std::getenv("CUPSROOT");
  return root ? root : "";
}

// Where a queue's device writes: file: queues name their file, fake backends use the queue.
inline std::string DeviceOutput(const std::string& name) {
  return CupsRoot() + "/out/" + name;
}

inline std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct JobRecord {
  int id = 0;
  std::string name;
  ipp_jstate_t state = IPP_JSTATE_PENDING;
  int documents = 0;
  std::string format;
};

// Every job of the queue, completed ones included, oldest first.
inline std::vector<JobRecord> QueueJobs(const std::string& queue) {
  std::vector<JobRecord> jobs;
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", queue.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  static const char* const attributes[] = {"job-id", "job-name", "job-state", "number-of-documents",
                                           "document-format-supplied"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 5, nullptr,
                attributes);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  JobRecord job;
  auto flush = [&] {
    if (job.id) jobs.push_back(job);
    job = {};
  };
  for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
    if (!ippGetName(a)) {
      flush();
      continue;
    }
    const std::string name = ippGetName(a);
    if (name == "job-id") job.id = ippGetInteger(a, 0);
    if (name == "job-name") job.name = ippGetString(a, 0, nullptr);
    if (name == "job-state") job.state = static_cast<ipp_jstate_t>(ippGetInteger(a, 0));
    if (name == "number-of-documents") job.documents = ippGetInteger(a, 0);
    if (name == "document-format-supplied") job.format = ippGetString(a, 0, nullptr);
  }
  flush();
  ippDelete(response);
  std::sort(jobs.begin(), jobs.end(), [](auto& a, auto& b) { return a.id < b.id; });
  return jobs;
}

// Waits until the queue's newest job has ended; returns it (id 0 when there is none).
inline JobRecord WaitForLastJob(const std::string& queue) {
  using namespace std::chrono_literals;
  JobRecord last;
  for (int tries = 0; tries < 200; ++tries) {
    const std::vector<JobRecord> jobs = QueueJobs(queue);
    if (!jobs.empty()) last = jobs.back();
    if (last.id && last.state >= IPP_JSTATE_CANCELED) break;
    std::this_thread::sleep_for(50ms);
  }
  return last;
}

}  // namespace kerf::testing

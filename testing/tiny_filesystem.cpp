// A tmpfs of a few kilobytes for fault tests; see tiny_filesystem.h.
#include "testing/tiny_filesystem.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "testing/test_files.h"

namespace kerf::testing {

namespace {

// Mounts a tmpfs of limited size on a scratch folder, lets a test fill and empty it, and detaches
// it at the end. An empty whyNot_ stands for a successful mount: both early failures set it, and
// the destructor unmounts only when it is empty. Tests therefore check WhyNot() before Fill,
// Unfill or SetReadOnly. Options(64) gives "size=64k,mode=0755".
std::string Options(int kilobytes) {
  return "size=" + std::to_string(kilobytes) + "k,mode=0755";
}

}  // namespace

TinyFilesystem::TinyFilesystem(const std::string& name, int kilobytes) {
  root_ = ScratchFolder(name);
  if (::geteuid() != 0) {
    whyNot_ = "mounting a small file system needs root";
    return;
  }
  const std::string options = Options(kilobytes);
  if (::mount("tmpfs", root_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    whyNot_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    root_.clear();
  }
}

TinyFilesystem::~TinyFilesystem() {
  // MNT_DETACH takes the mount out of the tree even while a file in it is still open.
  if (whyNot_.empty()) ::umount2(root_.c_str(), MNT_DETACH);
}

void TinyFilesystem::Fill() const {
  const std::string filler = (root_ / "filler").string();
  // O_APPEND lets a second Fill go on at the filler's end instead of overwriting blocks it already
  // holds.
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  const std::vector<char> block(1024, 0);
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // Whatever a partial block left: single bytes until the disk says no.
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

void TinyFilesystem::Unfill() const {
  std::filesystem::remove(root_ / "filler");
}

bool TinyFilesystem::SetReadOnly(bool readOnly) const {
  const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
  return ::mount("tmpfs", root_.c_str(), "tmpfs", flags, nullptr) == 0;
}

}  // namespace kerf::testing

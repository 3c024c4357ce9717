// flock() on the save file: a lock of its own kind, apart from SQLite's fcntl() locks, and
// dropped by the kernel with the last descriptor of the process that took it.
#include "engine/store/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

SaveLock::~SaveLock() {
  // Closing one descriptor of the file would drop SQLite's fcntl() locks of this process too,
  // so this runs only once the store is closed (the lock outlives it).
  if (fd_ >= 0) ::close(fd_);
}

SaveLock::Result SaveLock::take(const std::filesystem::path& save, std::string& why) {
  if (fd_ >= 0) {
    // Still the file at that path? A damaged save set aside leaves the lock on the old one.
    struct stat held {
    }, now{};
    if (::fstat(fd_, &held) == 0 && ::stat(save.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino)
      return Result::Held;
    ::close(fd_);
    fd_ = -1;
  }
  const int fd = ::open(save.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return Result::NoLock;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "not a regular file";
    return Result::NoLock;
  }
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Result::Taken;
    why = std::strerror(err);
    return Result::NoLock;
  }
  fd_ = fd;
  return Result::Held;
}

}  // namespace engine

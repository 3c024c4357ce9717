// Non-blocking opens, bounded reads and whole-or-nothing writes of regular files.
#include "engine/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int err) {
  return std::strerror(err);
}

// Closes on every path out; a failing close of a written file is an error of its own.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int release() {
    int f = fd;
    fd = -1;
    return f;
  }
};

}  // namespace

const char* kindOfFile(unsigned mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string notARegularFile(const fs::path& path, bool mayBeMissing) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT) {
      struct stat link {};
      // A link whose target is gone would make the file somewhere else.
      if (::lstat(path.c_str(), &link) == 0) return "a link to nothing";
      return mayBeMissing ? std::string() : "missing";
    }
    return errnoText(err);
  }
  return S_ISREG(st.st_mode) ? std::string() : kindOfFile(st.st_mode);
}

std::optional<std::string> readRegularFile(const fs::path& path, size_t maxBytes,
                                           std::string& why) {
  // Non-blocking, so that a pipe put there after any check still cannot hold the open up.
  Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (f.fd < 0) {
    why = errnoText(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) {
    why = errnoText(errno);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    why = std::string(kindOfFile(st.st_mode)) + ", not a file";
    return std::nullopt;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    why = "longer than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  // One byte past the cap tells a file that grew since from one that is just long enough.
  std::string text(maxBytes + 1, '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(f.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = errnoText(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > maxBytes) {
    why = "longer than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  text.resize(got);
  return text;
}

bool writeFileWhole(const fs::path& path, std::span<const std::uint8_t> bytes, std::string& why) {
  if (std::string kind = notARegularFile(path, true); !kind.empty()) {
    why = "'" + path.string() + "' is " + kind + ", not a file";
    return false;
  }
  // A name of its own per write, so two writers (a share and a screenshot) never share one.
  static std::atomic<unsigned> serial{0};
  fs::path part = path;
  part += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  Fd f{::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644)};
  if (f.fd < 0) {
    why = "cannot write " + part.string() + ": " + errnoText(errno);
    return false;
  }
  auto failed = [&](const std::string& what, int err) {
    why = what + " " + part.string() + ": " + errnoText(err);
    if (f.fd >= 0) ::close(f.release());
    ::unlink(part.c_str());
    return false;
  };
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed("cannot write", errno);
    if (n == 0) return failed("cannot write", EIO);
    done += static_cast<size_t>(n);
  }
  // Data before the name: a crash after the rename never leaves an empty or partial picture.
  if (::fdatasync(f.fd) != 0 && errno != EINVAL) return failed("cannot flush", errno);
  if (::close(f.release()) != 0) return failed("cannot close", errno);
  if (::rename(part.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(part.c_str());
    why = "cannot replace " + path.string() + ": " + errnoText(err);
    return false;
  }
  return true;
}

}  // namespace engine

// Save path checks and the set-aside of damaged saves.
#include "engine/store/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/platform/regular_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

fs::path withSuffix(const fs::path& p, const char* suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

// Never replaces an existing file: the kernel refuses if `to` appears in the meantime.
bool moveNoReplace(const fs::path& from, const fs::path& to, int& err) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  err = errno;
  if (err != EINVAL && err != ENOSYS) return false;
  // Some filesystems lack the flag; a check just before the rename is the best left.
  if (present(to)) {
    err = EEXIST;
    return false;
  }
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  err = errno;
  return false;
}

// Effective ids, as the open itself will use.
bool canAccess(const fs::path& p, int mode, int& err) {
  if (faccessat(AT_FDCWD, p.c_str(), mode, AT_EACCESS) == 0) return true;
  err = errno;
  return false;
}

}  // namespace

SaveFileCheck checkSaveFile(const fs::path& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) {
    const int err = errno;
    // A missing parent is made, or fails to be made, when the store is created.
    if (err == ENOENT || err == ENOTDIR) return {SaveFileState::Missing, {}};
    return {SaveFileState::Unreadable, std::strerror(err)};
  }
  if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0) {
    const int err = errno;
    if (err == EACCES) return {SaveFileState::Unreadable, std::strerror(err)};
    return {SaveFileState::NotAFile, err == ELOOP ? "a loop of links" : "a link to nothing"};
  }
  if (!S_ISREG(st.st_mode)) return {SaveFileState::NotAFile, kindOfFile(st.st_mode)};

  int err = 0;
  if (!canAccess(path, R_OK, err)) return {SaveFileState::Unreadable, std::strerror(err)};
  if (!canAccess(path, W_OK, err))
    return {SaveFileState::ReadOnly, std::string("the file is read-only: ") + std::strerror(err)};
  // The journal is made beside the real file, so that folder must take new files.
  std::error_code ec;
  const fs::path real = fs::canonical(path, ec);
  const fs::path folder = ec ? path.parent_path() : real.parent_path();
  if (!canAccess(folder.empty() ? fs::path(".") : folder, W_OK | X_OK, err))
    return {SaveFileState::ReadOnly,
            std::string("its folder takes no new files: ") + std::strerror(err)};
  return {SaveFileState::Writable, {}};
}

std::optional<fs::path> setFileAside(const fs::path& path, std::string& error) {
  const std::string base = path.string() + ".damaged-" + timestamp();
  for (int counter = 1; counter < 1000; ++counter) {
    fs::path aside = counter == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(counter));
    if (present(aside) || present(withSuffix(aside, "-wal")) || present(withSuffix(aside, "-shm")))
      continue;
    int err = 0;
    if (!moveNoReplace(path, aside, err)) {
      if (err == EEXIST) continue;
      error = std::strerror(err);
      return std::nullopt;
    }
    for (const char* companion : {"-wal", "-shm"}) {
      const fs::path from = withSuffix(path, companion);
      if (!present(from)) continue;
      if (!moveNoReplace(from, withSuffix(aside, companion), err)) {
        error = std::string("moved the file to '") + aside.string() + "' but not its " + companion +
                ": " + std::strerror(err);
        return std::nullopt;
      }
    }
    return aside;
  }
  error = "no free name to move it to";
  return std::nullopt;
}

}  // namespace engine

// One copy of the game per save: an advisory lock on the save file, held for the whole run and
// let go by the system when the process ends, however it ends (a copy that died frees it).
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class SaveLock {
 public:
  enum class Result {
    Held,    // this process holds the save
    Taken,   // another process holds it: leave the save alone
    NoLock,  // nothing to lock (no regular file there) or the system cannot lock it
  };

  SaveLock() = default;
  /// Lets go of the lock. Keep it alive until the store on the file is closed.
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  /// Tries to hold the regular file at `save` without waiting. On NoLock, `why` says why.
  /// The lock is separate from SQLite's own: it never blocks or breaks the store's writes.
  Result take(const std::filesystem::path& save, std::string& why);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine

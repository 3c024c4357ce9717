// A disk that fails on cue: a SQLite file layer over the default one that counts every write,
// sync and truncate of the save and, at the N-th, fails it or kills the process. Installed as
// the default layer while it lives, so the store under test uses it without knowing.
#pragma once

#include <sqlite3.h>

#include <cstdint>

namespace testing_disk {

enum class Fault {
  None,  // only count
  Fail,  // the N-th write returns an I/O error
  Kill,  // the process is killed (SIGKILL) at the N-th write, before it reaches the file
};

class FaultyDisk {
 public:
  /// Faults at write `at` (1-based); 0 never.
  FaultyDisk(Fault fault, int64_t at);
  ~FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  /// Writes, syncs and truncates seen so far.
  int64_t writes() const;
  /// True once the fault has struck.
  bool struck() const;

 private:
  sqlite3_vfs vfs_{};
};

}  // namespace testing_disk

// The counting, failing and killing file layer.
#include "tests/core/faulty_disk.h"

#include <csignal>
#include <cstring>

namespace testing_disk {

namespace {

// Puts a counting layer between SQLite and its default file layer. While a FaultyDisk lives,
// SQLite opens files through xOpen, which pairs each wrapper file with a real one and installs
// kMethods. Writes, truncates and syncs pass through strike, which may fail the call or kill the
// process; the other calls go straight to the real file. The counters sit in one global state that
// each new FaultyDisk resets, so only one may be in use at a time.
struct State {
  sqlite3_vfs* real = nullptr;
  Fault fault = Fault::None;
  int64_t at = 0;
  int64_t writes = 0;
  bool struck = false;
};
State state;

struct File {
  sqlite3_file base;
  sqlite3_file* real;  // allocated right after this struct
};

// The cast works because base is the first member of File, so SQLite's file pointer is also the
// address of the wrapper.
sqlite3_file* real(sqlite3_file* f) {
  return reinterpret_cast<File*>(f)->real;
}

// True when this write is the one that fails.
bool strike() {
  // Counting comes before the comparison, so the first write is number 1 and a target of 0 never
  // matches. The match is exact, so the fault strikes once: with a target of 3, writes 1 and 2
  // pass, 3 fails and 4 passes again.
  ++state.writes;
  if (state.fault == Fault::None || state.writes != state.at) return false;
  state.struck = true;
  if (state.fault == Fault::Kill) std::raise(SIGKILL);
  return true;
}

int xClose(sqlite3_file* f) {
  const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
  return rc;
}
int xRead(sqlite3_file* f, void* out, int n, sqlite3_int64 off) {
  return real(f)->pMethods->xRead(real(f), out, n, off);
}
int xWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 off) {
  // The check precedes the real call, so a struck write leaves the file untouched.
  if (strike()) return SQLITE_IOERR_WRITE;
  return real(f)->pMethods->xWrite(real(f), in, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (strike()) return SQLITE_IOERR_TRUNCATE;
  return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
  if (strike()) return SQLITE_IOERR_FSYNC;
  return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
  return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
  return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
  return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// SQLite changes shared memory directly through the pointer returned here, so those changes are
// not counted.
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
  real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
  return real(f)->pMethods->xFetch(real(f), off, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
  return real(f)->pMethods->xUnfetch(real(f), off, p);
}

// Entries are matched by position and must keep the order of sqlite3_io_methods. Version 3 tells
// SQLite that the shared memory and fetch calls are present.
const sqlite3_io_methods kMethods = {3,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     xFetch,
                                     xUnfetch};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  // SQLite allocates szOsFile bytes for each file, and the constructor makes that enough for both.
  // With 8-byte pointers File takes 16 bytes, so the real file starts at byte 16.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  // Cleared so that pMethods reads as null below if the real open never sets it.
  std::memset(file->real, 0, static_cast<size_t>(state.real->szOsFile));
  const int rc = state.real->xOpen(state.real, name, file->real, flags, outFlags);
  // SQLite calls xClose only when pMethods is set, even on a failed open.
  file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
  return rc;
}

}  // namespace

FaultyDisk::FaultyDisk(Fault fault, int64_t at) {
  state = State{};
  // The default must be looked up before this layer is registered, or it would find itself and
  // forward calls in a circle.
  state.real = sqlite3_vfs_find(nullptr);
  state.fault = fault;
  state.at = at;
  // Copying the whole layer keeps its other functions, such as deleting a file, working as before
  // and uncounted. Only xOpen, the name and the file size are replaced.
  vfs_ = *state.real;
  vfs_.zName = "faulty-disk";
  vfs_.szOsFile = static_cast<int>(sizeof(File)) + state.real->szOsFile;
  vfs_.xOpen = xOpen;
  sqlite3_vfs_register(&vfs_, 1);
}

FaultyDisk::~FaultyDisk() {
  sqlite3_vfs_unregister(&vfs_);
  // Registering the real layer again makes it the default for certain, as SQLite does not promise
  // which layer takes over after an unregister. Databases opened through this layer must be closed
  // by now, because they keep a pointer to vfs_.
  sqlite3_vfs_register(state.real, 1);
}

int64_t FaultyDisk::writes() const {
  return state.writes;
}

bool FaultyDisk::struck() const {
  return state.struck;
}

}  // namespace testing_disk

// The settings store on SQLite: one `store` table, a connection and its statements per store.
#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iterator>
#include <system_error>

#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Written exactly so: people read saves with the sqlite3 shell, and its .schema shows this.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
    "(kind IN ('int','float','text')), value)";
// Another game instance may hold the write lock for a moment; wait for it rather than fail.
constexpr int kBusyTimeoutMs = 2000;

const char* kindName(StoreKind kind) {
  switch (kind) {
    case StoreKind::Int:
      return "int";
    case StoreKind::Float:
      return "float";
    case StoreKind::Text:
      return "text";
  }
  return "text";
}

std::optional<StoreKind> parseKind(const unsigned char* text) {
  if (!text) return std::nullopt;
  const char* s = reinterpret_cast<const char*>(text);
  if (std::strcmp(s, "int") == 0) return StoreKind::Int;
  if (std::strcmp(s, "float") == 0) return StoreKind::Float;
  if (std::strcmp(s, "text") == 0) return StoreKind::Text;
  return std::nullopt;
}

// A default-constructed string_view has a null data pointer, which SQLite would bind as NULL.
const char* nonNull(std::string_view s) {
  return s.data() ? s.data() : "";
}

// Resets a kept statement when the call using it ends, so it never holds a read lock.
class Reset {
 public:
  explicit Reset(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Reset(const Reset&) = delete;
  Reset& operator=(const Reset&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

// Runs a fixed statement and returns the first column of its first row ("" if none).
bool queryText(sqlite3* db, const char* sql, std::string& out, int& code) {
  sqlite3_stmt* stmt = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (code != SQLITE_OK) return false;
  code = sqlite3_step(stmt);
  out.clear();
  if (code == SQLITE_ROW) {
    if (const unsigned char* t = sqlite3_column_text(stmt, 0))
      out = reinterpret_cast<const char*>(t);
    code = SQLITE_OK;
  } else if (code == SQLITE_DONE) {
    code = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return code == SQLITE_OK;
}

bool sameNoCase(const unsigned char* a, const char* b) {
  return a && sqlite3_stricmp(reinterpret_cast<const char*>(a), b) == 0;
}

enum class Verdict { Good, Damaged, Unavailable };

struct Check {
  Verdict verdict = Verdict::Good;
  std::string reason;
};

Check sqliteFailure(sqlite3* db, int code) {
  Check c;
  c.reason = sqlite3_errstr(code);
  if (db && sqlite3_errmsg(db)) c.reason = sqlite3_errmsg(db);
  switch (code & 0xff) {
    // Transient or environmental: the file itself may be fine, so it must not be moved.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
      c.verdict = Verdict::Unavailable;
      break;
    default:
      c.verdict = Verdict::Damaged;
      break;
  }
  return c;
}

// Looks only (no writes), so a foreign file is left byte for byte as it was found.
Check inspect(sqlite3* db) {
  std::string result;
  int code = SQLITE_OK;
  if (!queryText(db, "PRAGMA quick_check(1)", result, code)) return sqliteFailure(db, code);
  if (result != "ok") return {Verdict::Damaged, "integrity check failed: " + result};

  if (!queryText(db, "SELECT type FROM sqlite_master WHERE name = 'store'", result, code))
    return sqliteFailure(db, code);
  if (result.empty()) {
    std::string others;
    if (!queryText(db,
                   "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                   "'sqlite\\_%' ESCAPE '\\'",
                   others, code))
      return sqliteFailure(db, code);
    // An empty database is simply a new store; tables of some other program are not ours.
    if (!others.empty())
      return {Verdict::Damaged, "a database of another kind (has table '" + others + "')"};
    return {};
  }
  if (result != "table") return {Verdict::Damaged, "'store' is a " + result + ", not a table"};

  struct Column {
    const char* name;
    const char* type;
    int notNull;
    int pk;
  };
  static constexpr Column kColumns[] = {
      {"key", "TEXT", 1, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 0, 0}};
  sqlite3_stmt* stmt = nullptr;
  code = sqlite3_prepare_v2(db, "PRAGMA table_info(store)", -1, &stmt, nullptr);
  if (code != SQLITE_OK) return sqliteFailure(db, code);
  size_t n = 0;
  bool shapeOk = true;
  while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (n >= std::size(kColumns)) {
      shapeOk = false;
      ++n;
      continue;
    }
    const Column& want = kColumns[n++];
    if (!sameNoCase(sqlite3_column_text(stmt, 1), want.name) ||
        !sameNoCase(sqlite3_column_text(stmt, 2), want.type) ||
        sqlite3_column_int(stmt, 3) != want.notNull || sqlite3_column_int(stmt, 5) != want.pk)
      shapeOk = false;
  }
  sqlite3_finalize(stmt);
  if (code != SQLITE_DONE) return sqliteFailure(db, code);
  if (!shapeOk || n != std::size(kColumns))
    return {Verdict::Damaged, "its 'store' table has a different shape"};
  return {};
}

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

// Moves the file and its -wal/-shm companions aside; a stale journal must not meet a fresh store.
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

sqlite3* openConnection(const std::string& name, int& code) {
  sqlite3* db = nullptr;
  code = sqlite3_open_v2(name.c_str(), &db,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (db) sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return db;
}

}  // namespace

struct SettingsStore::Impl {
  sqlite3* db = nullptr;
  std::string name;  // for messages: the file, or ":memory:"
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  sqlite3_stmt* list = nullptr;

  ~Impl() {
    for (sqlite3_stmt* s : {get, put, del, delAll, list}) sqlite3_finalize(s);
    // The last connection checkpoints on close, leaving a single file behind.
    if (db) sqlite3_close(db);
  }

  void fail(std::string_view what) const {
    logError("STORE", std::string(what) + " in '" + name + "': " + sqlite3_errmsg(db));
  }

  bool prepare(const char* sql, sqlite3_stmt** stmt) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK)
      return true;
    fail("cannot prepare a statement");
    return false;
  }

  bool bindKey(sqlite3_stmt* stmt, std::string_view key) {
    if (key.size() > INT_MAX) {
      logError("STORE", "key too long for '" + name + "'");
      return false;
    }
    return sqlite3_bind_text(stmt, 1, nonNull(key), static_cast<int>(key.size()), SQLITE_STATIC) ==
           SQLITE_OK;
  }

  // Steps the lookup of `key`; on a hit the statement stays on the row for the caller to read.
  std::optional<StoreKind> seek(std::string_view key) {
    if (!bindKey(get, key)) return std::nullopt;
    int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) return parseKind(sqlite3_column_text(get, 0));
    if (rc != SQLITE_DONE) fail("cannot read '" + std::string(key) + "'");
    return std::nullopt;
  }

  bool finish(sqlite3_stmt* stmt, std::string_view what) {
    Reset reset(stmt);
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    fail(what);
    return false;
  }

  template <class BindValue>
  bool write(std::string_view key, StoreKind kind, BindValue bindValue) {
    Reset reset(put);
    if (!bindKey(put, key) ||
        sqlite3_bind_text(put, 2, kindName(kind), -1, SQLITE_STATIC) != SQLITE_OK ||
        bindValue(put) != SQLITE_OK) {
      fail("cannot bind '" + std::string(key) + "'");
      return false;
    }
    if (sqlite3_step(put) == SQLITE_DONE) return true;
    fail("cannot write '" + std::string(key) + "'");
    return false;
  }

  // Pragmas, table and statements for a connection already known to hold a valid (or no) store.
  bool setUp(bool inMemory) {
    std::string mode;
    int code = SQLITE_OK;
    if (!queryText(db, "PRAGMA journal_mode=WAL", mode, code)) {
      fail("cannot set the journal mode");
      return false;
    }
    const char* sync = "PRAGMA synchronous=NORMAL";
    if (!inMemory && mode != "wal") {
      // Without WAL, NORMAL may lose the file on power loss; FULL keeps commits durable.
      logError("STORE", "'" + name + "' cannot use WAL (journal mode is " + mode + ")");
      sync = "PRAGMA synchronous=FULL";
    }
    if (sqlite3_exec(db, sync, nullptr, nullptr, nullptr) != SQLITE_OK) {
      fail("cannot set synchronous");
      return false;
    }
    if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
      fail("cannot create the table");
      return false;
    }
    return prepare("SELECT kind, value FROM store WHERE key = ?1", &get) &&
           prepare("INSERT OR REPLACE INTO store(key, kind, value) VALUES (?1, ?2, ?3)", &put) &&
           prepare("DELETE FROM store WHERE key = ?1", &del) &&
           prepare("DELETE FROM store", &delAll) &&
           prepare("SELECT key FROM store ORDER BY key", &list);
  }
};

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& path) {
  try {
    const std::string name = path.string();
    if (path.has_parent_path()) {
      std::error_code ec;
      fs::create_directories(path.parent_path(), ec);
      if (ec) {
        logError("STORE", "cannot create the folder for '" + name + "': " + ec.message());
        return nullptr;
      }
    }

    auto impl = std::make_unique<Impl>();
    impl->name = name;
    int code = SQLITE_OK;
    impl->db = openConnection(name, code);
    // Until the file is known to be ours, closing must not checkpoint anything into it.
    if (impl->db) sqlite3_db_config(impl->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    Check check;
    if (code != SQLITE_OK) {
      check = sqliteFailure(impl->db, code);
      // Cannot open what is not there: the folder is the trouble, not a file.
      if (!present(path)) check.verdict = Verdict::Unavailable;
    } else {
      check = inspect(impl->db);
    }

    std::optional<fs::path> aside;
    if (check.verdict == Verdict::Unavailable) {
      logError("STORE", "cannot open '" + name + "': " + check.reason);
      return nullptr;
    }
    if (check.verdict == Verdict::Damaged) {
      impl.reset();
      std::string error;
      aside = setFileAside(path, error);
      if (!aside) {
        logError("STORE", "'" + name + "' is not a valid store (" + check.reason +
                              ") and cannot be moved aside (" + error + "); leaving it untouched");
        return nullptr;
      }
      logError("STORE", "'" + name + "' is not a valid store (" + check.reason +
                            "); moved it to '" + aside->string() + "' and started a fresh one");
      impl = std::make_unique<Impl>();
      impl->name = name;
      impl->db = openConnection(name, code);
      if (code != SQLITE_OK) {
        logError("STORE", "cannot create '" + name + "': " + sqliteFailure(impl->db, code).reason);
        return nullptr;
      }
    }
    sqlite3_db_config(impl->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!impl->setUp(false)) return nullptr;

    std::unique_ptr<SettingsStore> store(new SettingsStore(std::move(impl)));
    store->path_ = path;
    store->setAside_ = std::move(aside);
    return store;
  } catch (const std::exception& e) {
    logError("STORE", std::string("cannot open '") + path.string() + "': " + e.what());
    return nullptr;
  }
}

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
  auto impl = std::make_unique<Impl>();
  impl->name = ":memory:";
  int code = SQLITE_OK;
  impl->db = openConnection(impl->name, code);
  if (code != SQLITE_OK) {
    logError("STORE", "cannot open an in-memory store: " + sqliteFailure(impl->db, code).reason);
    return nullptr;
  }
  if (!impl->setUp(true)) return nullptr;
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

std::optional<int64_t> SettingsStore::getInt(std::string_view key) const {
  Reset reset(impl_->get);
  // The kind column decides; a value hand-edited into another type is not trusted.
  if (impl_->seek(key) != StoreKind::Int || sqlite3_column_type(impl_->get, 1) != SQLITE_INTEGER)
    return std::nullopt;
  return sqlite3_column_int64(impl_->get, 1);
}

std::optional<double> SettingsStore::getFloat(std::string_view key) const {
  Reset reset(impl_->get);
  if (impl_->seek(key) != StoreKind::Float) return std::nullopt;
  // A whole number typed into the shell (value=2) is stored as INTEGER; still a fine float.
  const int type = sqlite3_column_type(impl_->get, 1);
  if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
  return sqlite3_column_double(impl_->get, 1);
}

std::optional<std::string> SettingsStore::getText(std::string_view key) const {
  Reset reset(impl_->get);
  if (impl_->seek(key) != StoreKind::Text || sqlite3_column_type(impl_->get, 1) != SQLITE_TEXT)
    return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(impl_->get, 1));
  const int bytes = sqlite3_column_bytes(impl_->get, 1);
  return std::string(text ? text : "", static_cast<size_t>(bytes));
}

std::optional<StoreKind> SettingsStore::kindOf(std::string_view key) const {
  Reset reset(impl_->get);
  return impl_->seek(key);
}

bool SettingsStore::has(std::string_view key) const {
  return kindOf(key).has_value();
}

std::vector<std::string> SettingsStore::keys() const {
  std::vector<std::string> out;
  Reset reset(impl_->list);
  int rc;
  while ((rc = sqlite3_step(impl_->list)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(impl_->list, 0));
    out.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(impl_->list, 0)));
  }
  if (rc != SQLITE_DONE) impl_->fail("cannot list the keys");
  return out;
}

bool SettingsStore::setInt(std::string_view key, int64_t value) {
  return impl_->write(key, StoreKind::Int,
                      [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

bool SettingsStore::setFloat(std::string_view key, double value) {
  // SQLite turns NaN into NULL, which would read back as a missing value.
  if (std::isnan(value)) {
    logError("STORE",
             "refusing to store NaN as '" + std::string(key) + "' in '" + impl_->name + "'");
    return false;
  }
  return impl_->write(key, StoreKind::Float,
                      [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, value); });
}

bool SettingsStore::setText(std::string_view key, std::string_view value) {
  if (value.size() > INT_MAX) {
    logError("STORE", "text too long for '" + std::string(key) + "' in '" + impl_->name + "'");
    return false;
  }
  return impl_->write(key, StoreKind::Text, [value](sqlite3_stmt* s) {
    return sqlite3_bind_text(s, 3, nonNull(value), static_cast<int>(value.size()), SQLITE_STATIC);
  });
}

bool SettingsStore::remove(std::string_view key) {
  if (!impl_->bindKey(impl_->del, key)) {
    sqlite3_clear_bindings(impl_->del);
    return false;
  }
  return impl_->finish(impl_->del, "cannot remove '" + std::string(key) + "'");
}

bool SettingsStore::clear() {
  return impl_->finish(impl_->delAll, "cannot clear");
}

bool SettingsStore::save() {
  int logFrames = 0;
  int done = 0;
  // PASSIVE never waits on readers; frames it cannot copy now go at a later save or at close.
  const int rc =
      sqlite3_wal_checkpoint_v2(impl_->db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &done);
  if (rc == SQLITE_OK) return true;
  impl_->fail("cannot checkpoint");
  return false;
}

fs::path defaultSavePath(std::string_view game) {
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / game / "save.db";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (!home || !*home) {
    logError("STORE", "no home folder; saving under the current folder");
    return fs::path(game) / "save.db";
  }
  return fs::path(home) / ".local" / "share" / game / "save.db";
}

}  // namespace engine

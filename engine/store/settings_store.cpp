// The settings store on SQLite: one `store` table, a connection and its statements per store.
#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <cctype>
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
#include "engine/store/save_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Written exactly so: people read saves with the sqlite3 shell, and its .schema shows this.
#define BOWRIDER_STORE_TABLE                                                \
  "store(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN " \
  "('int','float','text')),"                                                \
  " value)"
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS " BOWRIDER_STORE_TABLE;
// History lines written with the changes they describe; the newest kJournalKept stay.
constexpr const char* kCreateJournal =
    "CREATE TABLE IF NOT EXISTS journal(seq INTEGER PRIMARY KEY AUTOINCREMENT, "
    "entry TEXT NOT NULL)";
constexpr int kJournalKept = 256;
// What SQLite keeps in its schema for that statement.
constexpr const char* kTableSql = "CREATE TABLE " BOWRIDER_STORE_TABLE;
#undef BOWRIDER_STORE_TABLE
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

  // Exactly our table: without the kind check, a row of a kind we do not know would read as
  // absent and be written over.
  if (!queryText(db, "SELECT sql FROM sqlite_master WHERE name = 'store'", result, code))
    return sqliteFailure(db, code);
  if (result != kTableSql) return {Verdict::Damaged, "its 'store' table has a different shape"};
  // A trigger would change what our writes do.
  if (!queryText(db, "SELECT name FROM sqlite_master WHERE type = 'trigger'", result, code))
    return sqliteFailure(db, code);
  if (!result.empty()) return {Verdict::Damaged, "it has a trigger ('" + result + "')"};
  return {};
}

sqlite3* openConnection(const std::string& name, int flags, int& code) {
  sqlite3* db = nullptr;
  code = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (db) sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return db;
}

// "file:" URI of a path, every byte outside the plain set escaped, so '?' or '#' in a folder
// name cannot turn into URI parameters.
std::string fileUri(const fs::path& path, const char* query) {
  std::error_code ec;
  const std::string p = fs::absolute(path, ec).string();
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : ec ? path.string() : p) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?" + query;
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
  sqlite3_stmt* journal = nullptr;
  sqlite3_stmt* trimJournal = nullptr;
  int transactionDepth = 0;
  bool transactionFailed = false;

  ~Impl() {
    for (sqlite3_stmt* s : {get, put, del, delAll, list, journal, trimJournal}) sqlite3_finalize(s);
    // The last connection checkpoints on close, leaving a single file behind.
    if (db) sqlite3_close(db);
  }

  void fail(std::string_view what) const {
    logError("STORE", std::string(what) + " in '" + name + "': " + sqlite3_errmsg(db));
  }

  bool prepare(const std::string& sql, sqlite3_stmt** stmt) {
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) ==
        SQLITE_OK)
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

  // Steps the lookup of `key`; on a hit the statement stays on the row for the caller to read:
  // column 1 the value's type, 2 the value when it is a number, 3 the rowid.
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
    if (transactionDepth > 0) transactionFailed = true;
    return false;
  }

  // The text stored at `rowid`, read through a blob handle so that its length is known before a
  // byte of it is loaded: a huge value costs nothing.
  std::optional<std::string> readText(int64_t rowid, std::string_view key) {
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(db, "main", "store", "value", rowid, 0, &blob) != SQLITE_OK) {
      fail("cannot read '" + std::string(key) + "'");
      sqlite3_blob_close(blob);
      return std::nullopt;
    }
    const int bytes = sqlite3_blob_bytes(blob);
    std::optional<std::string> out;
    if (bytes < 0 || static_cast<size_t>(bytes) > kMaxTextBytes) {
      logError("STORE", "'" + std::string(key) + "' in '" + name + "' is " + std::to_string(bytes) +
                            " bytes long, more than the " + std::to_string(kMaxTextBytes) +
                            " a value may have; it is read as absent and left as stored");
    } else {
      std::string text(static_cast<size_t>(bytes), '\0');
      if (bytes == 0 || sqlite3_blob_read(blob, text.data(), bytes, 0) == SQLITE_OK)
        out = std::move(text);
      else
        fail("cannot read '" + std::string(key) + "'");
    }
    sqlite3_blob_close(blob);
    return out;
  }

  enum class Mode { ReadWrite, Memory, ReadOnly };

  // Pragmas, table and statements for a connection already known to hold a valid (or no) store.
  bool setUp(Mode mode) {
    if (mode != Mode::ReadOnly) {
      std::string journal;
      int code = SQLITE_OK;
      if (!queryText(db, "PRAGMA journal_mode=WAL", journal, code)) {
        fail("cannot set the journal mode");
        return false;
      }
      const char* sync = "PRAGMA synchronous=NORMAL";
      if (mode == Mode::ReadWrite && journal != "wal") {
        // Without WAL, NORMAL may lose the file on power loss; FULL keeps commits durable.
        logError("STORE", "'" + name + "' cannot use WAL (journal mode is " + journal + ")");
        sync = "PRAGMA synchronous=FULL";
      }
      if (sqlite3_exec(db, sync, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("cannot set synchronous");
        return false;
      }
      if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
          sqlite3_exec(db, kCreateJournal, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("cannot create the table");
        return false;
      }
    }
    // typeof() and the CASE leave a text value unloaded; readText() takes it when it fits.
    if (!prepare("SELECT kind, typeof(value), CASE WHEN typeof(value) IN ('integer', 'real') "
                 "THEN value END, rowid FROM store WHERE key = ?1",
                 &get) ||
        !prepare("SELECT key FROM store ORDER BY key", &list))
      return false;
    if (mode == Mode::ReadOnly) return true;
    return prepare("INSERT OR REPLACE INTO store(key, kind, value) VALUES (?1, ?2, ?3)", &put) &&
           prepare("DELETE FROM store WHERE key = ?1", &del) &&
           prepare("DELETE FROM store", &delAll) &&
           prepare("INSERT INTO journal(entry) VALUES (?1)", &journal) &&
           prepare("DELETE FROM journal WHERE seq <= (SELECT MAX(seq) FROM journal) - " +
                       std::to_string(kJournalKept),
                   &trimJournal);
  }
};

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SettingsStore::~SettingsStore() {
  // An open transaction at close is rolled back by SQLite, which is what a crash would do.
}

namespace {

// A store that keeps nothing: `why` is said once, in one line.
std::unique_ptr<SettingsStore> inMemoryInstead(const std::string& name, const std::string& why) {
  logError("STORE", "'" + name + "' " + why +
                        "; playing on without it: this session's progress will not "
                        "be kept");
  return SettingsStore::openInMemory();
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::openReadOnlyCopy(const fs::path& path,
                                                               const std::string& why) {
  const std::string name = path.string();
  const fs::path wal = fs::path(path) += "-wal";
  const fs::path shm = fs::path(path) += "-shm";
  std::error_code ec;
  // Commits still in a journal are read through it; otherwise the file is opened as immutable,
  // which makes no journal or lock file at all.
  const bool journal = fs::file_size(wal, ec) > 0 && !ec;
  const bool hadShm = fs::exists(fs::symlink_status(shm, ec));

  std::unique_ptr<SettingsStore> copy = openInMemory();
  if (!copy) return nullptr;
  {
    auto impl = std::make_unique<Impl>();
    impl->name = name;
    int code = SQLITE_OK;
    impl->db = openConnection(fileUri(path, journal ? "mode=ro" : "mode=ro&immutable=1"),
                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, code);
    const Check check = code == SQLITE_OK ? inspect(impl->db) : sqliteFailure(impl->db, code);
    if (check.verdict != Verdict::Good) {
      logError("STORE", "'" + name + "' " + why + " and cannot be read (" + check.reason +
                            "); it is left as it is and this session's progress will not be kept");
      impl.reset();
    } else if (impl->setUp(Impl::Mode::ReadOnly)) {
      SettingsStore file(std::move(impl));
      size_t copied = 0;
      for (const std::string& key : file.keys()) {
        bool ok = false;
        switch (file.kindOf(key).value_or(StoreKind::Text)) {
          case StoreKind::Int:
            if (auto v = file.getInt(key)) ok = copy->setInt(key, *v);
            break;
          case StoreKind::Float:
            if (auto v = file.getFloat(key)) ok = copy->setFloat(key, *v);
            break;
          case StoreKind::Text:
            if (auto v = file.getText(key)) ok = copy->setText(key, *v);
            break;
        }
        copied += ok;
      }
      logError("STORE", "'" + name + "' " + why + "; playing on a copy of its " +
                            std::to_string(copied) +
                            " values: this session's progress will not be kept");
    }
  }
  if (journal && !hadShm) fs::remove(shm, ec);  // ours, made only to read the journal
  return copy;
}

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& path) {
  try {
    const std::string name = path.string();
    const SaveFileCheck file = checkSaveFile(path);
    switch (file.state) {
      case SaveFileState::NotAFile:
        // Never opened: SQLite would put its journal beside a device, or rename a folder.
        return inMemoryInstead(name, "is not a regular file (" + file.detail + ")");
      case SaveFileState::Unreadable:
        return inMemoryInstead(name, "cannot be read (" + file.detail + ") and is left as it is");
      case SaveFileState::ReadOnly:
        return openReadOnlyCopy(path, "cannot be written (" + file.detail + ")");
      case SaveFileState::Missing:
      case SaveFileState::Writable:
        break;
    }
    if (path.has_parent_path()) {
      std::error_code ec;
      fs::create_directories(path.parent_path(), ec);
      if (ec) return inMemoryInstead(name, "cannot be made (" + ec.message() + ")");
    }

    auto impl = std::make_unique<Impl>();
    impl->name = name;
    int code = SQLITE_OK;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    impl->db = openConnection(name, flags, code);
    // Until the file is known to be ours, closing must not checkpoint anything into it.
    if (impl->db) sqlite3_db_config(impl->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    Check check;
    if (code != SQLITE_OK) {
      check = sqliteFailure(impl->db, code);
      // Cannot open what is not there: the folder is the trouble, not a file.
      if (file.state == SaveFileState::Missing) check.verdict = Verdict::Unavailable;
    } else {
      check = inspect(impl->db);
    }

    std::optional<fs::path> aside;
    if (check.verdict == Verdict::Unavailable) {
      impl.reset();
      // Busy, locked by another copy of the game, a full disk: the file is not to blame.
      if (file.state == SaveFileState::Writable)
        return openReadOnlyCopy(path, "cannot be opened for writing (" + check.reason + ")");
      return inMemoryInstead(name, "cannot be opened (" + check.reason + ")");
    }
    if (check.verdict == Verdict::Damaged) {
      impl.reset();
      std::string error;
      aside = setFileAside(path, error);
      if (!aside)
        return inMemoryInstead(name, "is not a valid store (" + check.reason +
                                         ") and cannot be moved aside (" + error +
                                         "); it is left untouched");
      logError("STORE", "'" + name + "' is not a valid store (" + check.reason +
                            "); moved it to '" + aside->string() + "' and started a fresh one");
      impl = std::make_unique<Impl>();
      impl->name = name;
      impl->db = openConnection(name, flags, code);
      if (code != SQLITE_OK)
        return inMemoryInstead(name,
                               "cannot be made (" + sqliteFailure(impl->db, code).reason + ")");
    }
    sqlite3_db_config(impl->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!impl->setUp(Impl::Mode::ReadWrite)) {
      impl.reset();
      return inMemoryInstead(name, "cannot be set up");
    }

    std::unique_ptr<SettingsStore> store(new SettingsStore(std::move(impl)));
    store->path_ = path;
    store->setAside_ = std::move(aside);
    return store;
  } catch (const std::exception& e) {
    return inMemoryInstead(path.string(), std::string("cannot be opened (") + e.what() + ")");
  }
}

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
  auto impl = std::make_unique<Impl>();
  impl->name = ":memory:";
  int code = SQLITE_OK;
  impl->db = openConnection(impl->name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, code);
  if (code != SQLITE_OK) {
    logError("STORE", "cannot open an in-memory store: " + sqliteFailure(impl->db, code).reason);
    return nullptr;
  }
  if (!impl->setUp(Impl::Mode::Memory)) return nullptr;
  return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

std::optional<int64_t> SettingsStore::getInt(std::string_view key) const {
  Reset reset(impl_->get);
  // The kind column decides; a value hand-edited into another type is not trusted.
  if (impl_->seek(key) != StoreKind::Int || sqlite3_column_type(impl_->get, 2) != SQLITE_INTEGER)
    return std::nullopt;
  return sqlite3_column_int64(impl_->get, 2);
}

std::optional<double> SettingsStore::getFloat(std::string_view key) const {
  Reset reset(impl_->get);
  if (impl_->seek(key) != StoreKind::Float) return std::nullopt;
  // A whole number typed into the shell (value=2) is stored as INTEGER; still a fine float.
  const int type = sqlite3_column_type(impl_->get, 2);
  if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
  return sqlite3_column_double(impl_->get, 2);
}

std::optional<std::string> SettingsStore::getText(std::string_view key) const {
  int64_t rowid = 0;
  {
    Reset reset(impl_->get);
    if (impl_->seek(key) != StoreKind::Text) return std::nullopt;
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(impl_->get, 1));
    if (!type || std::strcmp(type, "text") != 0) return std::nullopt;
    rowid = sqlite3_column_int64(impl_->get, 3);
  }
  return impl_->readText(rowid, key);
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

bool SettingsStore::writable() const {
  if (impl_->put) return true;
  logError("STORE", "'" + impl_->name + "' is open for reading only");
  return false;
}

bool SettingsStore::setInt(std::string_view key, int64_t value) {
  if (!writable()) return false;
  return impl_->write(key, StoreKind::Int,
                      [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

bool SettingsStore::setFloat(std::string_view key, double value) {
  if (!writable()) return false;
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
  if (!writable()) return false;
  // What could not be read back must not be written.
  if (value.size() > kMaxTextBytes) {
    logError("STORE", "refusing " + std::to_string(value.size()) + " bytes for '" +
                          std::string(key) + "' in '" + impl_->name + "': more than " +
                          std::to_string(kMaxTextBytes));
    return false;
  }
  return impl_->write(key, StoreKind::Text, [value](sqlite3_stmt* s) {
    return sqlite3_bind_text(s, 3, nonNull(value), static_cast<int>(value.size()), SQLITE_STATIC);
  });
}

bool SettingsStore::remove(std::string_view key) {
  if (!writable()) return false;
  if (!impl_->bindKey(impl_->del, key)) {
    sqlite3_clear_bindings(impl_->del);
    return false;
  }
  const bool ok = impl_->finish(impl_->del, "cannot remove '" + std::string(key) + "'");
  if (!ok && impl_->transactionDepth > 0) impl_->transactionFailed = true;
  return ok;
}

bool SettingsStore::clear() {
  if (!writable()) return false;
  const bool ok = impl_->finish(impl_->delAll, "cannot clear");
  if (!ok && impl_->transactionDepth > 0) impl_->transactionFailed = true;
  return ok;
}

bool SettingsStore::appendJournal(std::string_view entry) {
  if (!writable()) return false;
  if (entry.size() > kMaxTextBytes) {
    logError("STORE", "refusing a journal line of " + std::to_string(entry.size()) + " bytes");
    return false;
  }
  Reset reset(impl_->journal);
  const bool ok = sqlite3_bind_text(impl_->journal, 1, nonNull(entry),
                                    static_cast<int>(entry.size()), SQLITE_STATIC) == SQLITE_OK &&
                  sqlite3_step(impl_->journal) == SQLITE_DONE &&
                  impl_->finish(impl_->trimJournal, "cannot trim the journal");
  if (!ok) {
    impl_->fail("cannot write the journal");
    if (impl_->transactionDepth > 0) impl_->transactionFailed = true;
  }
  return ok;
}

std::vector<std::string> SettingsStore::journal() const {
  std::vector<std::string> out;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(impl_->db, "SELECT entry FROM journal ORDER BY seq", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt);
    return out;  // a store opened for reading, made before the journal was
  }
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    out.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
  }
  sqlite3_finalize(stmt);
  return out;
}

bool SettingsStore::save() {
  // Inside a transaction there is nothing committed to copy yet; the commit makes it durable.
  if (impl_->transactionDepth > 0 || !impl_->put) return true;
  int logFrames = 0;
  int done = 0;
  // PASSIVE never waits on readers; frames it cannot copy now go at a later save or at close.
  const int rc =
      sqlite3_wal_checkpoint_v2(impl_->db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &done);
  if (rc == SQLITE_OK) return true;
  impl_->fail("cannot checkpoint");
  return false;
}

bool SettingsStore::beginTransaction() {
  if (!writable()) return false;
  if (impl_->transactionDepth++ > 0) return true;
  impl_->transactionFailed = false;
  // IMMEDIATE takes the write lock now, so no other writer can slip in between our writes.
  if (sqlite3_exec(impl_->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
    return true;
  impl_->fail("cannot begin a transaction");
  impl_->transactionDepth = 0;
  return false;
}

bool SettingsStore::endTransaction(bool commit) {
  if (impl_->transactionDepth <= 0) return false;
  if (!commit) impl_->transactionFailed = true;
  if (--impl_->transactionDepth > 0) return !impl_->transactionFailed;
  if (!impl_->transactionFailed &&
      sqlite3_exec(impl_->db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    save();
    return true;
  }
  if (!impl_->transactionFailed) impl_->fail("cannot commit");
  // Nothing of a failed group stays: the store is as it was before it began.
  if (sqlite3_get_autocommit(impl_->db) == 0)
    sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  impl_->transactionFailed = false;
  return false;
}

bool SettingsStore::persistent() const {
  return !path_.empty();
}

StoreTransaction::StoreTransaction(SettingsStore& store)
    : store_(store), open_(store.beginTransaction()) {}

StoreTransaction::~StoreTransaction() {
  if (open_) store_.endTransaction(false);
}

bool StoreTransaction::commit() {
  if (!open_) return false;
  open_ = false;
  return store_.endTransaction(true);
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

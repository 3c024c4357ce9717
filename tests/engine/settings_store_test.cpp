// Tests for the SQLite settings store: kinds, persistence, the on-disk table, damaged files,
// crashes.
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;
using engine::StoreKind;

// Exercises the settings store through its public calls, and through plain sqlite3 and file
// operations that prepare or inspect the same file behind its back. Each file-based test works on
// save.db in its own temporary folder, whose name joins process id, counter and random number so
// that runs do not meet. Most tests write, close the store by letting it go, then reopen to see
// what reached the disk. Access tests run in a forked child without root rights, and the crash
// test kills a writing child over and over. A store that cannot use its file still opens, in
// memory, and says so through persistent().
fs::path makeTempFolder() {
  static int counter = 0;
  std::random_device rd;
  fs::path dir =
      fs::path(testing::TempDir()) / ("bowrider-store-" + std::to_string(getpid()) + "-" +
                                      std::to_string(++counter) + "-" + std::to_string(rd()));
  fs::create_directories(dir);
  return dir;
}

// Reads every byte as it is, with no newline changes or skipped blanks. A file that cannot be
// opened gives an empty string.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content, so a test can write a second file over a first one.
void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs statements against a file with plain sqlite3, as someone with the shell would.
void rawExec(const fs::path& db, const std::string& sql) {
  sqlite3* h = nullptr;
  // A failed ASSERT leaves only this helper; the calling test goes on and is marked as failed.
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
  // SQLite allocates the message, so SQLite must free it; null is accepted when there was no
  // error.
  sqlite3_free(err);
  sqlite3_close(h);
}

// Rows of (column text...) for a query on a separate raw connection.
std::vector<std::vector<std::string>> rawQuery(const fs::path& db, const char* sql,
                                               const std::string& param = {}) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* h = nullptr;
  // Opened read-only so that a query on a missing file fails and does not create an empty database
  // there.
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << db;
    // SQLite usually hands out a handle even when opening fails, and it still has to be closed.
    sqlite3_close(h);
    return rows;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(h);
  } else {
    // Queries without a placeholder come through here too, and binding to them would be an error.
    if (sqlite3_bind_parameter_count(st) > 0)
      sqlite3_bind_text(st, 1, param.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        // A NULL column gives a null pointer, which a std::string cannot be built from, so it is
        // shown as the word NULL.
        const auto* t = sqlite3_column_text(st, i);
        row.emplace_back(t ? reinterpret_cast<const char*>(t) : "NULL");
      }
      rows.push_back(std::move(row));
    }
  }
  // Has to come before the close, which refuses while a statement is still open. After a failed
  // prepare the statement is null, and that is accepted.
  sqlite3_finalize(st);
  sqlite3_close(h);
  return rows;
}

class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempFolder(); }
  void TearDown() override {
    std::error_code ec;
    // The error_code form does not throw, so a failed clean-up cannot end the test run.
    fs::remove_all(dir_, ec);
  }
  fs::path file() const { return dir_ / "save.db"; }
  fs::path dir_;
};

TEST(SettingsStoreKinds, EachKindReadsOnlyAsItself) {
  auto store = SettingsStore::openInMemory();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->setInt("i", 7));
  ASSERT_TRUE(store->setFloat("f", 0.5));
  // The text looks like a number on purpose: it must still not be readable as an int.
  ASSERT_TRUE(store->setText("t", "7"));

  struct Case {
    const char* key;
    StoreKind kind;
  };
  for (const Case& c :
       {Case{"i", StoreKind::Int}, Case{"f", StoreKind::Float}, Case{"t", StoreKind::Text}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->kindOf(c.key), c.kind);
    EXPECT_TRUE(store->has(c.key));
    // Each getter must give a value exactly when the stored kind is its own; there is no
    // conversion, not even from int to float.
    EXPECT_EQ(store->getInt(c.key).has_value(), c.kind == StoreKind::Int);
    EXPECT_EQ(store->getFloat(c.key).has_value(), c.kind == StoreKind::Float);
    EXPECT_EQ(store->getText(c.key).has_value(), c.kind == StoreKind::Text);
  }
  EXPECT_EQ(store->getInt("i"), 7);
  EXPECT_EQ(store->getFloat("f"), 0.5);
  EXPECT_EQ(store->getText("t"), "7");
}

TEST(SettingsStoreKinds, AbsentKeyIsNothingOfAnyKind) {
  auto store = SettingsStore::openInMemory();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->has("missing"));
  EXPECT_FALSE(store->kindOf("missing"));
  EXPECT_FALSE(store->getInt("missing"));
  EXPECT_FALSE(store->getFloat("missing"));
  EXPECT_FALSE(store->getText("missing"));
  EXPECT_TRUE(store->keys().empty());
}

TEST(SettingsStoreKinds, WritingAnotherKindReplacesTheKey) {
  auto store = SettingsStore::openInMemory();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->setInt("Coin", 1000));
  ASSERT_TRUE(store->setText("Coin", "lots"));
  EXPECT_EQ(store->kindOf("Coin"), StoreKind::Text);
  EXPECT_FALSE(store->getInt("Coin"));
  EXPECT_EQ(store->getText("Coin"), "lots");
  ASSERT_TRUE(store->setFloat("Coin", 2.25));
  EXPECT_FALSE(store->getText("Coin"));
  EXPECT_EQ(store->getFloat("Coin"), 2.25);
  // Three writes of different kinds leave one row, not one for each kind.
  EXPECT_EQ(store->keys(), std::vector<std::string>{"Coin"});
}

TEST(SettingsStoreKinds, RemoveClearAndSortedKeys) {
  auto store = SettingsStore::openInMemory();
  ASSERT_TRUE(store);
  for (const char* k : {"b", "c", "a"}) ASSERT_TRUE(store->setInt(k, 1));
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(store->remove("b"));
  // Removing a key that is not there counts as success, since the wanted state already holds.
  EXPECT_TRUE(store->remove("never-there"));
  EXPECT_FALSE(store->has("b"));
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(store->clear());
  EXPECT_TRUE(store->keys().empty());
  EXPECT_TRUE(store->setInt("a", 2));
  EXPECT_EQ(store->getInt("a"), 2);
}

TEST(SettingsStoreKinds, NaNIsRefusedAndLeavesTheOldValue) {
  auto store = SettingsStore::openInMemory();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->setFloat("Volume", 0.8));
  // SQLite stores a NaN as NULL, so it could not be read back as a float. The refusal must come
  // before the old row is touched.
  EXPECT_FALSE(store->setFloat("Volume", std::nan("")));
  EXPECT_EQ(store->getFloat("Volume"), 0.8);
}

TEST_F(SettingsStoreTest, ValuesSurviveCloseAndReopen) {
  const double kInf = std::numeric_limits<double>::infinity();
  // The length is given because a plain literal would end at the zero byte and leave just "a".
  const std::string withNul("a\0b", 3);
  {
    auto store = SettingsStore::open(file());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->path(), file());
    ASSERT_TRUE(store->setInt("max", std::numeric_limits<int64_t>::max()));
    ASSERT_TRUE(store->setInt("min", std::numeric_limits<int64_t>::min()));
    ASSERT_TRUE(store->setFloat("tenth", 0.1));
    // A float with no fraction must come back as a float and not turn into an int.
    ASSERT_TRUE(store->setFloat("whole", 3.0));
    ASSERT_TRUE(store->setFloat("inf", -kInf));
    ASSERT_TRUE(store->setText("empty", ""));
    ASSERT_TRUE(store->setText("nul", withNul));
    ASSERT_TRUE(store->setText("utf8", "Bogenschütze 🏹"));
    ASSERT_TRUE(store->setInt("gone", 1));
    ASSERT_TRUE(store->remove("gone"));
  }
  auto store = SettingsStore::open(file());
  ASSERT_TRUE(store);
  // An empty result here means that the file was accepted as it was and not moved away.
  EXPECT_FALSE(store->setAside());
  EXPECT_EQ(store->getInt("max"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(store->getInt("min"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(store->getFloat("tenth"), 0.1);
  EXPECT_EQ(store->getFloat("whole"), 3.0);
  EXPECT_EQ(store->getFloat("inf"), -kInf);
  EXPECT_EQ(store->getText("empty"), "");
  EXPECT_EQ(store->getText("nul"), withNul);
  EXPECT_EQ(store->getText("utf8"), "Bogenschütze 🏹");
  EXPECT_FALSE(store->has("gone"));
  // Eight of the nine keys written remain, as "gone" was removed again.
  EXPECT_EQ(store->keys().size(), 8u);
}

TEST_F(SettingsStoreTest, TableReadsPlainlyFromTheShell) {
  auto store = SettingsStore::open(file());
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->setInt("Coin", 1000));
  ASSERT_TRUE(store->setFloat("Volume", 0.75));
  ASSERT_TRUE(store->setText("Name", "Robin"));

  // Read while the store is still open and without save(): each write is already committed.
  const char* kRow = "SELECT kind, value, typeof(value) FROM store WHERE key = ?1";
  struct Case {
    const char* key;
    std::vector<std::string> row;
  };
  for (const Case& c :
       {Case{"Coin", {"int", "1000", "integer"}}, Case{"Volume", {"float", "0.75", "real"}},
        Case{"Name", {"text", "Robin", "text"}}}) {
    SCOPED_TRACE(c.key);
    // typeof shows how SQLite really holds the value, which the kind column alone would not prove.
    EXPECT_EQ(rawQuery(file(), kRow, c.key), std::vector<std::vector<std::string>>{c.row});
  }
  // Compares the whole CREATE statement, so any change to the table's definition, even in spacing,
  // has to be made here as well.
  EXPECT_EQ(rawQuery(file(), "SELECT sql FROM sqlite_master WHERE name = 'store'"),
            std::vector<std::vector<std::string>>{
                {"CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
                 "(kind IN ('int','float','text')), value)"}});
  // The write-ahead mode is recorded in the file, so a separate connection sees it too.
  EXPECT_EQ(rawQuery(file(), "PRAGMA journal_mode"),
            std::vector<std::vector<std::string>>{{"wal"}});

  EXPECT_TRUE(store->save());
  // Letting the last connection go makes SQLite fold the journal into the main file and delete it.
  store.reset();
  // Once closed, everything sits in the main file; no journal is left for a copy to miss.
  EXPECT_FALSE(fs::exists(fs::path(file()) += "-wal"));
}

TEST_F(SettingsStoreTest, ReadsValuesEditedInTheShell) {
  { ASSERT_TRUE(SettingsStore::open(file())); }
  // The open above has made the table and closed again. The value column has no declared type, so
  // SQLite keeps 2 as an integer and 'many' as text.
  rawExec(file(),
          "INSERT INTO store VALUES ('Coin', 'int', 50), ('Speed', 'float', 2), "
          "('Bad', 'int', 'many')");
  auto store = SettingsStore::open(file());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getInt("Coin"), 50);
  // The row holds an integer but is marked float, and a number is accepted for that kind.
  EXPECT_EQ(store->getFloat("Speed"), 2.0);
  // Marked int but holding text: not a number, so not handed out as one.
  EXPECT_FALSE(store->getInt("Bad"));
}

// Files that must not be taken for a store. Each writes `save.db` (and maybe a companion).
struct DamagedCase {
  const char* name;
  // Gets the path of save.db and creates whatever the case needs there.
  std::function<void(const fs::path&)> make;
  // Whether opening must move the file away and begin with an empty store.
  bool setAside;
  size_t keptKeys = 0;  // keys a good file still holds after open
};

// GoogleTest finds this function by its name and uses it to print a case, in place of a dump of
// the struct's bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

void makeStoreFile(const fs::path& p, int rows) {
  rawExec(p,
          "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
          "(kind IN ('int','float','text')), value)");
  // The first row is made before the x < rows test, so 1 gives just k1 and 3000 gives k1 to k3000.
  // Each value is 300 letters long, which makes 3000 rows about 900 KB and spreads them over many
  // pages.
  rawExec(p, "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
                 std::to_string(rows) +
                 ") INSERT INTO store SELECT 'k' || x, 'text', printf('%.300c', 'x') FROM c");
}

// The cases with true must be moved away; those with false are empty or hold a proper store table
// and must be used in place.
const DamagedCase kDamagedCases[] = {
    {"GarbageBytes",
     [](const fs::path& p) {
       std::string bytes(4096, '\0');
       // A fixed seed gives the same bytes in each run, so a failure can be repeated.
       std::mt19937 rng(42);
       for (char& c : bytes) c = static_cast<char>(rng());
       writeBytes(p, bytes);
     },
     true},
    {"ShortText", [](const fs::path& p) { writeBytes(p, "coins=1000\n"); }, true},
    {"SqliteHeaderThenGarbage",
     [](const fs::path& p) {
       // The length of 16 keeps the zero byte that ends the SQLite header text. The file passes a
       // look at its first bytes, and only reading further shows that it is no database.
       writeBytes(p, std::string("SQLite format 3\0", 16) + std::string(4080, 'z'));
     },
     true},
    {"ForeignDatabase",
     [](const fs::path& p) {
       // A sound database with somebody's data but no store table. Adding the table to it would
       // mix the two, so it is moved away, unlike the empty database below.
       rawExec(p, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES ('a', 1)");
     },
     true},
    {"StoreTableOfAnotherShape",
     [](const fs::path& p) {
       // The table has the right name but no kind column, so the name alone must not be enough.
       rawExec(
           p,
           "CREATE TABLE store(key TEXT PRIMARY KEY, value); INSERT INTO store VALUES ('Coin', 5)");
     },
     true},
    {"StoreWithoutKindCheck",
     [](const fs::path& p) {
       // Its unknown kind would read as an absent key, and the game would write 0 over it.
       rawExec(p,
               "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
               "INSERT INTO store VALUES ('Coin', 'INT', 5000)");
     },
     true},
    {"StoreWithTrigger",
     [](const fs::path& p) {
       makeStoreFile(p, 1);
       // The table itself is right, but this trigger would empty it after each insert, so the
       // check has to look beyond the table's columns.
       rawExec(p, "CREATE TRIGGER wipe AFTER INSERT ON store BEGIN DELETE FROM store; END");
     },
     true},
    {"StoreIsAView",
     [](const fs::path& p) {
       // A view can answer to the name store in a query without being a table that takes writes.
       rawExec(p, "CREATE TABLE t(x); CREATE VIEW store AS SELECT x FROM t");
     },
     true},
    {"TruncatedStore",
     [](const fs::path& p) {
       makeStoreFile(p, 3000);
       // The first page with the table definition survives the cut, so the definition still looks
       // right; it is the missing pages that give the damage away.
       fs::resize_file(p, fs::file_size(p) / 2);
     },
     true},
    {"GarbageWithJournal",
     [](const fs::path& p) {
       writeBytes(p, "not a database");
       // A leftover journal beside the broken file must go with it and not be applied to the new
       // database.
       writeBytes(fs::path(p) += "-wal", "stale journal");
     },
     true},
    {"ZeroLengthFile", [](const fs::path& p) { writeBytes(p, ""); }, false},
    {"EmptyDatabase", [](const fs::path& p) { rawExec(p, "PRAGMA user_version = 3"); }, false},
    {"StoreWithExtraTable",
     [](const fs::path& p) {
       // Tables besides store do no harm, so the file is kept along with the one row it holds.
       makeStoreFile(p, 1);
       rawExec(p, "CREATE TABLE notes(x)");
     },
     false, 1},
};

class SettingsStoreDamaged : public SettingsStoreTest,
                             public testing::WithParamInterface<DamagedCase> {};

TEST_P(SettingsStoreDamaged, SetAsideIntactAndStartFresh) {
  const DamagedCase& c = GetParam();
  c.make(file());
  // Taken before the store touches the file, to prove later that it was moved byte for byte.
  const std::string original = readBytes(file());
  const fs::path wal = fs::path(file()) += "-wal";
  const bool hadWal = fs::exists(wal);
  const std::string originalWal = hadWal ? readBytes(wal) : "";

  auto store = SettingsStore::open(file());
  ASSERT_TRUE(store);
  ASSERT_EQ(store->setAside().has_value(), c.setAside);
  if (c.setAside) {
    const fs::path aside = *store->setAside();
    EXPECT_EQ(aside.parent_path(), file().parent_path());
    // rfind with position 0 matches only at the very start, so this tests for the prefix.
    EXPECT_EQ(aside.filename().string().rfind("save.db.damaged-", 0), 0u) << aside;
    EXPECT_EQ(readBytes(aside), original);
    if (hadWal) {
      // The journal takes the moved file's new name plus the same ending, so SQLite would still
      // see the two as a pair.
      EXPECT_EQ(readBytes(fs::path(aside) += "-wal"), originalWal);
      // The new store may have a journal of its own under this name, so it is enough that the old
      // content is gone.
      EXPECT_TRUE(!fs::exists(wal) || readBytes(wal) != originalWal)
          << "stale journal left in place";
    }
    EXPECT_TRUE(store->keys().empty());
  } else {
    EXPECT_EQ(store->keys().size(), c.keptKeys);
  }
  // Writing, closing and opening again shows that the store works on a real file after either
  // outcome and is not taken for damaged the next time.
  ASSERT_TRUE(store->setInt("Coin", 1000));
  store.reset();

  auto again = SettingsStore::open(file());
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->setAside());
  EXPECT_EQ(again->getInt("Coin"), 1000);
}

// With an empty prefix, a test's name ends in just the case name. GoogleTest needs those to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, SettingsStoreDamaged, testing::ValuesIn(kDamagedCases),
                         [](const testing::TestParamInfo<DamagedCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SettingsStoreTest, SecondDamagedFileGetsItsOwnName) {
  // Two in the same second share a timestamp; neither may overwrite the other.
  writeBytes(file(), "first broken save");
  fs::path firstAside;
  {
    auto first = SettingsStore::open(file());
    ASSERT_TRUE(first && first->setAside());
    // Copied out, as the first store is gone when the names are compared.
    firstAside = *first->setAside();
  }
  writeBytes(file(), "second broken save");
  auto second = SettingsStore::open(file());
  ASSERT_TRUE(second && second->setAside());
  EXPECT_NE(firstAside, *second->setAside());
  EXPECT_EQ(readBytes(firstAside), "first broken save");
  EXPECT_EQ(readBytes(*second->setAside()), "second broken save");
}

// Runs `body` in a child process as an unprivileged user (root reads and writes any file, so a
// permission test run as root drops to nobody first). The child's failures fail the test.
void asUnprivileged(const std::function<void()>& body) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The order matters: the groups have to go first, because after the user id has changed the
    // process may no longer alter them. Setting all three ids leaves no way back to root.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                           setresuid(65534, 65534, 65534) != 0))
      _exit(90);
    body();
    // Ends the child here, without destructors or exit handlers, so it does not run on into the
    // rest of the parent's test. A failed ASSERT returns only from the body, so both kinds of
    // failure are picked up through HasFailure.
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  // 90 is kept apart from 1, so a failed change of user is not mistaken for a failed check.
  ASSERT_NE(WEXITSTATUS(status), 90) << "cannot drop to an unprivileged user";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (its messages are above)";
}

// Every name in `dir`, so a test can see nothing was made or moved there.
std::vector<std::string> listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory order is not fixed, so two listings can be compared only after sorting.
  std::sort(names.begin(), names.end());
  return names;
}

class SettingsStoreAccess : public SettingsStoreTest {
 protected:
  void SetUp() override {
    SettingsStoreTest::SetUp();
    // The unprivileged child must reach the folder.
    fs::permissions(dir_, fs::perms::all);
    makeStoreFile(file(), 0);
    rawExec(file(), "INSERT INTO store VALUES ('Coin', 'int', 400), ('Name', 'text', 'Robin')");
    // The reference content that the tests compare with, to prove that the save was not altered.
    bytes_ = readBytes(file());
  }
  void TearDown() override {
    std::error_code ec;
    // The tests take permissions away, and the base class can delete the folder only once they are
    // back.
    for (const auto& e : fs::recursive_directory_iterator(dir_, ec))
      fs::permissions(e.path(), fs::perms::all, ec);
    fs::permissions(dir_, fs::perms::all, ec);
    SettingsStoreTest::TearDown();
  }
  std::string bytes_;
};

TEST_F(SettingsStoreAccess, UnreadableFileIsLeftAloneAndPlayGoesOnInMemory) {
  // The file is there but cannot be read, which says nothing about damage, so it must be neither
  // moved nor replaced.
  fs::permissions(file(), fs::perms::none);
  const auto before = listing(dir_);
  asUnprivileged([&] {
    auto store = SettingsStore::open(file());
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->persistent());
    EXPECT_FALSE(store->setAside());
    EXPECT_TRUE(store->setInt("Coin", 1));
    // Settings still work for the length of the run even though nothing reaches the disk.
    EXPECT_EQ(store->getInt("Coin"), 1);
  });
  EXPECT_EQ(listing(dir_), before);
  // The parent may not be root either and needs the right to read before it can compare the bytes.
  fs::permissions(file(), fs::perms::owner_read);
  EXPECT_EQ(readBytes(file()), bytes_);
}

TEST_F(SettingsStoreAccess, ReadOnlySaveIsPlayedFromACopyAndLeavesNothingBehind) {
  struct Case {
    const char* name;
    fs::perms file, folder;
  };
  const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  // A folder needs the execute bits to be entered; without the write bits no file can be made,
  // renamed or deleted in it.
  const fs::perms enterable =
      readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  // The first case forbids changing the file itself. The second leaves the file writable but
  // blocks the journal that SQLite would put beside it.
  const Case cases[] = {
      {"read-only file", readable, fs::perms::all},
      {"read-only folder", fs::perms::all, enterable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(file(), c.file);
    fs::permissions(dir_, c.folder);
    const auto before = listing(dir_);
    asUnprivileged([&] {
      auto store = SettingsStore::open(file());
      ASSERT_TRUE(store);
      EXPECT_FALSE(store->persistent());
      EXPECT_EQ(store->getInt("Coin"), 400);
      EXPECT_EQ(store->getText("Name"), "Robin");
      // The write goes to the copy, so it can be read back here while the bytes on disk stay the
      // same.
      EXPECT_TRUE(store->setInt("Coin", 900));
      EXPECT_EQ(store->getInt("Coin"), 900);
    });
    EXPECT_EQ(listing(dir_), before);
    EXPECT_EQ(readBytes(file()), bytes_);
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(file(), fs::perms::all);
  }
}

TEST_F(SettingsStoreAccess, ReadOnlySaveWithCommitsInItsJournalReadsThem) {
  const fs::path copyDir = dir_ / "copy";
  fs::create_directory(copyDir);
  {
    // A crash of a writable run leaves commits in the -wal; a read-only copy must see them.
    auto writer = SettingsStore::open(file());
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->setInt("Coin", 750));
    // Copied while the writer is still open, because closing would fold the journal into the main
    // file and delete it.
    fs::copy_file(file(), copyDir / "save.db");
    fs::copy_file(fs::path(file()) += "-wal", copyDir / "save.db-wal");
  }
  // Read access for others is needed because the child may run as a different user from the one
  // who owns the files.
  fs::permissions(copyDir / "save.db", fs::perms::owner_read | fs::perms::others_read);
  fs::permissions(copyDir / "save.db-wal", fs::perms::owner_read | fs::perms::others_read);
  // The folder takes new files, so reading the journal may make a -shm: it must go again.
  fs::permissions(copyDir, fs::perms::all);
  const auto before = listing(copyDir);
  asUnprivileged([&] {
    auto store = SettingsStore::open(copyDir / "save.db");
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->persistent());
    // 400 is the older value from the setup; 750 shows that the journal was read as well.
    EXPECT_EQ(store->getInt("Coin"), 750);
  });
  EXPECT_EQ(listing(copyDir), before);
}

TEST_F(SettingsStoreTest, WhatIsNotARegularFileIsNeverOpenedNorMoved) {
  fs::create_directory(dir_ / "folder");
  writeBytes(dir_ / "folder" / "keep.txt", "mine");
  fs::create_symlink("/dev/null", dir_ / "null-link");
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  // Opening a pipe for reading waits until somebody writes to it, so a store that tried would hang
  // here. The type has to be checked first.
  ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  // These are the names SQLite would give to journals beside the linked device. Their state is
  // noted first, so that files already there do not fail the test.
  const bool devJournal = fs::exists("/dev/null-journal") || fs::exists("/dev/null-wal");
  const auto before = listing(dir_);
  for (const char* name : {"folder", "null-link", "dangling", "pipe"}) {
    SCOPED_TRACE(name);
    auto store = SettingsStore::open(dir_ / name);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->persistent());
    EXPECT_FALSE(store->setAside());
    EXPECT_TRUE(store->setInt("Coin", 5));
  }
  // Neither a database at the end of the dangling link nor a moved-away entry may have appeared.
  EXPECT_EQ(listing(dir_), before);
  EXPECT_EQ(readBytes(dir_ / "folder" / "keep.txt"), "mine");
  EXPECT_EQ(fs::exists("/dev/null-journal") || fs::exists("/dev/null-wal"), devJournal);
}

TEST_F(SettingsStoreTest, LinkToAGoodSaveIsUsed) {
  makeStoreFile(dir_ / "real.db", 0);
  fs::create_symlink(dir_ / "real.db", file());
  {
    auto store = SettingsStore::open(file());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->persistent());
    // The link points to a regular file, so the write must arrive there, which the raw query on
    // real.db checks.
    ASSERT_TRUE(store->setInt("Coin", 8));
  }
  EXPECT_EQ(rawQuery(dir_ / "real.db", "SELECT value FROM store WHERE key = 'Coin'"),
            std::vector<std::vector<std::string>>{{"8"}});
}

TEST_F(SettingsStoreTest, TextPastTheCapReadsAsAbsentAndStaysAsStored) {
  const size_t cap = SettingsStore::kMaxTextBytes;
  makeStoreFile(file(), 0);
  // Written with plain SQL because the store's own setter refuses texts over the cap. Long is one
  // byte over it, Full is exactly at it, and Int is a row marked int that holds four times the cap
  // in digits.
  rawExec(file(), "INSERT INTO store VALUES ('Long', 'text', printf('%." + std::to_string(cap + 1) +
                      "c', ',')), ('Full', 'text', printf('%." + std::to_string(cap) +
                      "c', 'x')), ('Int', 'int', printf('%." + std::to_string(cap * 4) +
                      "c', '1'))");
  {
    auto store = SettingsStore::open(file());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getText("Long"), std::nullopt);
    // The row is still known by its kind, so a text that is too long can be told from a key that
    // is not there.
    EXPECT_EQ(store->kindOf("Long"), StoreKind::Text);
    // The cap itself is still allowed; the limit begins one byte later.
    EXPECT_EQ(store->getText("Full").value_or("").size(), cap);
    // An int row holding a huge text is not an int either.
    EXPECT_EQ(store->getInt("Int"), std::nullopt);
    // A refused write must not leave a cut-off text or an empty row behind.
    EXPECT_FALSE(store->setText("Other", std::string(cap + 1, 'y')));
    EXPECT_FALSE(store->has("Other"));
  }
  // Reading the long text as absent must not shorten or delete it on disk.
  EXPECT_EQ(rawQuery(file(), "SELECT length(value) FROM store WHERE key = 'Long'"),
            std::vector<std::vector<std::string>>{{std::to_string(cap + 1)}});
}

TEST_F(SettingsStoreTest, TransactionKeepsAllOrNothing) {
  auto store = SettingsStore::open(file());
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->setInt("Coin", 1));
  {
    // Ends at the closing brace without commit(), and its destructor then undoes both writes, the
    // changed key as well as the new one.
    engine::StoreTransaction group(*store);
    store->setInt("Coin", 2);
    store->setText("Name", "a");
    // Left without commit: as if the game had been killed here.
  }
  EXPECT_EQ(store->getInt("Coin"), 1);
  EXPECT_FALSE(store->has("Name"));
  {
    engine::StoreTransaction outer(*store);
    store->setInt("Coin", 3);
    {
      engine::StoreTransaction inner(*store);
      store->setText("Name", "b");
      // An inner group that gives up takes the outer one with it.
    }
    // The inner group has already given up, so the outer one cannot succeed any more. Callers have
    // to look at this result, as the write of 3 is lost too.
    EXPECT_FALSE(outer.commit());
  }
  EXPECT_EQ(store->getInt("Coin"), 1);
  {
    engine::StoreTransaction outer(*store);
    store->setInt("Coin", 4);
    {
      engine::StoreTransaction inner(*store);
      store->setText("Name", "c");
      // Inner groups must commit as well; leaving one open at its brace would undo the outer
      // group, as shown above.
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_TRUE(outer.commit());
  }
  store.reset();
  // Read through a new store, so the values must have reached the file and not just the first
  // connection.
  auto again = SettingsStore::open(file());
  EXPECT_EQ(again->getInt("Coin"), 4);
  EXPECT_EQ(again->getText("Name"), "c");
}

TEST_F(SettingsStoreTest, CreatesMissingFoldersAndPlaysInMemoryWhereNoneCanBeMade) {
  auto nested = SettingsStore::open(dir_ / "a" / "b" / "save.db");
  ASSERT_TRUE(nested);
  EXPECT_TRUE(nested->persistent());
  EXPECT_TRUE(nested->setInt("x", 1));

  writeBytes(dir_ / "plain-file", "x");
  // The parent in this path is a regular file, so no folder can be made there, and the file must
  // not be replaced to make room.
  auto inMemory = SettingsStore::open(dir_ / "plain-file" / "save.db");
  ASSERT_TRUE(inMemory);
  EXPECT_FALSE(inMemory->persistent());
  EXPECT_EQ(readBytes(dir_ / "plain-file"), "x");
}

class SettingsStorePath : public testing::Test {
 protected:
  void SetUp() override {
    // The environment belongs to the whole process, so the old values are kept and put back for
    // the tests that follow.
    xdg_ = read("XDG_DATA_HOME");
    home_ = read("HOME");
  }
  void TearDown() override {
    restore("XDG_DATA_HOME", xdg_);
    restore("HOME", home_);
  }
  // Keeps an unset variable apart from an empty one, which restore() must treat differently.
  static std::optional<std::string> read(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> xdg_, home_;
};

TEST_F(SettingsStorePath, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    fs::path expected;
  };
  // A fixed home makes the expected fallback paths the same on each machine.
  setenv("HOME", "/home/robin", 1);
  // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all lead to
  // .local/share under HOME.
  const Case cases[] = {
      {"set", "/data/xdg", "/data/xdg/Bowrider/save.db"},
      {"unset", std::nullopt, "/home/robin/.local/share/Bowrider/save.db"},
      {"empty", "", "/home/robin/.local/share/Bowrider/save.db"},
      {"relative is ignored", "rel/xdg", "/home/robin/.local/share/Bowrider/save.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restore("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(engine::defaultSavePath("Bowrider"), c.expected);
  }
}

// The child writes as fast as it can and reports each committed counter down a pipe; the
// parent kills it at a random moment and checks nothing reported as committed was lost.
[[noreturn]] void writeUntilKilled(const fs::path& path, int reportFd) {
  auto store = SettingsStore::open(path);
  // Each failure leaves with a code of its own, which the parent prints as part of the status.
  if (!store || store->setAside()) _exit(3);
  // Goes on from the last counter on disk, so the numbers keep rising over all rounds.
  int64_t n = store->getInt("counter").value_or(0);
  for (;;) {
    ++n;
    // Text first, so after any crash the label is the counter or one ahead of it.
    if (!store->setText("label", "round " + std::to_string(n))) _exit(4);
    if (!store->setInt("counter", n)) _exit(5);
    // Reported only after the counter has been committed, so a number seen by the parent must be
    // in the file. A kill between the two leaves a commit that was not reported, which is allowed.
    if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(6);
  }
}

TEST_F(SettingsStoreTest, SurvivesKillDuringWrites) {
  std::random_device rd;
  const unsigned seed = rd();
  // Puts the seed into any failure message, so that the same delays can be tried again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(3, 50);

  int64_t committed = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writeUntilKilled(file(), fds[1]);
    }
    // With the parent's write end closed, the child holds the only one, so reads come to an end
    // once it is dead.
    close(fds[1]);
    // Drain as we wait so a full pipe never stalls the child before the kill.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(rng));
    int64_t reported = 0;
    auto drain = [&] {
      int64_t buf[512];
      ssize_t got;
      // Stops when the pipe is empty for now, which gives -1 because reads do not wait, or when
      // the child is gone, which gives 0.
      while ((got = read(fds[0], buf, sizeof buf)) > 0) {
        const size_t count = static_cast<size_t>(got) / sizeof(int64_t);
        // Numbers arrive in rising order, so the last one in the buffer is the newest.
        if (count > 0) reported = buf[count - 1];
      }
    };
    while (std::chrono::steady_clock::now() < killAt) {
      drain();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Fetches what the child wrote between the last pass and its death; without it the check would
    // use too low a number.
    drain();
    close(fds[0]);
    // Dying by the signal is the only accepted end. An exit code would mean that the store failed
    // to open or to write.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended on its own, status " << status;
    // A child killed before its first report leaves 0, and the value from earlier rounds must then
    // still hold.
    committed = std::max(committed, reported);

    // Opening the file after the kill recovers it. The store is closed at the end of the round,
    // before the next fork, because an SQLite connection must not be carried into a child.
    auto store = SettingsStore::open(file());
    ASSERT_TRUE(store);
    ASSERT_FALSE(store->setAside());
    const int64_t counter = store->getInt("counter").value_or(0);
    EXPECT_GE(counter, committed);
    // 0 means that no counter has been committed yet, so a label need not exist.
    if (counter > 0) {
      const auto label = store->getText("label");
      ASSERT_TRUE(label);
      // With counter 7, a kill between rounds leaves "round 7", and a kill after the text but
      // before the number leaves "round 8".
      EXPECT_TRUE(*label == "round " + std::to_string(counter) ||
                  *label == "round " + std::to_string(counter + 1))
          << "counter " << counter << ", label " << *label;
    }
    // Raised to what is really on disk, which may be ahead of the reports; the next round must not
    // fall below it.
    committed = counter;
  }
  EXPECT_GT(committed, 0) << "no round got a single write in";
}

}  // namespace

// Every ledger operation, stopped at each of its save writes in turn (the process killed, or the
// write failed), leaves the save exactly as it was before the operation or as it is after.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ledger.h"
#include "core/profile.h"
#include "core/save_game.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/random.h"
#include "engine/store/settings_store.h"
#include "tests/core/crash_safety_operations.h"
#include "tests/core/faulty_disk.h"
#include "ui/menu_controller.h"

namespace {

namespace fs = std::filesystem;
using testing_disk::Fault;
using testing_disk::FaultyDisk;

// Every row of the store and every journal line, read outside the game.
using Rows = std::map<std::string, std::string>;

Rows rowsOf(const fs::path& path) {
  Rows rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    rows["!"] = "cannot open";
    return rows;
  }
  auto collect = [&](const char* sql, const char* prefix) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
      rows["!"] = sqlite3_errmsg(db);
      return;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      rows[std::string(prefix) + (k ? k : "")] = v ? v : "";
    }
    sqlite3_finalize(st);
  };
  collect("SELECT key, kind || ':' || quote(value) FROM store", "");
  collect("SELECT seq, entry FROM journal", "journal ");
  sqlite3_close(db);
  return rows;
}

// The differences, for a message.
std::string diff(const Rows& a, const Rows& b) {
  std::string out;
  for (const auto& [k, v] : a) {
    const auto it = b.find(k);
    if (it == b.end())
      out += "  only before: " + k + "\n";
    else if (it->second != v)
      out += "  changed: " + k + "\n";
  }
  for (const auto& [k, v] : b)
    if (!a.count(k)) out += "  only after: " + k + "\n";
  return out;
}

class CrashSafety : public testing::TestWithParam<crash_safety::Operation> {
 protected:
  void SetUp() override {
    engine::setVerbose(false);
    // One calendar day and one random sequence for every run, so that "after" is one state.
    ui::MenuController::setDateReader([] {
      return std::optional<ui::MenuController::LocalDate>({5, 3, 2026});
    });
    dir = fs::temp_directory_path() /
          ("bowrider-crash-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    start = dir / "start.db";
    {
      // A played save: the first-run values, then what the operation needs.
      auto store = engine::SettingsStore::open(start);
      engine::World world;
      world.create("Save").addComponent<core::SaveGame>(*store);
      if (GetParam().setup) GetParam().setup(*store);
    }
    before = rowsOf(start);
  }
  void TearDown() override {
    ui::MenuController::setDateReader(nullptr);
    fs::remove_all(dir);
    engine::setVerbose(true);
  }

  // A fresh copy of the starting save.
  fs::path copy(const std::string& name) {
    const fs::path p = dir / name;
    fs::copy_file(start, p, fs::copy_options::overwrite_existing);
    return p;
  }

  // Opens the save, reads the profile and commits the operation, as the game does. True when
  // the commit went through.
  static bool apply(const fs::path& path) {
    auto store = engine::SettingsStore::open(path);
    if (!store) return false;
    core::Ledger ledger(*store, core::readProfile(*store));
    engine::random().seed(7);
    return ledger.commit(GetParam().name, GetParam().change);
  }

  static inline int counter = 0;
  fs::path dir;
  fs::path start;
  Rows before;
};

TEST_P(CrashSafety, AKillAtEveryWriteLeavesTheSaveBeforeOrAfter) {
  // The whole operation once, counting its writes.
  const fs::path whole = copy("whole.db");
  int64_t writes = 0;
  {
    FaultyDisk disk(Fault::None, 0);
    ASSERT_TRUE(apply(whole)) << "the operation itself must succeed on this save";
    writes = disk.writes();
  }
  const Rows after = rowsOf(whole);
  ASSERT_NE(after, before) << "the operation changed nothing";
  ASSERT_GT(writes, 0);

  bool sawBefore = false;
  for (int64_t at = 1; at <= writes; ++at) {
    SCOPED_TRACE("killed at write " + std::to_string(at) + " of " + std::to_string(writes));
    const fs::path killed = copy("killed.db");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FaultyDisk disk(Fault::Kill, at);
      apply(killed);
      _exit(disk.struck() ? 3 : 0);  // not reached when the kill struck
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    const Rows now = rowsOf(killed);
    sawBefore = sawBefore || now == before;
    EXPECT_TRUE(now == before || now == after) << "against before:\n"
                                               << diff(before, now) << "against after:\n"
                                               << diff(after, now);
  }
  EXPECT_TRUE(sawBefore) << "no kill came before the commit";
}

TEST_P(CrashSafety, AFailedWriteChangesNothingAndTheProfileSaysSo) {
  int64_t writes = 0;
  {
    FaultyDisk disk(Fault::None, 0);
    ASSERT_TRUE(apply(copy("whole.db")));
    writes = disk.writes();
  }
  const Rows after = rowsOf(dir / "whole.db");
  for (int64_t at = 1; at <= writes; ++at) {
    SCOPED_TRACE("failed at write " + std::to_string(at) + " of " + std::to_string(writes));
    const fs::path failed = copy("failed.db");
    bool committed = false;
    core::Profile held;
    {
      auto store = engine::SettingsStore::open(failed);
      ASSERT_NE(store, nullptr);
      core::Ledger ledger(*store, core::readProfile(*store));
      engine::random().seed(7);
      {
        FaultyDisk disk(Fault::Fail, at);
        committed = ledger.commit(GetParam().name, GetParam().change);
      }
      held = ledger.profile();
    }
    const Rows now = rowsOf(failed);
    // A write after the commit (a checkpoint) may fail with the operation already kept.
    EXPECT_EQ(now, committed ? after : before) << diff(committed ? after : before, now);
    auto reopened = engine::SettingsStore::open(failed);
    EXPECT_EQ(core::readProfile(*reopened), held) << "the profile in memory and the save differ";
  }
}

INSTANTIATE_TEST_SUITE_P(Ledger, CrashSafety, testing::ValuesIn(crash_safety::operations()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

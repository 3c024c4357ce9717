// Running the built bowrider executable from end-to-end tests, and reading its save file with
// plain sqlite3 as a player's tool would.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/build_paths.h"

namespace apptest {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

/// A fresh folder under the test temp dir, named for `what`, this process and a random number.
inline fs::path freshDir(const std::string& what) {
  std::random_device rd;
  const fs::path dir =
      fs::path(testing::TempDir()) /
      ("bowrider-" + what + "-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
  fs::create_directories(dir);
  return dir;
}

/// Runs the executable with `args`; standard error goes through a file in `dir`. As root,
/// `unprivileged` runs it as nobody (root reads and writes any file). `shell` runs first in
/// the same shell (limits: "ulimit -f 1;").
inline RunResult runGame(const fs::path& dir, const std::vector<std::string>& args,
                         bool unprivileged = false, const std::string& shell = "") {
  const fs::path errFile = dir / "stderr.txt";
  std::string cmd = quote(build_paths::gameExe());
  if (unprivileged && geteuid() == 0)
    cmd = "setpriv --reuid=65534 --regid=65534 --clear-groups " + cmd;
  cmd = shell + cmd;
  for (const std::string& a : args) cmd += " " + quote(a);
  cmd += " 2>" + quote(errFile.string()) + " </dev/null";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) {
    ADD_FAILURE() << "cannot start " << cmd;
    return r;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = readBytes(errFile);
  fs::remove(errFile);
  return r;
}

using Stored = std::pair<std::string, std::string>;

/// A stored value as (kind, value as text); nullopt when the key is absent.
inline std::optional<Stored> storedValue(const fs::path& db, const std::string& key) {
  sqlite3* h = nullptr;
  std::optional<Stored> result;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << db << ": " << sqlite3_errmsg(h);
    sqlite3_close(h);
    return result;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, "SELECT kind, value FROM store WHERE key = ?", -1, &st, nullptr) !=
      SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(h);
  } else {
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) {
      auto text = [&](int col) {
        const unsigned char* t = sqlite3_column_text(st, col);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
      };
      result = std::make_pair(text(0), text(1));
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(h);
  return result;
}

inline void execSql(const fs::path& db, const std::string& sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(h);
}

}  // namespace apptest

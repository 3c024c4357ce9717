// End-to-end: a short soak, battle after battle in one process with trips through the menu,
// against a save past the first-play tutorial. Built with the asan preset, the same run is
// checked by the sanitizers and the leak checker: any report makes the run fail.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/app_runner.h"

namespace {

namespace fs = std::filesystem;
using apptest::lines;
using apptest::RunResult;

TEST(AppSoak, PlaysBothModesInTurnThroughTheMenuAndMemoryHolds) {
  const fs::path dir = apptest::freshDir("soak");
  const fs::path save = dir / "save.db";
  const RunResult first =
      apptest::runGame(dir, {"--headless", "--save", save.string(), "--seconds", "1"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  std::string done;
  for (int i = 0; i < 59; ++i) done += i ? ",1" : "1";
  apptest::execSql(save, "UPDATE store SET value = '" + done + "' WHERE key = 'Turtorial';");

  // The sanitizer holds freed memory back (256 MB by default) so a late use of it is caught;
  // filling that hold would look like growth. A small one fills before battle 10.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanBefore = asan ? asan : "";
  setenv("ASAN_OPTIONS",
         (asanBefore + (asanBefore.empty() ? "" : ":") + "detect_leaks=1:quarantine_size_mb=8")
             .c_str(),
         1);
  const int battles = 12;
  const RunResult r = apptest::runGame(dir, {"--headless", "--save", save.string(), "--soak",
                                             std::to_string(battles), "--seed", "3"});
  if (asan)
    setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
  else
    unsetenv("ASAN_OPTIONS");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.err.find("ERROR: AddressSanitizer"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;

  // Every result is followed by its soak line; the modes take turns with the menu between.
  std::vector<std::string> kinds;
  std::vector<long> rss;
  bool menuSinceResult = true;
  std::string doneLine;
  for (const std::string& l : lines(r.out)) {
    if (l.rfind("battle: ", 0) == 0 || l.rfind("hunt: ", 0) == 0) {
      EXPECT_TRUE(menuSinceResult) << "two battles without the menu between: " << l;
      kinds.push_back(l.substr(0, l.find(':')));
      menuSinceResult = false;
    } else if (l == "screen: Menu") {
      menuSinceResult = true;
    } else if (l.rfind("soak: battle=", 0) == 0) {
      int k = 0;
      long kb = 0;
      ASSERT_EQ(std::sscanf(l.c_str(), "soak: battle=%d rss=%ld kB", &k, &kb), 2) << l;
      EXPECT_EQ(k, static_cast<int>(rss.size()) + 1);
      EXPECT_EQ(k, static_cast<int>(kinds.size())) << l;
      rss.push_back(kb);
    } else if (l.rfind("soak: done", 0) == 0) {
      doneLine = l;
    }
  }
  ASSERT_EQ(rss.size(), static_cast<size_t>(battles)) << r.out;
  for (size_t i = 1; i < kinds.size(); ++i)
    EXPECT_NE(kinds[i], kinds[i - 1]) << "battle " << i + 1 << " is the same mode as the last";
  EXPECT_NE(doneLine.find("battles=12"), std::string::npos) << doneLine;
  // Resident memory after the last battle within a tenth of what it was after battle 10.
  EXPECT_LE(static_cast<double>(rss.back()), static_cast<double>(rss[9]) * 1.10)
      << "after 10: " << rss[9] << " kB, after " << battles << ": " << rss.back() << " kB";
  fs::remove_all(dir);
}

}  // namespace

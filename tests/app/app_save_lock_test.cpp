// One copy of the game a save: a second copy says so once, exits with its own status and leaves
// the save as it was; a copy that died leaves the save free.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/store/save_lock.h"
#include "tests/app/app_runner.h"

namespace {

namespace fs = std::filesystem;
using apptest::lines;
using apptest::readBytes;
using apptest::RunResult;

std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(AppSaveLock, ASecondCopyLeavesTheSaveAloneAndADeadCopyFreesIt) {
  const fs::path dir = apptest::freshDir("lock");
  const fs::path save = dir / "save.db";
  const std::vector<std::string> play = {"--headless", "--save", save.string(), "--seconds", "2"};
  ASSERT_EQ(apptest::runGame(dir, play).exitCode, 0);
  const std::string before = readBytes(save);
  const std::vector<std::string> files = names(dir);

  {
    // This process stands for the copy that plays on.
    engine::SaveLock first;
    std::string why;
    ASSERT_EQ(first.take(save, why), engine::SaveLock::Result::Held) << why;
    const RunResult r = apptest::runGame(dir, play);
    EXPECT_EQ(r.exitCode, app::kSecondCopyExit) << r.err;
    size_t said = 0;
    for (const std::string& l : lines(r.err)) said += l.find("another copy") != std::string::npos;
    EXPECT_EQ(said, 1u) << r.err;
    EXPECT_EQ(r.out.find("screen: "), std::string::npos) << "nothing was played";
    EXPECT_EQ(readBytes(save), before);
    EXPECT_EQ(names(dir), files) << "no journal made, nothing set aside";
  }

  // A copy killed while it held the save: the system let go of its lock. The child says on a
  // pipe once it holds the save.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::SaveLock held;
    std::string why;
    const char said = held.take(save, why) == engine::SaveLock::Result::Held ? 'y' : 'n';
    if (write(ready[1], &said, 1) != 1) _exit(1);
    alarm(30);  // never outlives a test that failed before killing it
    pause();
    _exit(0);
  }
  close(ready[1]);
  char said = 0;
  ASSERT_EQ(read(ready[0], &said, 1), 1);
  close(ready[0]);
  ASSERT_EQ(said, 'y');
  EXPECT_EQ(apptest::runGame(dir, play).exitCode, app::kSecondCopyExit);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  const RunResult after = apptest::runGame(dir, play);
  EXPECT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(after.err.find("another copy"), std::string::npos) << after.err;
  fs::remove_all(dir);
}

TEST(SaveLock, OneHolderAtATimeAndOnlyOfARegularFile) {
  const fs::path dir = apptest::freshDir("savelock");
  const fs::path save = dir / "save.db";
  std::string why;
  engine::SaveLock none;
  EXPECT_EQ(none.take(save, why), engine::SaveLock::Result::NoLock) << "nothing there yet";
  EXPECT_EQ(none.take(dir, why), engine::SaveLock::Result::NoLock) << "a folder";
  std::ofstream(save) << "x";
  {
    engine::SaveLock a, b;
    EXPECT_EQ(a.take(save, why), engine::SaveLock::Result::Held);
    EXPECT_EQ(a.take(save, why), engine::SaveLock::Result::Held) << "taking again keeps it";
    EXPECT_EQ(b.take(save, why), engine::SaveLock::Result::Taken);
    // The file replaced under the holder (a damaged save set aside): the new one is taken.
    fs::rename(save, dir / "aside.db");
    std::ofstream(save) << "y";
    EXPECT_EQ(b.take(save, why), engine::SaveLock::Result::Held);
    EXPECT_EQ(a.take(save, why), engine::SaveLock::Result::Taken);
  }
  engine::SaveLock c;
  EXPECT_EQ(c.take(save, why), engine::SaveLock::Result::Held) << "let go with its holders";
  fs::remove_all(dir);
}

}  // namespace

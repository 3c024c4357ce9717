// Opening outside addresses: which links pass, what reaches the launcher, and the real spawn.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/platform/open_external.h"

namespace {

// Replaces the launcher for the length of one test, so the addresses passed on are recorded and no
// browser starts.
class OpenExternal : public testing::Test {
 protected:
  OpenExternal() {
    auto r = std::make_unique<engine::RecordingLauncher>();
    // The raw pointer is taken before the move, which empties `r`. The engine owns the recorder
    // from then on, so the pointer holds only while that launcher stays set.
    recorder = r.get();
    engine::setLauncher(std::move(r));
  }
  // Null brings back the default launcher, so no later test reaches this recorder.
  ~OpenExternal() override { engine::setLauncher(nullptr); }
  engine::RecordingLauncher* recorder = nullptr;
};

TEST_F(OpenExternal, OnlyWebAndMarketLinksPass) {
  struct Case {
    const char* name;
    // A std::string, not a C string, so the "nul" case keeps its bytes: 19 for the address, then
    // the nul and the x, 21 in all.
    std::string url;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"http", "http://example.com/page", true},
      {"https upper case", "HTTPS://play.google.com/store/apps/details?id=com.norvane.bowrider",
       true},
      {"mixed case", "hTtP://example.com", true},
      {"market", "market://details?id=com.norvane.bowrider", true},
      {"javascript", "javascript:alert(1)", false},
      {"file", "file:///etc/passwd", false},
      {"empty", "", false},
      {"no scheme", "example.com", false},
      {"no slashes", "http:example.com", false},
      {"no host", "https:///path", false},
      {"empty market", "market://", false},
      {"space inside", "http://example.com/a b", false},
      {"leading space", " http://example.com", false},
      {"newline", "http://example.com/\nrm -rf", false},
      {"tab", "http://example.com/\t", false},
      {"nul", std::string("http://example.com/\0x", 21), false},
      {"delete", "http://example.com/\x7f", false},
      {"option lookalike", "--help", false},
      {"longest allowed", "https://h/" + std::string(engine::kMaxExternalLinkLength - 10, 'a'),
       true},
      {"one too long", "https://h/" + std::string(engine::kMaxExternalLinkLength - 9, 'a'), false},
  };
  // Hides the expected refusals. The loop uses EXPECT, not ASSERT, so a failed case still reaches
  // the line that shows errors again for later tests.
  engine::setErrorsShown(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the count below belongs to this address alone.
    recorder->calls.clear();
    // An empty text means no problem. The check and the opening call must give the same verdict.
    EXPECT_EQ(engine::externalLinkProblem(c.url).empty(), c.opens);
    EXPECT_EQ(engine::openExternal(c.url), c.opens);
    EXPECT_EQ(recorder->calls.size(), c.opens ? 1u : 0u) << "refused links never reach the desktop";
  }
  engine::setErrorsShown(true);
}

TEST_F(OpenExternal, HandsTheAddressAsOneArgument) {
  // Characters a shell would act on stay inside the one argument.
  const std::string url = "https://example.com/a;b&c=$(d)|e'f\"";
  ASSERT_TRUE(engine::openExternal(url));
  // Stops here if nothing was recorded, as indexing an empty list below would be undefined.
  ASSERT_EQ(recorder->calls.size(), 1u);
  // Program and address are separate elements and the address comes through unchanged, with no
  // quoting added.
  EXPECT_EQ(recorder->calls[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(OpenExternal, RefusalsAreLogged) {
  testing::internal::CaptureStderr();
  engine::openExternal("javascript:alert(1)");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("OPEN: error: refused 'javascript:alert(1)'"), std::string::npos) << log;
}

TEST(Launcher, TheDefaultOnlyLogs) {
  // Headless runs and tests never start a browser unless a window's run asks for one.
  engine::setLauncher(nullptr);
  engine::setVerbose(true);
  testing::internal::CaptureStderr();
  // The default reports success although it starts nothing, so callers see the same result as with
  // a real launcher.
  EXPECT_TRUE(engine::openExternal("https://example.com/x"));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("OPEN: would run: xdg-open https://example.com/x"), std::string::npos) << log;
}

TEST(SpawnLauncher, MissingProgramIsLoggedNotFatal) {
  engine::SpawnLauncher spawn;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(spawn.launch({"bowrider-no-such-opener", "http://example.com"}));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("cannot start 'bowrider-no-such-opener'"), std::string::npos) << log;
  // A failed start must not be counted as a child, or there would be an entry with nothing to
  // collect.
  EXPECT_EQ(spawn.running(), 0u);
}

TEST(SpawnLauncher, StartsWithoutWaitingAndReapsLater) {
  engine::SpawnLauncher spawn;
  // Half a second is long enough for the child to be still running when the count is read on the
  // next line.
  ASSERT_TRUE(spawn.launch({"sleep", "0.5"}));
  EXPECT_EQ(spawn.running(), 1u) << "launch waited for the child to end";
  // Polls for at most 300 x 10 ms, about 3 seconds, and stops as soon as the child has been
  // collected.
  for (int i = 0; i < 300 && spawn.running() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    spawn.reap();
  }
  EXPECT_EQ(spawn.running(), 0u) << "the ended child was never collected";
}

TEST(SpawnLauncher, TheOpenerInheritsNoFilesOfTheGame) {
  // A file the game holds open; the child writes where each of its own descriptors leads.
  const std::string held = testing::TempDir() + "bowrider-held-" + std::to_string(::getpid());
  // The process id keeps test runs going on at the same time from sharing files.
  const std::string out = testing::TempDir() + "bowrider-fds-" + std::to_string(::getpid());
  // Opened without O_CLOEXEC, so the descriptor would pass through exec into the child unless the
  // launcher shuts it out.
  const int fd = ::open(held.c_str(), O_CREAT | O_WRONLY, 0600);
  // Below 3 it would be one of the standard streams, which are a different matter from the game's
  // files.
  ASSERT_GE(fd, 3);
  engine::SpawnLauncher spawn;
  // `$$` is the shell's own process id, so the loop lists the shell's descriptors and not those of
  // each readlink.
  ASSERT_TRUE(spawn.launch({"sh", "-c", "for f in /proc/$$/fd/*; do readlink $f; done > " + out}));
  for (int i = 0; i < 300 && spawn.running() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    spawn.reap();
  }
  ::close(fd);
  // Read after the wait above, when the child has had time to end and its list is complete.
  std::ifstream in(out);
  std::vector<std::string> targets;
  for (std::string line; std::getline(in, line);) targets.push_back(line);
  // Without this an empty list would pass the next check while proving nothing.
  EXPECT_FALSE(targets.empty());
  EXPECT_EQ(std::count(targets.begin(), targets.end(), held), 0)
      << "the game's file reached the opener";
  EXPECT_EQ(std::count(targets.begin(), targets.end(), "/dev/null"), 1) << "stdin is /dev/null";
  std::remove(held.c_str());
  std::remove(out.c_str());
}

}  // namespace

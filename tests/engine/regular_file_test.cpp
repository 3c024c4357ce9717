// Tests of the command line's files: only regular files are read or written, no open waits on a
// pipe, reads are bounded and a write replaces the old file whole or leaves it as it was.
#include "engine/platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder with one of each kind of entry: a regular file of 12 bytes, a
// pipe, a link to the file and a link whose target is never made.
class RegularFile : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The process id and a random number keep test processes that run at the same time out of each
    // other's folders.
    dir = fs::path(testing::TempDir()) /
          ("bowrider-regular-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(dir);
    // A failure here is fatal, so the test body is skipped rather than run without its pipe.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    // The unnamed stream closes at the end of this statement, so the 12 bytes are on disk before a
    // test reads them.
    std::ofstream(dir / "file") << "twelve bytes";
    fs::create_symlink(dir / "file", dir / "link");
    fs::create_symlink(dir / "gone", dir / "dangling");
  }
  void TearDown() override { fs::remove_all(dir); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted to compare with a fixed
    // list.
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir;
};

TEST_F(RegularFile, OnlyRegularFilesAndLinksToThemPass) {
  struct Case {
    const char* name;
    bool mayBeMissing;
    const char* kind;
  };
  // An empty kind means the path passes. "new" appears twice to show that only the flag decides
  // about a missing path, while a dangling link is refused even with the flag set.
  const Case cases[] = {
      {"file", false, ""},
      {"link", false, ""},
      {"new", true, ""},
      {"new", false, "missing"},
      {"pipe", true, "a pipe"},
      {".", true, "a folder"},
      {"dangling", true, "a link to nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::notARegularFile(dir / c.name, c.mayBeMissing), c.kind);
  }
  EXPECT_EQ(engine::notARegularFile("/dev/full", true), "a device");
}

TEST_F(RegularFile, ReadsAreBoundedAndNeverWaitOnAPipe) {
  std::string why;
  // The bound is inclusive: 12 bytes pass a limit of 12, and a limit of 11 refuses the file
  // instead of returning its first 11 bytes.
  EXPECT_EQ(engine::readRegularFile(dir / "file", 12, why), "twelve bytes");
  EXPECT_EQ(engine::readRegularFile(dir / "link", 100, why), "twelve bytes");
  EXPECT_FALSE(engine::readRegularFile(dir / "file", 11, why));
  EXPECT_EQ(why, "longer than 11 bytes");
  // Nobody writes to the pipe: a blocking open would never return.
  EXPECT_FALSE(engine::readRegularFile(dir / "pipe", 100, why));
  EXPECT_EQ(why, "a pipe, not a file");
  EXPECT_FALSE(engine::readRegularFile(dir / "new", 100, why));
  EXPECT_FALSE(why.empty());
}

TEST_F(RegularFile, AWriteReplacesTheFileWholeOrLeavesEverythingAsItWas) {
  // Parentheses again give a count and a value: 100000 bytes of 7, far longer than the 12 bytes
  // they replace.
  const std::vector<std::uint8_t> bytes(100000, 7);
  std::string why;
  ASSERT_TRUE(engine::writeFileWhole(dir / "file", bytes, why)) << why;
  EXPECT_EQ(fs::file_size(dir / "file"), bytes.size());
  ASSERT_TRUE(engine::writeFileWhole(dir / "new", bytes, why)) << why;
  EXPECT_EQ(fs::file_size(dir / "new"), bytes.size());
  for (const char* target : {"pipe", "dangling", "."}) {
    SCOPED_TRACE(target);
    EXPECT_FALSE(engine::writeFileWhole(dir / target, bytes, why));
    EXPECT_NE(why.find("not a file"), std::string::npos) << why;
  }
  // The full listing shows that no temporary file stays in the folder and that writing to
  // "dangling" did not create its target, "gone".
  EXPECT_EQ(names(), (std::vector<std::string>{"dangling", "file", "link", "new", "pipe"}));
  EXPECT_EQ(fs::status(dir / "pipe").type(), fs::file_type::fifo) << "never replaced";
  // A folder that takes no new file: the old one stays, nothing is left behind.
  if (geteuid() != 0) {
    // Read and execute still let files in the folder be found and opened, but no entry can be
    // created, renamed or removed.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(engine::writeFileWhole(dir / "file", {}, why));
    // Permissions come back before the last check and before TearDown, which could not delete the
    // files otherwise. The check above is non-fatal, so this line is reached even if it fails.
    fs::permissions(dir, fs::perms::owner_all);
    // The refused write was of no bytes, so a file truncated in place would show up here as size
    // 0.
    EXPECT_EQ(fs::file_size(dir / "file"), bytes.size());
  }
}

}  // namespace

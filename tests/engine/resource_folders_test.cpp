// Tests of where a built or an installed game looks for its data and assets.
#include "engine/resources/resource_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Builds a small imitation of an installed system under the temporary folder. The process id in
// its name keeps test runs at the same time apart, and what an earlier run left there is removed
// first.
class ResourceFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("bowrider-folders-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "usr" / "bin");
    fs::create_directories(root_ / "src" / "data");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

// The paths are relative to the fixture's root, so a case reads like an installed file tree.
struct FolderCase {
  const char* name;
  std::vector<const char*> present;  // folders made under the root
  const char* exeFolder;             // "" = unknown
  const char* expected;
};

TEST_F(ResourceFolders, PrefersBesideTheBinaryThenTheInstallThenTheBuild) {
  const FolderCase cases[] = {
      {"nothing installed: the build-time folder", {}, "usr/bin", "src/data"},
      {"installed under share/bowrider",
       {"usr/share/bowrider/data"},
       "usr/bin",
       "usr/share/bowrider/data"},
      {"beside the binary wins over an install",
       {"usr/bin/data", "usr/share/bowrider/data"},
       "usr/bin",
       "usr/bin/data"},
      {"unknown binary: the build-time folder", {"usr/share/bowrider/data"}, "", "src/data"},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before made. The build-time folder src/data lies outside usr and stays,
    // so there is something to fall back on.
    fs::remove_all(root_ / "usr");
    fs::create_directories(root_ / "usr" / "bin");
    for (const char* p : c.present) fs::create_directories(root_ / p);
    // An unknown binary has to be a truly empty path: joining "" to root_ would give the root
    // folder instead.
    const fs::path exe = *c.exeFolder ? root_ / c.exeFolder : fs::path();
    EXPECT_EQ(engine::locateResourceFolder(exe, "data", root_ / "src" / "data"),
              root_ / c.expected);
  }
}

TEST_F(ResourceFolders, AFileNamedLikeTheFolderIsNotIt) {
  // A stray file called "data" beside the binary must not hide the installed folder.
  std::ofstream(root_ / "usr" / "bin" / "data") << "not a folder";
  fs::create_directories(root_ / "usr" / "share" / "bowrider" / "data");
  EXPECT_EQ(engine::locateResourceFolder(root_ / "usr" / "bin", "data", root_ / "src" / "data"),
            root_ / "usr" / "share" / "bowrider" / "data");
}

TEST(ExecutableFolder, IsTheFolderOfThisTestBinary) {
  const fs::path folder = engine::executableFolder();
  // An empty path means the folder is unknown, and the checks below would then say nothing useful.
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::is_directory(folder));
  // Relies on the test program being built under this name.
  EXPECT_TRUE(fs::exists(folder / "bowrider_tests")) << folder;
}

}  // namespace

// Tests of resource lookup: game paths, the data folder override and loading text files.
#include "engine/resources/resources.h"
#include "tests/build_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Checks how game paths with either slash become relative paths, and how lookups on real files
// behave. The PathCase table goes through resourceRelative and touches no disk. The ResourceFiles
// tests write files into a temporary folder first and then ask the engine for them, with
// BOWRIDER_DATA naming that folder. The variable belongs to the whole process, so the fixture has
// to restore it before another test runs.
struct PathCase {
  const char* gamePath;
  std::optional<std::string> expected;  // nullopt: refused
};

class ResourceRelative : public ::testing::TestWithParam<PathCase> {};

TEST_P(ResourceRelative, MapsGamePathsAndRefusesEscapes) {
  const PathCase& c = GetParam();
  auto rel = engine::resourceRelative(c.gamePath);
  if (!c.expected) {
    // The message may dereference rel because it is built only when the expectation fails, which
    // is when rel holds a value.
    EXPECT_FALSE(rel.has_value()) << c.gamePath << " -> " << rel->generic_string();
  } else {
    ASSERT_TRUE(rel.has_value()) << c.gamePath;
    EXPECT_EQ(rel->generic_string(), *c.expected);
    EXPECT_TRUE(rel->is_relative());
  }
}

// "..hidden" passes because only a whole ".." component is refused, not a name that starts with
// dots. "MapData/.." is refused although it would lead back to the root itself.
INSTANTIATE_TEST_SUITE_P(
    ResourcePaths, ResourceRelative,
    ::testing::Values(PathCase{"MapData\\Mapdata", "MapData/Mapdata"},
                      PathCase{"Sprites\\UI\\PanelGray", "Sprites/UI/PanelGray"},
                      PathCase{"Sprites/UI\\PanelGray", "Sprites/UI/PanelGray"},
                      PathCase{"Mapdata", "Mapdata"}, PathCase{"..hidden", "..hidden"},
                      PathCase{"/etc/passwd", std::nullopt},
                      PathCase{"\\MapData\\Mapdata", std::nullopt},
                      PathCase{"..\\secret", std::nullopt}, PathCase{"../secret", std::nullopt},
                      PathCase{"MapData\\..\\..\\secret", std::nullopt},
                      PathCase{"MapData/..", std::nullopt}, PathCase{"", std::nullopt}));

// Points BOWRIDER_DATA at a fresh folder for the test and puts the old value back after.
class ResourceFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied, since a later setenv may invalidate the pointer from getenv.
    if (const char* v = std::getenv("BOWRIDER_DATA")) saved_ = v;
    // The process id separates parallel runs and the test name separates tests within one run.
    dir_ = fs::temp_directory_path() /
           ("bowrider-res-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ::setenv("BOWRIDER_DATA", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_)
      ::setenv("BOWRIDER_DATA", saved_->c_str(), 1);
    else
      ::unsetenv("BOWRIDER_DATA");
    fs::remove_all(dir_);
  }
  void write(const fs::path& rel, const std::string& text) {
    fs::create_directories((dir_ / rel).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // engine reads it.
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }

  fs::path dir_;
  std::optional<std::string> saved_;
};

TEST_F(ResourceFiles, DataFolderFollowsTheEnvironment) {
  EXPECT_EQ(engine::dataFolder(), dir_);
  ::setenv("BOWRIDER_DATA", "", 1);
  EXPECT_EQ(engine::dataFolder(), fs::path(build_paths::dataDir())) << "empty means unset";
}

TEST_F(ResourceFiles, LoadsByGamePathTryingJsonThenTxtThenBare) {
  write("MapData/Mapdata.json", "{\"levels\": 300}");
  write("MapData/Mapdata.txt", "not this one");
  write("Text/Credits.txt", "made by us\n");
  write("Text/Plain", "no extension");

  EXPECT_EQ(engine::loadTextResource("MapData\\Mapdata"), "{\"levels\": 300}");
  EXPECT_EQ(engine::loadTextResource("Text\\Credits"), "made by us\n");
  EXPECT_EQ(engine::loadTextResource("Text/Plain"), "no extension");
  // With an extension already given, Credits.txt.json and Credits.txt.txt do not exist, so the
  // bare name matches last.
  EXPECT_EQ(engine::loadTextResource("Text/Credits.txt"), "made by us\n");
}

TEST_F(ResourceFiles, MissingOrEscapingResourceIsNullopt) {
  write("MapData/Mapdata.json", "{}");
  fs::create_directories(dir_ / "MapData" / "Levels");
  // A real file just outside the data folder must stay out of reach.
  const std::string outside = dir_.filename().string() + "-outside";
  // The .txt ending matters: if ".." were let through, the lookup would find this file, so nullopt
  // below proves the refusal. It lies outside dir_, so TearDown would not remove it.
  std::ofstream(dir_.parent_path() / (outside + ".txt")) << "secret";

  EXPECT_EQ(engine::loadTextResource("MapData\\Missing"), std::nullopt);
  EXPECT_EQ(engine::loadTextResource("Nowhere\\Mapdata"), std::nullopt);
  EXPECT_EQ(engine::loadTextResource("MapData\\Levels"), std::nullopt) << "a folder is no file";
  EXPECT_EQ(engine::loadTextResource("..\\" + outside), std::nullopt);
  fs::remove(dir_.parent_path() / (outside + ".txt"));
}

TEST_F(ResourceFiles, FindResourceLooksInTheGivenFolderOnly) {
  write("Sprites/UI/PanelGray.png", "png");
  auto found = engine::findResource(dir_, "Sprites\\UI\\PanelGray", {".webp", ".png"});
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, dir_ / "Sprites/UI/PanelGray.png");
  // From this root the path would be Sprites/Sprites/UI/PanelGray.png. The data folder does hold
  // the picture, but it is not used as a fallback.
  EXPECT_EQ(engine::findResource(dir_ / "Sprites", "Sprites\\UI\\PanelGray", {".png"}),
            std::nullopt);
  EXPECT_EQ(engine::findResource(dir_, "Sprites\\UI\\PanelGray", {".jpg"}), std::nullopt);
}

TEST_F(ResourceFiles, ReadFileTellsEmptyFromUnreadable) {
  write("empty.txt", "");
  EXPECT_EQ(engine::readFile(dir_ / "empty.txt"), std::string());
  EXPECT_EQ(engine::readFile(dir_ / "missing.txt"), std::nullopt);
  EXPECT_EQ(engine::readFile(dir_), std::nullopt) << "a folder cannot be read as a file";
}

}  // namespace

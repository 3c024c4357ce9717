// Checks the painted sprites: every listed PNG decodes at its registered size with some ink, and
// every sprite path the game builds for gems, circles, skills, items and panels is there.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/static_var.h"
#include "engine/render/layered_sprite.h"
#include "engine/resources/resources.h"
#include "tests/build_paths.h"

namespace {

namespace fs = std::filesystem;

fs::path assetDir() {
  return build_paths::assetDir();
}

// Game paths use backslashes and carry no extension, so Sprites\UI\PanelGray becomes
// Sprites/UI/PanelGray.png under the asset folder.
fs::path pngFor(const std::string& gamePath) {
  std::string rel = gamePath;
  for (char& c : rel)
    if (c == '\\') c = '/';
  return assetDir() / (rel + ".png");
}

/// What one PNG holds, as far as these tests care.
struct PngFacts {
  // Stays false, with both sizes at zero, when loading or conversion fails; the broken fixture
  // expects exactly that.
  bool decoded = false;
  int width = 0;
  int height = 0;
  bool hasInk = false;  // some pixel is not fully transparent
};

PngFacts inspect(const fs::path& file) {
  PngFacts facts;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return facts;
  // RGBA32 fixes the byte order in memory as red, green, blue, alpha whatever the PNG stored,
  // which is why the scan below can read alpha at byte x * 4 + 3.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // The converted surface is a separate one, so the loaded one is freed before the null check and
  // neither way out leaks it.
  SDL_FreeSurface(loaded);
  if (!rgba) return facts;
  facts.decoded = true;
  facts.width = rgba->w;
  facts.height = rgba->h;
  SDL_LockSurface(rgba);
  // One inked pixel settles the answer: the break leaves the row and this condition ends the
  // remaining rows.
  for (int y = 0; y < rgba->h && !facts.hasInk; ++y) {
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width * 4.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 0) {
        facts.hasInk = true;
        break;
      }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return facts;
}

// A missing sprites.txt gives an empty list rather than an error, so callers that need entries
// must check for that themselves.
std::vector<std::string> listedPaths() {
  std::vector<std::string> paths;
  std::ifstream in(assetDir() / "sprites.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) paths.push_back(line);
  return paths;
}

struct Registered {
  std::string path;
  int width = 0;
  int height = 0;
  bool layered = false;  // written as <path>.layers.json, made of other sprites
};

std::optional<std::vector<Registered>> registeredSprites() {
  std::ifstream in(assetDir() / "sprites.json");
  if (!in) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which is not an array and
  // so ends as nullopt below.
  nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
  if (!all.is_array()) return std::nullopt;
  std::vector<Registered> out;
  // A missing key falls back to an empty path or a zero size. The mere presence of "layers" marks
  // an entry as layered.
  for (const auto& e : all)
    out.push_back(
        {e.value("path", ""), e.value("width", 0), e.value("height", 0), e.contains("layers")});
  return out;
}

TEST(ArtAssets, ListAndSizesDescribeTheSameSprites) {
  std::vector<std::string> listed = listedPaths();
  ASSERT_FALSE(listed.empty()) << "no sprites listed in " << (assetDir() / "sprites.txt");
  auto registered = registeredSprites();
  ASSERT_TRUE(registered.has_value()) << "sprites.json missing or not a JSON array";
  // This has to stop the test on a mismatch, because the loop below indexes the registered sprites
  // by positions in the list.
  ASSERT_EQ(registered->size(), listed.size());
  for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ((*registered)[i].path, listed[i]);
  std::set<std::string> unique(listed.begin(), listed.end());
  EXPECT_EQ(unique.size(), listed.size()) << "a sprite path is listed twice";
}

TEST(ArtAssets, EveryListedSpriteDecodesAtItsSizeWithInk) {
  auto registered = registeredSprites();
  ASSERT_TRUE(registered.has_value());
  for (const Registered& r : *registered) {
    SCOPED_TRACE(r.path);
    if (r.layered) continue;
    fs::path file = pngFor(r.path);
    if (!fs::exists(file)) {
      // Failures are added and the loop goes on, so one run reports each missing or undecodable
      // sprite instead of only the first.
      ADD_FAILURE() << "missing " << file;
      continue;
    }
    PngFacts facts = inspect(file);
    if (!facts.decoded) {
      ADD_FAILURE() << "cannot decode: " << IMG_GetError();
      continue;
    }
    EXPECT_EQ(facts.width, r.width);
    EXPECT_EQ(facts.height, r.height);
    EXPECT_TRUE(facts.hasInk) << "fully transparent";
  }
}

// A layered picture is read by the engine's own reader, at its registered size, and made only of
// painted sprites that lie inside it.
TEST(ArtAssets, LayeredPicturesAreMadeOfPaintedSprites) {
  auto registered = registeredSprites();
  ASSERT_TRUE(registered.has_value());
  std::map<std::string, Registered> byPath;
  // The index answers two questions about a layer's name below: whether it is registered at all,
  // and whether it is itself layered.
  for (const Registered& r : *registered) byPath[r.path] = r;
  int pictures = 0;
  for (const Registered& r : *registered) {
    if (!r.layered) continue;
    SCOPED_TRACE(r.path);
    ++pictures;
    auto file = engine::findResource(assetDir(), r.path, {engine::kLayeredSpriteSuffix});
    ASSERT_TRUE(file.has_value()) << "no layers file";
    auto text = engine::readFile(*file);
    ASSERT_TRUE(text.has_value());
    std::string why;
    auto picture = engine::parseLayeredSprite(*text, why);
    ASSERT_TRUE(picture.has_value()) << why;
    EXPECT_EQ(picture->size.x, r.width);
    EXPECT_EQ(picture->size.y, r.height);
    for (const engine::SpriteLayer& l : picture->layers) {
      SCOPED_TRACE(l.sprite);
      auto layer = byPath.find(l.sprite);
      ASSERT_NE(layer, byPath.end()) << "layer is not a registered sprite";
      EXPECT_FALSE(layer->second.layered) << "layers are plain sprites";
      EXPECT_TRUE(fs::exists(pngFor(l.sprite)));
      EXPECT_GE(l.rect.x, 0);
      EXPECT_GE(l.rect.y, 0);
      // Adding the width gives the edge just past the layer, so a layer flush with the border
      // passes: x 100 and width 50 fit a picture 150 wide.
      EXPECT_LE(l.rect.x + l.rect.w, picture->size.x);
      EXPECT_LE(l.rect.y + l.rect.h, picture->size.y);
    }
  }
  // Without this the test would pass having checked nothing if no entry were marked as layered.
  EXPECT_GT(pictures, 0) << "the skies and hill strips are layered";
}

// The checker itself must tell a blank or broken file from a painted one.
struct FixtureCase {
  const char* name;
  // Inked pixels are counted back from the last one; 0 leaves the picture fully transparent.
  int inkPixels;  // -1: write bytes that are not a PNG
  PngFacts expected;
};

class ArtAssetsChecker : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ArtAssetsChecker, TellsPaintedFromBlankAndBroken) {
  const FixtureCase& c = GetParam();
  fs::path file = fs::temp_directory_path() / (std::string("bowrider_art_") + c.name + ".png");
  if (c.inkPixels < 0) {
    std::ofstream(file) << "not a png";
  } else {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0);
    // The 6 by 4 picture is treated as one run of 24 pixels, indices 0 to 23, which relies on its
    // rows having no padding.
    auto* px = static_cast<Uint32*>(s->pixels);
    // Alpha 1 is the faintest ink there is, and px[23] is the last pixel inspect reaches, so this
    // case fails if the scan stops early or wants stronger alpha.
    for (int i = 0; i < c.inkPixels; ++i) px[23 - i] = SDL_MapRGBA(s->format, 10, 20, 30, 1);
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  PngFacts got = inspect(file);
  fs::remove(file);
  EXPECT_EQ(got.decoded, c.expected.decoded);
  EXPECT_EQ(got.width, c.expected.width);
  EXPECT_EQ(got.height, c.expected.height);
  EXPECT_EQ(got.hasInk, c.expected.hasInk);
}

INSTANTIATE_TEST_SUITE_P(ArtAssets, ArtAssetsChecker,
                         ::testing::Values(FixtureCase{"blank", 0, {true, 6, 4, false}},
                                           FixtureCase{"lastPixel", 1, {true, 6, 4, true}},
                                           FixtureCase{"broken", -1, {false, 0, 0, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The paths the game builds from its own tables: gem ids, their element and level words, items.
std::vector<std::string> gamePaths() {
  std::vector<std::string> paths = {"Sprites\\UI\\PanelGray",     "Sprites\\UI\\PanelBlue",
                                    "Sprites\\GemCircle\\Circle", "Sprites\\GemCircle\\CircleLock",
                                    "Sprites\\Skill\\SkillLock",  "Sprites\\Skill\\SkillUnlock"};
  // An id of the form Gem_X_Level1 splits into three parts and gives the suffix X_Level1, hence
  // three paths: the gem itself, GemCircle_X_Level1 and Skill_X_Level1.
  for (const std::string& gem : core::StaticVar::gemID) {
    std::vector<std::string> parts;
    std::stringstream in(gem);
    for (std::string part; std::getline(in, part, '_');) parts.push_back(part);
    paths.push_back("Sprites\\Gem\\" + gem);
    if (parts.size() != 3) continue;  // reported by the GemIdsFollowTheElementList test
    std::string suffix = parts[1] + "_" + parts[2];
    paths.push_back("Sprites\\GemCircle\\GemCircle_" + suffix);
    paths.push_back("Sprites\\Skill\\Skill_" + suffix);
  }
  for (const std::string& item : core::StaticVar::itemID) {
    // The folder is the text before the first underscore. An id without one is its own folder,
    // since substr then takes the whole string.
    std::string folder = item.substr(0, item.find('_'));
    paths.push_back("Sprites\\" + folder + "\\" + item);
  }
  return paths;
}

// Screens pick a hero's pictures by position among the files of its folder in name order
// (the shop preview takes the third): the folder must hold exactly those three.
TEST(ArtAssets, EachHeroFolderHoldsItsThreePicturesInOrder) {
  auto roster = nlohmann::json::parse(core::StaticVar::archerInforDefault);
  ASSERT_EQ(roster.size(), 10u);
  for (const auto& hero : roster) {
    std::string id = hero["ID"];
    std::vector<std::string> files;
    for (const auto& e :
         std::filesystem::directory_iterator(assetDir() / "Sprites" / "Characters" / id))
      files.push_back(e.path().filename().string());
    // Directory iteration has no promised order, so the names are sorted before comparing.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Card.png", "Icon.png", "Portrait.png"})) << id;
  }
}

TEST(ArtAssets, GemIdsFollowTheElementList) {
  // The sprite table above is only complete if every element has its three levels.
  std::set<std::string> expected;
  for (const std::string& element : core::StaticVar::skillID)
    for (int level = 1; level <= 3; ++level)
      expected.insert("Gem_" + element + "_Level" + std::to_string(level));
  // Both sides are sets, so the order of gemID does not matter; a missing or an extra id fails.
  std::set<std::string> got(core::StaticVar::gemID.begin(), core::StaticVar::gemID.end());
  EXPECT_EQ(got, expected);
}

class ArtAssetsGamePath : public ::testing::TestWithParam<std::string> {};

TEST_P(ArtAssetsGamePath, IsPaintedAndFound) {
  const std::string& path = GetParam();
  std::vector<std::string> listed = listedPaths();
  EXPECT_NE(std::find(listed.begin(), listed.end(), path), listed.end()) << "not registered";
  // The path goes in with its backslashes, so the engine's own lookup is tested here and not
  // pngFor.
  EXPECT_TRUE(engine::findResource(assetDir(), path, {".png"}).has_value()) << "no file";
}

// The cases are built while the tests are being registered, before any test body runs.
INSTANTIATE_TEST_SUITE_P(ArtAssets, ArtAssetsGamePath, ::testing::ValuesIn(gamePaths()),
                         [](const auto& info) {
                           // Test names must be unique and cannot hold backslashes, so the last
                           // path part is used, with its folder put in front where needed:
                           // Sprites\GemCircle\Circle becomes GemCircleCircle and
                           // Sprites\UI\PanelGray becomes UIPanelGray.
                           std::string name = info.param.substr(info.param.rfind('\\') + 1);
                           // rfind with position 0 tests for a prefix, so GemCircle_X_Level1 keeps
                           // its name and does not get the folder twice.
                           if (info.param.find("GemCircle") != std::string::npos &&
                               name.rfind("GemCircle", 0) != 0)
                             name = "GemCircle" + name;
                           if (info.param.find("\\UI\\") != std::string::npos) name = "UI" + name;
                           return name;
                         });

}  // namespace

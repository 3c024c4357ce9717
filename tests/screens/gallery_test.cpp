// The gallery shows every painted sprite once and every rig with each of its clips.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/resources/resources.h"
#include "engine/skeleton/rig_loader.h"
#include "engine/skeleton/skeleton.h"
#include "screens/gallery/gallery_controller.h"
#include "screens/screen_registry.h"

namespace {

// Counts how often each sprite name turns up over all pages, then compares the counts with the
// sprite list in both directions.
TEST(GalleryPages, EverySpriteOnceAndEveryRig) {
  engine::setVerbose(false);
  auto pages = screens::galleryPages(40);
  auto list = engine::readFile(engine::assetFolder() / "sprites.txt");
  ASSERT_TRUE(list) << "the art tool's sprite list";
  std::map<std::string, int> shown;
  std::vector<std::string> rigs;
  for (const auto& p : pages) {
    EXPECT_FALSE(p.title.empty());
    EXPECT_LE(p.sprites.size(), 40u);
    for (const auto& s : p.sprites) ++shown[s];
    if (!p.rig.empty()) rigs.push_back(p.rig);
  }
  size_t listed = 0;
  // Walks the text line by line. For "a", a blank line and "b" without a final newline, it reads
  // "a", skips the blank, takes "b" up to the end of the text and stops.
  for (size_t at = 0, end; at < list->size(); at = end + 1) {
    end = list->find('\n', at);
    if (end == std::string::npos) end = list->size();
    if (end == at) continue;
    ++listed;
    // Indexing adds a missing name with count 0, so a sprite on no page fails here.
    EXPECT_EQ(shown[list->substr(at, end - at)], 1) << list->substr(at, end - at);
  }
  // Listed names are all in the map by now, so a larger map means a page shows a sprite the list
  // lacks.
  EXPECT_EQ(shown.size(), listed);
  size_t rigFiles = 0;
  for (const auto& e : std::filesystem::directory_iterator(engine::dataFolder() / "Rigs"))
    rigFiles += e.path().extension() == ".json";
  EXPECT_EQ(rigs.size(), rigFiles);
}

// Opens each rig page in turn and expects one child of Stage for each clip, in the rig's own clip
// order: child c plays clip c.
TEST(GalleryScreen, RigPagesPlayEveryClip) {
  engine::setVerbose(false);
  engine::World world;
  screens::registerScreens(world, "Gallery");
  ASSERT_TRUE(world.screens().loadNow("Gallery"));
  world.step(1 / 60.f);
  auto* controller = world.find("Gallery")->getComponent<screens::GalleryController>();
  ASSERT_NE(controller, nullptr);
  auto pages = screens::galleryPages(40);
  for (size_t i = 0; i < pages.size(); ++i) {
    // Pages without a rig have no clips to check.
    if (pages[i].rig.empty()) continue;
    controller->showPage(i);
    world.step(1 / 60.f);
    world.step(1 / 60.f);
    auto rig = engine::sharedRig(pages[i].rig);
    ASSERT_TRUE(rig) << pages[i].rig;
    engine::GameObject* stage = world.find("Stage");
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->childCount(), rig->clips.size()) << pages[i].rig;
    for (size_t c = 0; c < rig->clips.size(); ++c)
      EXPECT_EQ(stage->child(c)->getComponent<engine::Skeleton>()->animation().currentName(),
                rig->clips[c].name);
  }
  world.clear();
}

}  // namespace

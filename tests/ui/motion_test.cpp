// Tests of the accessibility settings: how stored values read, the first-run values, the
// toggles and what they hand to the engine.
#include "ui/motion.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/save_game.h"
#include "engine/log.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/text.h"

namespace {

// Follows the two accessibility settings from the stored number to the engine. launch() ties an
// in-memory store to the world and adds the save; from then on the readers take their answer from
// the store, and the toggles write it and pass the result to the world's tweens and the global
// text scale. That scale outlives a test, so TearDown() sets it back to 1.
class MotionSettingsTest : public testing::Test {
 protected:
  void SetUp() override { engine::setVerbose(false); }
  void TearDown() override {
    world.clear();
    engine::setTextScale(1);
    engine::setVerbose(true);
  }
  // Called by the tests and not by SetUp(), because one of them needs a world without a save.
  void launch() {
    world.setSettings(store.get());
    world.create("SaveGame").addComponent<core::SaveGame>(*store);
  }

  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
};

TEST_F(MotionSettingsTest, ANewSaveKeepsTheGameAsMade) {
  launch();
  // 1 means off here, so a fresh save starts with normal motion and normal text.
  EXPECT_EQ(store->getInt("ReduceMotion"), std::optional<int64_t>(1));
  EXPECT_EQ(store->getInt("LargeText"), std::optional<int64_t>(1));
  EXPECT_FALSE(ui::reducedMotion());
  EXPECT_FALSE(ui::largeText());
}

TEST_F(MotionSettingsTest, StoredValuesReadWithTheSettingsConvention) {
  struct Case {
    const char* name;
    std::optional<int64_t> stored;
    bool on;
  };
  // 0 is on, as for music and sound; anything else, even a hand-edited value, is off.
  const Case cases[] = {{"zero", 0, true},
                        {"one", 1, false},
                        {"odd", 7, false},
                        {"negative", -1, false},
                        {"absent", std::nullopt, false}};
  launch();
  for (const char* key : {"ReduceMotion", "LargeText"})
    for (const Case& c : cases) {
      // Written over what the launch stored, as an older or hand-edited save holds it.
      if (c.stored)
        store->setInt(key, *c.stored);
      else
        store->remove(key);
      // Compared as a string, since comparing two char pointers would compare addresses.
      const bool on = std::string(key) == "ReduceMotion" ? ui::reducedMotion() : ui::largeText();
      EXPECT_EQ(on, c.on) << key << " " << c.name;
    }
}

// launch() is left out on purpose: with no SaveGame the readers must answer off.
TEST_F(MotionSettingsTest, WithoutASaveBothAreOff) {
  EXPECT_FALSE(ui::reducedMotion());
  EXPECT_FALSE(ui::largeText());
}

TEST_F(MotionSettingsTest, TogglesFlipTheStoreAndReachTheEngine) {
  launch();
  ui::toggleReducedMotion(world);
  EXPECT_EQ(store->getInt("ReduceMotion"), std::optional<int64_t>(0));
  EXPECT_TRUE(world.tweens().reducedMotion());
  // The settings are independent, so the first toggle leaves the text scale alone.
  EXPECT_FLOAT_EQ(engine::textScale(), 1);

  ui::toggleLargeText(world);
  EXPECT_EQ(store->getInt("LargeText"), std::optional<int64_t>(0));
  EXPECT_FLOAT_EQ(engine::textScale(), ui::kLargeTextScale);

  // A second flip must restore the stored 1 and the engine's state.
  ui::toggleReducedMotion(world);
  ui::toggleLargeText(world);
  EXPECT_EQ(store->getInt("ReduceMotion"), std::optional<int64_t>(1));
  EXPECT_EQ(store->getInt("LargeText"), std::optional<int64_t>(1));
  EXPECT_FALSE(world.tweens().reducedMotion());
  EXPECT_FLOAT_EQ(engine::textScale(), 1);
}

}  // namespace

// Hero test set-up: an in-memory store, SaveGame, HeroController and recording hero screens.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/store/settings_store.h"
#include "heroes/hero_controller.h"
#include "heroes/hero_views.h"

namespace heroes::testing {

using Json = nlohmann::ordered_json;

/// Records each screen call as one short line, e.g. "sound 18" or "info Archer_1".
struct RecordingViews : engine::Component, HeroViews {
  std::vector<std::string> calls;
  bool hasPanel = true;

  void refreshHeroPanel() override { calls.push_back("panel"); }
  bool showHeroInfo(const std::string& id) override {
    calls.push_back("info " + id);
    return hasPanel;
  }
  void playUpgradeEffect() override { calls.push_back("effect"); }
  void playSound(int index) override { calls.push_back("sound " + std::to_string(index)); }
  void advanceUpgradesTutorial(int step) override {
    calls.push_back("tutorial " + std::to_string(step));
  }
  void refreshBag() override { calls.push_back("bag"); }
};

class HeroFixture : public ::testing::Test {
 protected:
  HeroFixture() {
    engine::setVerbose(false);
    world.setSettings(store.get());
    // Its awake writes the first-run values.
    world.create("Save").addComponent<core::SaveGame>(*store);
  }

  core::SaveGame& save() { return *core::SaveGame::instance; }

  /// Adds the controller and lets its delayed roster load run; the calls made so far are
  /// dropped.
  HeroController& startHeroes() {
    auto& c = world.create("HeroController").addComponent<HeroController>();
    c.setViews(&views);
    advance(0.3f);
    views.calls.clear();
    return c;
  }

  void advance(float seconds) {
    constexpr float kFrame = 1.f / 60.f;
    for (float t = 0; t < seconds; t += kFrame) world.step(kFrame);
  }

  std::string text(const std::string& key) { return save().getKey(key).value_or("<absent>"); }
  Json stored(const std::string& key) { return Json::parse(text(key), nullptr, false); }
  void put(const std::string& key, const Json& value) { save().setKey(value.dump(), key); }

  /// Changes stored hero `index` of "CharacterSave" in place.
  void editStoredHero(size_t index, const std::function<void(Json&)>& edit) {
    Json roster = stored("CharacterSave");
    edit(roster.at(index));
    put("CharacterSave", roster);
  }
  Json storedHero(const std::string& id) {
    for (const auto& h : stored("CharacterSave"))
      if (h.value("ID", "") == id) return h;
    return Json();
  }

  long long bagAmount(size_t index) { return stored("GemBag").at(index).at("amount"); }
  void setBagAmount(size_t index, int amount) {
    Json bag = stored("GemBag");
    bag.at(index)["amount"] = amount;
    put("GemBag", bag);
  }
  void setCoin(int amount) { save().setKey(amount, "Coin"); }
  int coin() { return save().getKey("Coin", 0); }

  // Declared in this order so that the objects go before the store they use.
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
  RecordingViews& views = world.create("Views").addComponent<RecordingViews>();
};

// Bag positions, as in StaticVar::gemID.
constexpr size_t kFire3 = 2;
constexpr size_t kIce1 = 3;
constexpr size_t kDark2 = 16;
constexpr size_t kThunder1 = 21;

}  // namespace heroes::testing

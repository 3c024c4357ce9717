// Hero test set-up: an in-memory store and SaveGame, and a menu with the hero screens, its UI
// controller and sound, with HeroController filling them. Sounds land in the silent backend's
// books; presses go through the pointer and the UI input path.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/scene/world.h"
#include "engine/screen/screens.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "heroes/bag_controller.h"
#include "heroes/hero_controller.h"
#include "screens/menu/bag_panel.h"
#include "screens/menu/hero_panels.h"
#include "screens/menu/menu_build.h"
#include "ui/notices.h"
#include "ui/screen_ui.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_point.h"

namespace heroes::testing {

using Json = nlohmann::ordered_json;
using Sounds = std::vector<std::string>;

class HeroFixture : public ::testing::Test {
 protected:
  HeroFixture() {
    engine::setVerbose(false);
    engine::audio().useSilent();
    world.setSettings(store.get());
    world.input().setScreenSize({1920, 1080});
    // Its awake writes the first-run values.
    world.create("Save").addComponent<core::SaveGame>(*store);
    ui::createSoundController(world);
  }
  ~HeroFixture() override { world.clear(); }

  core::SaveGame& save() { return *core::SaveGame::instance; }

  /// The menu's hero screens and a controller for them; nothing has run yet.
  HeroController& addHeroes() {
    engine::GameObject& root = world.create("Menu");
    canvas = &world.create("Canvas", &root);
    canvas->addComponent<engine::Canvas>();
    const ui::ScreenUi parts = ui::addScreenUi(world.create("UIController", &root));
    uiController = &parts.controller;
    notices = &parts.notices;
    controllers = &world.create("Controllers", &root);
    engine::GameObject& notice = world.create("Notice", canvas);
    notice.setActive(false);
    notices->noticationTextPanel = notice.handle();
    notices->noticationText =
        world.create("Text", &notice).addComponent<engine::Text>().gameObject().handle();
    auto& c = world.create("HeroController", &root).addComponent<HeroController>();
    engine::ScreenBuild build(world, root);
    screens::MenuBuild m{build, world, *canvas, *uiController, *controllers, {}, {}, {}, {}};
    screens::buildHeroPanels(m, c);
    heroPanel = m.heroPanel;
    infoPanel = m.infoPanel;
    // The bag controller answers the cards' and the gem picker's buttons.
    BagController& bag = screens::bagController(m);
    bag.heroPanel = m.heroPanel;
    bag.gemPicker = c.screen().gemPicker;
    return c;
  }

  /// addHeroes(), then lets the delayed roster load run; the sounds so far are forgotten.
  HeroController& startHeroes() {
    HeroController& c = addHeroes();
    advance(0.3f);
    forgetSounds();
    return c;
  }

  void frame(const std::function<void(engine::Input&)>& feed = {}) {
    world.input().beginFrame();
    if (feed) feed(world.input());
    engine::dispatchUiInput(world);
    world.step(1.f / 60.f);
    engine::audio().update(1.f / 60.f);
    world.endFrame();
  }
  void advance(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60.f) frame();
  }
  /// A finger tap on the centre of a shown UI object.
  void tap(const engine::GameObject& o) {
    ASSERT_TRUE(o.activeInHierarchy()) << o.name() << " is not shown";
    const engine::Vec2 at =
        engine::CanvasScale::fit(world.input().screenSize()).toPixels(ui::canvasCentre(o));
    frame([at](engine::Input& in) { in.mouseDown(at); });
    frame([at](engine::Input& in) { in.mouseUp(at); });
  }
  /// Taps the shown object named `name` under `under`.
  void tap(engine::ObjectHandle under, const std::string& name) {
    engine::GameObject* parent = world.get(under);
    ASSERT_NE(parent, nullptr);
    engine::GameObject* o = parent->findDeep(name);
    ASSERT_NE(o, nullptr) << name;
    tap(*o);
  }

  /// Sound effects started since the last forgetSounds(), oldest first.
  Sounds sounds() {
    const auto& all = engine::audio().silent()->started();
    return Sounds(all.begin() + static_cast<std::ptrdiff_t>(std::min(heardBefore, all.size())),
                  all.end());
  }
  void forgetSounds() { heardBefore = engine::audio().silent()->started().size(); }

  engine::GameObject& obj(engine::ObjectHandle h) {
    engine::GameObject* o = world.get(h);
    EXPECT_NE(o, nullptr);
    return o ? *o : *canvas;
  }
  bool shown(engine::ObjectHandle h) {
    const engine::GameObject* o = world.get(h);
    return o && o->activeInHierarchy();
  }
  std::string textOf(engine::ObjectHandle h) {
    const engine::GameObject* o = world.get(h);
    const auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text>";
  }
  std::string spriteOf(engine::ObjectHandle h) {
    const engine::GameObject* o = world.get(h);
    const auto* i = o ? o->getComponent<engine::Image>() : nullptr;
    return i ? i->sprite : "<no image>";
  }
  /// The information panel shows, on hero `id`.
  bool infoShows(const HeroController& c, const std::string& id) {
    return shown(infoPanel) && c.shownHero() == id;
  }
  int effectsShown(const HeroController& c) {
    int n = 0;
    for (engine::ObjectHandle h : c.screen().upgradeEffects) n += shown(h) ? 1 : 0;
    return n;
  }

  // The store itself is what a quit leaves: checks read it, not the profile in memory.
  std::string text(const std::string& key) { return store->getText(key).value_or("<absent>"); }
  Json stored(const std::string& key) { return Json::parse(text(key), nullptr, false); }
  /// Writes the store as an edited save would, then has the profile read it again.
  void putText(const std::string& key, const std::string& value) {
    store->setText(key, value);
    save().ledger()->reload();
  }
  void put(const std::string& key, const Json& value) { putText(key, value.dump()); }
  void putInt(const std::string& key, int value) {
    store->setInt(key, value);
    save().ledger()->reload();
  }
  /// Writes the store behind the profile's back: the profile keeps what it read.
  void putBehind(const std::string& key, const std::string& value) { store->setText(key, value); }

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
  void setCoin(int amount) { putInt("Coin", amount); }
  int coin() { return static_cast<int>(store->getInt("Coin").value_or(-1)); }

  // Declared in this order so that the objects go before the store they use.
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
  engine::GameObject* canvas = nullptr;
  ui::UIController* uiController = nullptr;
  ui::Notices* notices = nullptr;
  engine::GameObject* controllers = nullptr;
  engine::ObjectHandle heroPanel, infoPanel;
  size_t heardBefore = 0;
};

// Bag positions, as in StaticVar::gemID.
constexpr size_t kFire3 = 2;
constexpr size_t kIce1 = 3;
constexpr size_t kDark2 = 16;
constexpr size_t kThunder1 = 21;

}  // namespace heroes::testing

// A screen with its UI parts and what their operations reach: a save in memory, counters,
// spend labels, a notice, the covers, a reward panel, and fly-to bursts and pieces.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/dont_destroy_onload.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screen_flow.h"
#include "screens/ui_build.h"
#include "ui/coin_burst.h"
#include "ui/counters.h"
#include "ui/notices.h"
#include "ui/object_pool_move_to_pos.h"
#include "ui/popup_panel.h"
#include "ui/reward_effects.h"
#include "ui/screen_ui.h"
#include "ui/sound_controller.h"
#include "ui/spend_label.h"
#include "ui/ui_controller.h"

namespace uitest {

using engine::GameObject;

// Base of the UI tests. The constructor makes the save, sound, camera and prefab list first, then
// the UI parts, and calls build() last because it fills in fields of those parts. The call does
// not reach a build() declared in a derived fixture, which has to call its own.
class UiScreen : public testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  UiScreen() {
    engine::setVerbose(false);
    // Logging, random numbers and audio are shared by the whole process, so each test sets them
    // again. The fixed seed makes random draws repeat from run to run.
    engine::random().seed(4);
    engine::audio().useSilent();
    world.setSettings(store.get());
    world.create("Save").addComponent<core::SaveGame>(*store);
    ui::createSoundController(world);
    world.create("Camera").addComponent<engine::Camera>();
    prefabs = &world.create("Prefabs").addComponent<core::PrefapsList>();
    canvas = &world.create("Canvas");
    canvas->addComponent<engine::Canvas>();
    const ui::ScreenUi parts = ui::addScreenUi(world.create("UI"));
    // The members of parts are references, so these pointers stay good after the local struct is
    // gone. The components themselves belong to the world.
    ui = &parts.controller;
    flow = &parts.flow;
    counters = &parts.counters;
    effects = &parts.effects;
    notices = &parts.notices;
    build();
  }
  // Empties the world while the store and the other members still exist.
  ~UiScreen() override { world.clear(); }

  void build() {
    using screens::uiImage;
    using screens::uiNode;
    using screens::uiText;
    counters->goldText = uiText(*canvas, "Gold", {700, -480}, {200, 60}, "", 40, {}).handle();
    counters->diamondText = uiText(*canvas, "Diamond", {700, -400}, {200, 60}, "", 40, {}).handle();
    // Pairs each pool field with its object name, so one loop body fills both counters. Each pool
    // gets two labels, hidden until they are needed.
    for (auto [field, name] : {std::pair{&ui::Counters::poolGold, "PoolGold"},
                               std::pair{&ui::Counters::poolDiamond, "PoolDiamond"}}) {
      GameObject& pool = uiNode(*canvas, name, {700, -440}, {200, 60});
      for (int i = 0; i < 2; ++i) {
        GameObject& l = uiText(pool, "Spent", {0, 0}, {200, 60}, "", 30, {});
        l.addComponent<ui::SpendLabel>();
        l.setActive(false);
      }
      counters->*field = pool.handle();
    }
    GameObject& notice = uiImage(*canvas, "Notice", {0, -300}, {800, 120}, {});
    notices->noticationText = uiText(notice, "Text", {0, 0}, {800, 120}, "", 30, {}).handle();
    notice.setActive(false);
    notices->noticationTextPanel = notice.handle();
    for (auto [field, name] :
         {std::pair{&flow->cover, "BlackBG"}, std::pair{&notices->dontTouchPanel, "DontTouch"}}) {
      GameObject& cover = screens::uiStretch(*canvas, name);
      // A raycast target across the whole canvas takes the presses for what is behind it, so both
      // covers start hidden.
      cover.addComponent<engine::Image>().raycastTarget = true;
      cover.setActive(false);
      *field = cover.handle();
    }
    // A result panel: 0/0/0 the "+ N" coin label, 0/0/1 the diamond label.
    GameObject& panel = uiNode(*canvas, "Panel", {0, 0}, {800, 600});
    // Creation order decides the child indices: card is child 0 of the panel, row child 0 of the
    // card, then coins 0 and diamonds 1. A new sibling put before any of them would shift those
    // paths.
    GameObject& card = uiNode(panel, "Card", {0, 0}, {800, 600});
    GameObject& row = uiNode(card, "Row", {0, 0}, {400, 100});
    coinLabel = &uiText(row, "Coins", {-100, 0}, {200, 100}, "+ 0", 50, {});
    diamondLabel = &uiText(row, "Diamonds", {100, 0}, {200, 100}, "+ 0", 50, {});
    rewardPanel = &panel;

    // Bursts of `particles` and a pool of 100 pieces for each currency.
    for (auto [name, count] : {std::pair{"CoinBurst", 30}, std::pair{"DiamondBurst", 12}}) {
      // A plain copy, because a structured binding cannot be portably captured by a lambda in
      // C++17.
      const int particles = count;
      prefabs->templates.add(name,
                             [particles](engine::World& w, GameObject* parent) -> GameObject& {
                               GameObject& b = w.create("Burst", parent);
                               b.addComponent<engine::RectTransform>().sizeDelta = {10, 10};
                               b.addComponent<ui::CoinBurst>();
                               for (int i = 0; i < particles; ++i)
                                 uiNode(b, "Particle", {0, 0}, {40, 40});
                               return b;
                             });
    }
    for (engine::ObjectHandle* pool : {&prefabs->coinEffectPool, &prefabs->diamondEffectPool}) {
      GameObject& p = uiNode(*canvas, "Pieces", {0, 0}, {10, 10});
      for (int i = 0; i < 100; ++i) {
        GameObject& piece = uiNode(p, "Piece", {0, 0}, {40, 40});
        piece.addComponent<ui::ObjectPoolMoveToPos>();
        // An inactive piece is one not in flight, so the pool starts with all 100 free.
        piece.setActive(false);
      }
      *pool = p.handle();
    }
    effects->effectLayer = canvas->handle();
    // One frame, so that the components have been stepped before the test body begins.
    frame();
  }

  // Does not dispatch UI input, so buttons get no presses from it. Components still see the
  // frame's input through the world.
  void frame() {
    world.input().beginFrame();
    world.step(kFrame);
    world.endFrame();
  }
  // The small margin absorbs float rounding in the sum. For 0.55 s, t comes to about 0.55 after 33
  // frames and the loop ends; without the margin a sum slightly under would add a 34th.
  void seconds(float s) {
    for (float t = 0; t < s - 1e-4f; t += kFrame) frame();
  }

  core::SaveGame& save() { return *core::SaveGame::instance; }
  // A destroyed object reads as "<gone>", which a failed comparison then prints. An object that
  // exists must have a Text component.
  std::string text(engine::ObjectHandle h) {
    GameObject* o = world.get(h);
    return o ? o->getComponent<engine::Text>()->text : "<gone>";
  }
  // Looks at the object's own flag only, so an active object under a hidden parent still counts as
  // shown.
  bool shown(engine::ObjectHandle h) {
    GameObject* o = world.get(h);
    return o && o->activeSelf();
  }

  // Declared before the world, and so destroyed after it: the world and the save component work on
  // this store.
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
  core::PrefapsList* prefabs = nullptr;
  GameObject* canvas = nullptr;
  ui::UIController* ui = nullptr;
  game::ScreenFlow* flow = nullptr;
  ui::Counters* counters = nullptr;
  ui::RewardEffects* effects = nullptr;
  ui::Notices* notices = nullptr;
  GameObject* rewardPanel = nullptr;
  GameObject* coinLabel = nullptr;
  GameObject* diamondLabel = nullptr;
};

/// The same screen, kept on while the Menu, Campaign and BirdHunt screens it changes to are
/// "built": their names, in order.
class ScreenChange : public UiScreen {
 protected:
  // Keeps only the roots that exist at this point, the state object among them. A root a test
  // creates later has to be kept by the test itself if it should survive a screen change.
  ScreenChange() {
    world.create("State").addComponent<core::DontDestroyOnload>();
    for (const char* name : {"Menu", "Campaign", "BirdHunt"})
      world.screens().add(name, [this, name](engine::ScreenBuild&) { built.push_back(name); });
    // The screens built here are empty: this screen stays on to be looked at.
    for (GameObject* r : world.roots()) r->keepAcrossScreens();
  }
  // Grows with each screen change, so a test that checks several in turn clears it in between.
  std::vector<std::string> built;
};

}  // namespace uitest

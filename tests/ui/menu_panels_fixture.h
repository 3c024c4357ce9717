// A menu screen in miniature for the shop and bag panels: a save in memory, the roster, the UI
// parts with counters, spend labels, notice, input blocker and fly-to pieces, and the panels
// built by their real builders; presses go through the real UI input path.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/mode.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/screen/screens.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "heroes/bag_controller.h"
#include "heroes/hero_controller.h"
#include "screens/menu/bag_panel.h"
#include "screens/menu/menu_build.h"
#include "screens/menu/shop_panel.h"
#include "screens/ui_build.h"
#include "ui/coin_burst.h"
#include "ui/counters.h"
#include "ui/notices.h"
#include "ui/object_pool_move_to_pos.h"
#include "ui/reward_effects.h"
#include "ui/screen_ui.h"
#include "ui/shop_controller.h"
#include "ui/sound_controller.h"
#include "ui/spend_label.h"
#include "ui/ui_controller.h"
#include "ui/ui_point.h"

namespace menutest {

using engine::GameObject;
using Json = nlohmann::ordered_json;

// Tests derive from this fixture and find the shop and bag panels already built and loaded. Time
// moves only through frame(), and the raw pointers below point into the world, so they hold as
// long as the objects they name stay in it.
class MenuPanels : public testing::Test {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  // The order matters: the store, screen size and save object come first, then the controllers and
  // canvases, then the UI parts, and last the panel builders, which are handed the canvas, UI
  // controller and controllers object made above them.
  MenuPanels() {
    engine::setVerbose(false);
    // A fixed seed makes the random draws the same on every run, so that expected results can be
    // written down.
    engine::random().seed(11);
    engine::audio().useSilent();
    world.setSettings(store.get());
    world.input().setScreenSize({1920, 1080});
    // The save component works on the fixture's own store, which is why writeStored() can change
    // values underneath it.
    world.create("Save").addComponent<core::SaveGame>(*store);
    ui::createSoundController(world);
    world.create("Camera").addComponent<engine::Camera>();
    root = &world.create("Menu");
    world.create("Mode", root).addComponent<core::Mode>();
    prefabs = &world.create("Prefabs", root).addComponent<core::PrefapsList>();
    heroes = &world.create("HeroController", root).addComponent<heroes::HeroController>();
    canvas = &world.create("Canvas", root);
    canvas->addComponent<engine::Canvas>();
    GameObject& fly = world.create("FlyCanvas", root);
    fly.addComponent<engine::Canvas>().sortOrder = 3;
    GameObject& covers = world.create("CoverCanvas", root);
    // The covers sort at 4, above the flying pieces at 3, so an active blocker lies over both the
    // panels and the pieces.
    covers.addComponent<engine::Canvas>().sortOrder = 4;
    // The struct itself ends with the constructor; the pointers kept from it are the addresses of
    // the components it refers to, which live in the world.
    const ui::ScreenUi parts = ui::addScreenUi(world.create("UIController", root));
    ui = &parts.controller;
    counters = &parts.counters;
    notices = &parts.notices;
    effects = &parts.effects;
    controllers = &world.create("Controllers", root);
    // This fills the handles for counters, notices and effects before any frame runs; the first
    // frames come from seconds() at the end of the constructor.
    buildUi(fly, covers);

    engine::ScreenBuild build(world, *root);
    // The builders write the panel handles into m, so shopPanel and bagPanel can be copied out
    // only after both calls.
    screens::MenuBuild m{build, world, *canvas, *ui, *controllers, {}, {}, {}, {}};
    screens::buildShopPanels(m);
    screens::buildBagPanels(m);
    shopPanel = m.shopPanel;
    bagPanel = m.bagPanel;
    shop = ui::ShopController::instance;
    bag = heroes::BagController::instance;
    // The roster loads 0.2 s in, the hero list 0.5 s in.
    seconds(0.6f);
  }
  // The body runs before any member is destroyed, so the objects are cleared while the store they
  // refer to still exists.
  ~MenuPanels() override { world.clear(); }

  // Builds by hand the parts that the controllers reach through handles: two counter texts, the
  // pools of spend labels, the notice, the input blocker, the burst templates and the pools of
  // flying pieces. Whatever should appear later starts hidden.
  void buildUi(GameObject& fly, GameObject& covers) {
    using screens::uiImage;
    using screens::uiNode;
    using screens::uiText;
    counters->goldText = uiText(*canvas, "Gold", {700, -500}, {200, 60}, "", 40, {}).handle();
    counters->diamondText = uiText(*canvas, "Diamond", {300, -500}, {200, 60}, "", 40, {}).handle();
    // Pairs a pointer to member with a node name, so one loop body fills both counter pools with
    // three hidden labels each.
    for (auto [field, name] : {std::pair{&ui::Counters::poolGold, "PoolGold"},
                               std::pair{&ui::Counters::poolDiamond, "PoolDiamond"}}) {
      GameObject& pool = uiNode(*canvas, name, {700, -460}, {200, 60});
      for (int i = 0; i < 3; ++i) {
        GameObject& l = uiText(pool, "Spent", {0, 0}, {200, 60}, "", 30, {});
        l.addComponent<ui::SpendLabel>();
        l.setActive(false);
      }
      counters->*field = pool.handle();
    }
    GameObject& notice = uiImage(fly, "Notice", {0, -300}, {800, 120}, {});
    notices->noticationText = uiText(notice, "Text", {0, 0}, {800, 120}, "", 30, {}).handle();
    notice.setActive(false);
    notices->noticationTextPanel = notice.handle();
    GameObject& blocker = screens::uiStretch(covers, "DontTouchPanel");
    // As a raycast target on the topmost canvas it catches presses while active. It starts
    // inactive, or it would take the taps meant for the panels.
    blocker.addComponent<engine::Image>().raycastTarget = true;
    blocker.setActive(false);
    notices->dontTouchPanel = blocker.handle();
    // These names must match the ones registered in the template list just below, since a burst is
    // looked up by name.
    prefabs->coinEffect = "CoinEffect";
    prefabs->diamondEffect = "DiamondEffect";
    for (const char* name : {"CoinEffect", "DiamondEffect"})
      prefabs->templates.add(name, [](engine::World& w, GameObject* parent) -> GameObject& {
        GameObject& b = w.create("Burst", parent);
        auto& rt = b.addComponent<engine::RectTransform>();
        // Both anchors sit on one point, so the size is exactly sizeDelta, 10 by 10, whatever the
        // size of the parent.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.sizeDelta = {10, 10};
        b.addComponent<ui::CoinBurst>();
        for (int i = 0; i < 30; ++i) uiNode(b, "Particle", {0, 0}, {40, 40});
        return b;
      });
    // Gold and diamonds get separate pools of 100 hidden pieces, both under the fly canvas, which
    // is also the effect layer.
    for (engine::ObjectHandle* pool : {&prefabs->coinEffectPool, &prefabs->diamondEffectPool}) {
      GameObject& p = uiNode(fly, "Pieces", {0, 0}, {10, 10});
      for (int i = 0; i < 100; ++i) {
        GameObject& piece = uiNode(p, "Piece", {0, 0}, {40, 40});
        piece.addComponent<ui::ObjectPoolMoveToPos>();
        piece.setActive(false);
      }
      *pool = p.handle();
    }
    effects->effectLayer = fly.handle();
  }

  // Runs one frame. The feed has to come after beginFrame() and before the dispatch, so that its
  // events reach the UI in this same frame, ahead of the world step.
  void frame(const std::function<void(engine::Input&)>& feed = {}) {
    world.input().beginFrame();
    if (feed) feed(world.input());
    engine::dispatchUiInput(world);
    world.step(kFrame);
    world.endFrame();
  }
  // Steps whole frames. The small slack stops float rounding from adding one more: 0.6 s gives 36
  // frames, and 0 s gives none.
  void seconds(float s) {
    for (float t = 0; t < s - 1e-4f; t += kFrame) frame();
  }
  /// A finger's tap on the centre of `o`, which must be shown.
  void tap(GameObject* o) {
    // A failed ASSERT returns from tap() alone; the calling test carries on with the failure
    // recorded.
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->activeInHierarchy()) << o->name() << " is not shown";
    const engine::Vec2 at =
        engine::CanvasScale::fit(world.input().screenSize()).toPixels(ui::canvasCentre(*o));
    // Press and release go into separate frames, so one tap moves time on by two frames.
    frame([at](engine::Input& in) { in.mouseDown(at); });
    frame([at](engine::Input& in) { in.mouseUp(at); });
  }
  /// The shown object at a path of names under `from` ("Card/Heroes/HeroList/Archer_2").
  GameObject* at(engine::ObjectHandle from, const std::string& path) {
    GameObject* o = world.get(from);
    return o ? o->find(path) : nullptr;
  }
  // The panel is switched on directly, but the tab is chosen by a real tap. A wrong tab name gives
  // a null object, and tap() reports it.
  void openShop(const char* tab) {
    world.get(shopPanel)->setActive(true);
    tap(at(shopPanel, std::string("Card/Tabs/") + tab));
  }
  GameObject* heroEntry(const std::string& id) {
    return at(shopPanel, "Card/Heroes/HeroList/" + id);
  }

  core::SaveGame& save() { return *core::SaveGame::instance; }
  int coin() { return save().getKey("Coin", 0); }
  int diamonds() { return save().getKey("Diamond", 0); }
  /// Writes `key` in the store under the awake save and reads the profile again, as a save
  /// replaced under the game would be.
  void writeStored(const std::string& key, int v) {
    // This goes past the ledger straight into the store, so without the reload the profile would
    // still hold the old value.
    store->setInt(key, v);
    reloadProfile();
  }
  void writeStored(const std::string& key, const std::string& v) {
    store->setText(key, v);
    reloadProfile();
  }
  void reloadProfile() {
    // The counters are set again after the reload, because they must follow the new profile and
    // not the one read before.
    save().ledger()->reload();
    counters->setCoin();
    counters->setDiamond();
  }
  void setCoin(int v) { writeStored("Coin", v); }
  void setDiamonds(int v) { writeStored("Diamond", v); }
  // A missing key comes back as "<absent>", so a test can tell it from a key that holds an empty
  // text.
  std::string stored(const std::string& key) { return save().getKey(key).value_or("<absent>"); }
  std::string text(engine::ObjectHandle h) {
    GameObject* o = world.get(h);
    return o ? o->getComponent<engine::Text>()->text : "<gone>";
  }
  std::string textOf(GameObject* o) { return o ? o->getComponent<engine::Text>()->text : "<none>"; }
  // Looks at the object's own flag, not its parents'; tap() is stricter and asks for the whole
  // chain to be active.
  bool shown(engine::ObjectHandle h) {
    GameObject* o = world.get(h);
    return o && o->activeSelf();
  }
  // The text counts only while its panel is shown, so a message left over in a hidden panel reads
  // as empty.
  std::string notice() {
    return shown(notices->noticationTextPanel) ? text(notices->noticationText) : "";
  }

  // The index is a bag position such as kIce1. A position past the end, or a missing bag, throws
  // and so fails the test.
  long long bagAmount(size_t i) {
    return Json::parse(stored("GemBag")).at(i).at("amount").get<long long>();
  }
  // Changes only the positions given and leaves the other entries as stored. The bag controller is
  // then initialised again, since writeStored() refreshes just the profile and the counters.
  void setBag(std::initializer_list<std::pair<size_t, int>> amounts) {
    Json bag = Json::parse(stored("GemBag"));
    for (auto [i, n] : amounts) bag.at(i)["amount"] = n;
    writeStored("GemBag", bag.dump());
    bag_().init();
  }
  heroes::BagController& bag_() { return *bag; }
  long long bagTotal() {
    long long total = 0;
    for (const auto& e : Json::parse(stored("GemBag"))) total += e.at("amount").get<long long>();
    return total;
  }

  // Declared before the world so that it is destroyed after it; the world and the save both refer
  // to this store.
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
  GameObject* root = nullptr;
  GameObject* canvas = nullptr;
  GameObject* controllers = nullptr;
  core::PrefapsList* prefabs = nullptr;
  heroes::HeroController* heroes = nullptr;
  ui::UIController* ui = nullptr;
  ui::Counters* counters = nullptr;
  ui::Notices* notices = nullptr;
  ui::RewardEffects* effects = nullptr;
  ui::ShopController* shop = nullptr;
  heroes::BagController* bag = nullptr;
  engine::ObjectHandle shopPanel, bagPanel;
};

// Bag positions, as in StaticVar::gemID.
constexpr size_t kFire1 = 0;
constexpr size_t kFire2 = 1;
// Position 2 has no name here, so the ice positions begin at 3.
constexpr size_t kIce1 = 3;
constexpr size_t kIce2 = 4;
constexpr size_t kIce3 = 5;

}  // namespace menutest

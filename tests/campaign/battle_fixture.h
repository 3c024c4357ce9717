// A headless campaign battle: the save, the roster, the templates, the screen's UI parts with
// their label pools and the heal and shield buttons, a camera, and the objects the level
// controller expects; frames are stepped by hand and touches go through the engine's input as a
// player's would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "archery/aim_controls.h"
#include "archery/flight.h"
#include "campaign/archer_bot.h"
#include "campaign/archer_character.h"
#include "campaign/arrow.h"
#include "campaign/battle_hud.h"
#include "campaign/battle_templates.h"
#include "campaign/campaign_controller.h"
#include "campaign/enemy_campaign.h"
#include "core/static_var.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/archery/play_fixture.h"
#include "tests/campaign/temp_level_data.h"

namespace campaign::testing {

namespace flight = archery::flight;
using archery::AimControls;
using Json = nlohmann::ordered_json;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

/// Map records: levels 0 and 1 are scripted; 2 sends two waves of one archer; 3 one
/// bomber; 4 one boss; 5 one shield bearer.
inline Json defaultMapData() {
  Json levels = Json::array();
  auto level = [](int waves, const char* composition) {
    Json l = {{"Wave", waves}, {"MinTime", 3.0}, {"MaxTime", 4.0}};
    l[composition] = 10000;
    return l;
  };
  levels.push_back(level(3, "1 0 0 0 0"));
  levels.push_back(level(3, "1 0 0 0 0"));
  levels.push_back(level(2, "1 0 0 0 0"));
  levels.push_back(level(1, "0 0 1 0 0"));
  levels.push_back(level(1, "0 0 0 0 1"));
  levels.push_back(level(1, "0 1 0 0 0"));
  return levels;
}

inline Json defaultEnemyData(size_t count) {
  Json levels = Json::array();
  for (size_t i = 0; i < count; ++i)
    levels.push_back({{"HPArrow", 20},
                      {"DMGArrow", 2},
                      {"IntelligenceArrow", 50},
                      {"HPShield", 100},
                      {"DMGShield", 3},
                      {"HPBoom", 10},
                      {"DMGBoom", 5},
                      {"HPWitch", 20},
                      {"DMGWitch", 2},
                      {"IntelligenceWitch", 50},
                      {"HPBoss", 100},
                      {"DMGBoss", 6}});
  return levels;
}

class BattleFixture : public archery::testing::PlayFixture {
 protected:
  /// Where the hero stands.
  static constexpr Vec2 kBox{-10, -4};

  BattleFixture() {
    data.write("Mapdata", defaultMapData());
    data.write("EnemyDataLevel", defaultEnemyData(defaultMapData().size()));
    setUpPlay(11);
    registerBattleTemplates(*prefabs);

    addCamera({20, 0});

    GameObject& box = world.create("Box");
    box.transform().localPosition = {kBox.x, kBox.y, 0};
    enemies = &world.create("EnemyList");
    GameObject& pool = world.create("EnemyPool");
    for (int k = 0; k < 5; ++k) world.create("Kind", &pool);
    enemyPool = &pool;
    GameObject& floor = world.create("Floor");
    floor.setTag("Ground_1");
    floor.transform().localPosition = {20, -40, 0};
    floor.addComponent<engine::BoxCollider>(Vec2{400, 4});

    buildUi();
    world.screens().add("Menu", [](engine::ScreenBuild&) {});
    world.screens().add("Campaign", [](engine::ScreenBuild&) {});
  }
  void buildUi() {
    GameObject& o = addUi();
    hud = &o.addComponent<BattleHud>();
    auto pool = [&](const char* name, int n) {
      GameObject& p = world.create(name, &o);
      for (int i = 0; i < n; ++i) {
        GameObject& item = world.create("Item", &p);
        GameObject& label = world.create("Label", &item);
        label.addComponent<engine::Text>();
        label.setActive(false);
      }
      return p.handle();
    };
    labels->dameListText = pool("Damage", 12);
    labels->headShotListText = pool("HeadShots", 6);
    labels->textEnemyPool = pool("CoinLabels", 6);
    auto panel = [&](const char* name) {
      GameObject& p = world.create(name, &o);
      GameObject& body = world.create("Body", &p);
      GameObject& row = world.create("Row", &body);
      world.create("GoldLabel", &row).addComponent<engine::Text>().text = "+ 0";
      GameObject& x2 = world.create("DoubleGold", &body);
      x2.addComponent<engine::Button>();
      x2.addComponent<engine::Image>();
      p.setActive(false);
      return p.handle();
    };
    ui->winPanel = panel("WinPanel");
    ui->deadPanel = panel("DeadPanel");
    GameObject& gem = world.create("GemEarn", &o);
    gem.setActive(false);
    ui->noticationGemEarn = gem.handle();
    addCoinPool(6);
  }

  core::DontDestroyOnload& state() { return *core::DontDestroyOnload::instance; }

  /// Sets the stored hero's level-1 health and damage (before the battle starts).
  void setHero(const std::string& id, int hp, int damage) {
    Json roster = Json::parse(save().getKey("CharacterSave").value_or("[]"));
    for (auto& h : roster)
      if (h["ID"] == id) {
        h["HP"] = hp;
        h["Damage"] = damage;
      }
    store->setText("CharacterSave", roster.dump());
    store->setText("Version", core::StaticVar::version);
    save().ledger()->reload();
  }
  /// Stores `value` under profile key `key` as a save from an earlier run would hold it.
  void storeInt(const std::string& key, int value) {
    store->setInt(key, value);
    save().ledger()->reload();
  }
  void storeText(const std::string& key, const std::string& value) {
    store->setText(key, value);
    save().ledger()->reload();
  }

  /// Starts level `level`: the controller, the hero's set-up and entry jump, then ready().
  CampaignController& startBattle(int level, bool ready = true) {
    state().level = level;
    GameObject& o = world.create("CampaignController");
    controller = &o.addComponent<CampaignController>();
    controller->enemyList = enemies->handle();
    controller->enemyPoolObject = enemyPool->handle();
    seconds(2);  // set-up after 0.5 s, then the 1.3 s jump
    if (ready) controller->ready();
    return *controller;
  }

  ArcherCharacter& hero() { return *ArcherCharacter::instance; }

  /// Presses at `from`, moves to `to` over `steps` frames, releases.
  void drag(Vec2 from, Vec2 to, int steps = 6) { PlayFixture::drag(from, to, steps); }

  /// Every top-level object that carries an Arrow.
  std::vector<Arrow*> flyingArrows() {
    std::vector<Arrow*> out;
    for (GameObject* r : world.roots())
      if (auto* a = r->getComponent<Arrow>(); a && !r->destroyQueued()) out.push_back(a);
    return out;
  }

  /// Places enemy kind `id` now (a walker when `walker`) and lets it start.
  GameObject* spawn(bool walker, int id) {
    const size_t before = enemies->childCount();
    controller->addEnemy(walker ? EnemyRole::Walker : EnemyRole::Archer,
                         static_cast<EnemyKind>(id));
    if (enemies->childCount() == before) return nullptr;
    GameObject* e = enemies->child(enemies->childCount() - 1);
    frame();
    return e;
  }

  /// Shoots one arrow of template `name` from `from` with `impulse`; dame and crit as given.
  GameObject* shoot(const std::string& name, Vec2 from, Vec2 impulse, int dame = 10,
                    float crit = 1.5f) {
    GameObject* a = prefabs->instantiate(name, nullptr, {from.x, from.y, 0});
    if (!a) return nullptr;
    auto* arrow = a->getComponent<Arrow>();
    arrow->dame = dame;
    arrow->crit = crit;
    a->getComponent<engine::Rigidbody>()->launch(impulse);
    return a;
  }

  /// The impulse that reaches `to` from `from` in `t` seconds along the predicted path.
  Vec2 impulseTo(Vec2 from, Vec2 to, float t) {
    const Vec2 g = world.physics().gravity() * 10.f;
    const Vec2 v = (to - from - g * (0.5f * t * t)) * (1 / t);
    return v * 2.f;
  }

  TempLevelData data;
  BattleHud* hud = nullptr;  // the heal and shield buttons' part
  GameObject* enemies = nullptr;
  GameObject* enemyPool = nullptr;
  CampaignController* controller = nullptr;
};

}  // namespace campaign::testing

// CampaignController: one campaign battle: the hero, the level's data, the waves, the count of
// enemies left, the gold collected, and the end in victory or defeat.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/enemy_data.h"
#include "campaign/level_data.h"
#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"
#include "engine/object/wiring.h"

namespace core {
class PrefapsList;
}

namespace heroes {
class HeroController;
}

namespace campaign {

/// Who fell: the hero, which loses the battle, or an enemy, one fewer left to beat.
enum class Fallen { Hero, Enemy };

class CampaignController : public engine::Component,
                           public engine::SingleInstance<CampaignController> {
 public:
  using Wave = std::array<int, 5>;

  /// The screen's pieces it works with, handed by the screen's builder. The enemies it places
  /// are handed this controller and its templates in turn.
  struct Wiring {
    /// The chosen hero and its skills.
    engine::Wired<heroes::HeroController> heroes;
    /// The hero's and the enemies' templates.
    engine::Wired<core::PrefapsList> prefabs;
  };
  Wiring wiring;

  CampaignController();

  bool isBattle = false;
  bool isGameOver = false;
  engine::ObjectHandle bloodCharacter;  // the hero's health bar image
  engine::ObjectHandle enemyList;       // parent of every living enemy
  bool boss = false;                    // not used
  float posHero_x = 0, posHero_y = 0;
  int enemyCount = 0;
  int enemyWave = 0;
  int enemyCountMax = 0;
  /// The level's map record and enemy record.
  LevelInfo levelInfo;
  EnemyInfoLevel enemyInfoLevel;
  int gold = 0;

  // Set up with the screen.
  engine::ObjectHandle box;  // the object named "Box" the hero stands under
  engine::ObjectHandle pos;  // the object named "Pos": child 0 is where end coins start
  engine::ObjectHandle topLeft;
  engine::ObjectHandle skillItemIcon;
  engine::ObjectHandle enemyPoolObject;
  engine::ObjectHandle finishTutorialPanel;
  engine::ObjectHandle processPanel;
  engine::ObjectHandle noticationShieldPanel;
  int countPosGenerateBubble = 0;

  void awake() override;
  void start() override;
  /// A battle left before its result (menu, quit, restart) counts none of its events.
  void onDestroy() override;

  /// Reads the level, then places the chosen hero; with no sound hero rig (character_rigs.h)
  /// the battle is refused with a line and goes back to the menu.
  void initStart();
  /// Reads the level's records; false (logged, naming the file and level) when the data
  /// does not cover `DontDestroyOnload.level`, and the battle goes back to the menu.
  bool loadLevel();
  static std::string loadText(std::string_view path);
  void ready();
  /// Places one enemy of `kind`, coming on as `role` does. A kind whose rig is not sound is left
  /// out and counted as beaten.
  void addEnemy(EnemyRole role, EnemyKind kind);
  engine::Vec2 GenerateBubble();
  Wave randomWave();
  void changeEnemyCount(int i);
  void plusGold(int amount);
  /// The hero's fall ends the battle lost; the last enemy's ends it won.
  void dead(Fallen who);
  void lost();
  void endGame();
  void nextMap();
  void watchVideoX2(engine::ObjectHandle t);
  void loadSkillItem();
  void delaySetTurtorial();

  /// Stars for the hero's remaining health: >= 70 % three, >= 40 % two, else one.
  static int starsFor(int health, int maximum);
  /// Stars the last victory earned (0 before one).
  int starsEarned() const { return starsEarned_; }

 private:
  engine::Routine addEnemy();
  void redrawBar();
  void recordVictory();
  /// Commits the battle's result whole, then shows it.
  void finish(bool victory);
  /// The result card's coins for `amount` already committed; the HUD holds it back meanwhile.
  void flyCoins(engine::GameObject* panel, int amount, float delay, bool fromZero);
  void disableDoubleGold(engine::GameObject* panel);
  void showFirstNotice(EnemyKind kind);
  engine::GameObject* findObject(engine::ObjectHandle h, std::string_view name) const;

  int starsEarned_ = 0;
  bool fullHealth_ = false;
  bool gathering_ = false;            // this battle's mission events wait for its result
  bool doubled_ = false;              // the result's gold was doubled by a video
  std::vector<std::string> notices_;  // shield notices shown this battle
};

/// The campaign level being played (DontDestroyOnload.level, 0 without one).
int currentLevel();

}  // namespace campaign

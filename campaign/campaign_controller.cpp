// The campaign battle: setting up, the waves, kills and gold, and the end of the battle.
#include "campaign/campaign_controller.h"

#include <algorithm>
#include <cstdint>

#include "archery/round.h"
#include "campaign/archer_bot.h"
#include "campaign/archer_character.h"
#include "campaign/battle_result.h"
#include "campaign/battle_stats.h"
#include "campaign/battle_ui.h"
#include "campaign/character_rigs.h"
#include "campaign/enemy_campaign.h"
#include "core/bounded.h"
#include "core/dont_destroy_onload.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/random.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/mission_events.h"
#include "game/round_ads.h"
#include "game/tutorial_steps.h"
#include "heroes/hero_controller.h"

namespace campaign {

namespace {

using engine::GameObject;
using engine::Vec2;

// Runs one campaign battle from its setup to its saved result. initStart loads the level and
// stands the hero in, ready starts the routine that sends the waves, and fallen enemies come back
// through dead, which lowers enemyCount. At zero, or when the hero falls, the battle is over, and
// a second later finish commits the result as one change. isBattle and isGameOver keep these steps
// from running twice, and enemyCount must hold the battle's total before the first enemy can fall.
constexpr float kBarWidth = 930;
constexpr float kBarHeight = 32;

// The app's save: the battle's result is one commit to it.
core::SaveGame* save() {
  return engine::required<core::SaveGame>("CampaignController");
}

// Without a save this answers false, just as for an unset mark, so a caller that must tell the two
// apart tests save() as well.
bool has(std::string_view key) {
  return save() && save()->profile().hasMark(key);
}

void setText(GameObject* o, const std::string& text) {
  if (auto* t = o ? o->getComponentInChildren<engine::Text>() : nullptr) t->text = text;
}

}  // namespace

// Without the app's state this is level 0, the first one.
int currentLevel() {
  const auto* state = engine::required<core::DontDestroyOnload>("the campaign's level");
  return state ? state->level : 0;
}

CampaignController::CampaignController() = default;

void CampaignController::awake() {
  claimInstance();
}

void CampaignController::start() {
  initStart();
}

// A battle left before its result still has its mission counts waiting; they are dropped, not
// saved. finish clears gathering_, so they are not dropped a second time here.
void CampaignController::onDestroy() {
  if (gathering_) game::missions::Gathering::drop();
  gathering_ = false;
}

GameObject* CampaignController::findObject(engine::ObjectHandle h, std::string_view name) const {
  return archery::findOr(world(), h, name);
}

void CampaignController::initStart() {
  BattleStats::current().begin(world().clock().time());
  enemyCountMax = 0;
  enemyCount = 0;
  redrawBar();
  posHero_x = posHero_y = 0;
  enemyWave = 0;

  if (!loadLevel()) {
    // Playing on would give a battle without enemies that never ends.
    isGameOver = true;
    battle_ui::reset(game::Destination::Menu);
    return;
  }

  // The chosen hero's campaign model, under "Box"; a hero with no rig to stand in cannot aim
  // or be hit: no battle at all is better.
  if (!archery::standHeroIn(world(), box, wiring.prefabs.required("CampaignController::initStart"),
                            wiring.heroes.required("CampaignController::initStart"),
                            &core::PrefapsList::CharacterCampaign, "_Campaign", "CAMPAIGN")) {
    // Keeps ready() and dead() from acting while the screen change is under way.
    isGameOver = true;
    battle_ui::reset(game::Destination::Menu);
    return;
  }

  invoke("loadSkillItem", 0.5f, [this] { loadSkillItem(); });
  // Kills, head shots and heals wait in memory for the result, committed with it.
  game::missions::Gathering::begin();
  // Set only after both early returns, so a battle that could not be set up leaves nothing for
  // onDestroy to drop.
  gathering_ = true;
  battle_ui::playBattleTrack();
  game::prepareNativeAd();
}

std::string CampaignController::loadText(std::string_view path) {
  return core::DontDestroyOnload::loadText(path).value_or("");
}

// The members are written only when both records were read, so they never hold the map of one
// level with the enemies of another.
bool CampaignController::loadLevel() {
  const int level = currentLevel();
  LevelData& data = gameLevelData();
  std::optional<LevelInfo> map = data.levelInfo(level);
  std::optional<EnemyInfoLevel> enemies = data.enemyInfoLevel(level);
  if (!map || !enemies) {
    engine::logError("CAMPAIGN", "level " + std::to_string(level) +
                                     " cannot be played (see the LEVEL line); back to the menu");
    return false;
  }
  levelInfo = *map;
  enemyInfoLevel = *enemies;
  enemyWave = levelInfo.wave;
  return true;
}

// A repeated call does nothing, so only one wave routine runs.
void CampaignController::ready() {
  if (isGameOver || isBattle) return;
  isBattle = true;
  // The clock restarts here so that the time before the waves does not count in the battle's
  // length.
  BattleStats::current().startedAt = world().clock().time();
  startRoutine(addEnemy());
}

engine::Routine CampaignController::addEnemy() {
  const int level = currentLevel();
  if (level == 0 || level == 1) {
    // All three are counted before the first one appears. Counted one by one, the first kill would
    // bring enemyCount to 0 and win the battle.
    enemyCount = enemyWave = enemyCountMax = 3;
    redrawBar();
    addEnemy(EnemyRole::Archer, EnemyKind::Archer);
    co_await engine::WaitSeconds{5};
    addEnemy(EnemyRole::Archer, EnemyKind::Witch);
    co_await engine::WaitSeconds{5};
    addEnemy(EnemyRole::Walker, EnemyKind::Shield);
    enemyWave = 0;
    co_return;
  }
  const float minTime = levelInfo.minTime;
  const float maxTime = levelInfo.maxTime;
  co_await engine::WaitSeconds{1};
  std::vector<Wave> waves;
  enemyCount = 0;
  // Every wave is drawn before any enemy is sent. The bar then has its full total, and enemyCount
  // cannot reach 0 in the gap between two waves.
  for (int w = 0; w < enemyWave; ++w) {
    waves.push_back(randomWave());
    for (int c : waves.back()) enemyCount += c;
  }
  enemyCountMax = enemyCount;
  redrawBar();
  for (const Wave& wave : waves) {
    const float t = engine::random().range(minTime, maxTime);
    for (int j = 0; j < kEnemyKindCount; ++j) {
      const EnemyKind kind = *kindAt(j);
      for (int n = 0; n < wave[j]; ++n) addEnemy(roleOf(kind), kind);
      // Only a kind that is in the wave is followed by a pause. Counts starting 2, 0, 1 send two
      // of the first kind together, wait 1 to 1.5 seconds, pass over the second kind, send one of
      // the third and wait again.
      if (wave[j] > 0) co_await engine::WaitSeconds{engine::random().range(1.f, 1.5f)};
    }
    // The gap between waves is 0.6 of the time drawn: a draw of 5 seconds waits 3, on top of the
    // pauses above.
    co_await engine::WaitSeconds{t * 0.6f};
  }
}

// The level's weights pick a composition, whose row gives the number of each kind. The wave starts
// zeroed, so kinds beyond the row's end stay at 0; a row must not be longer than a wave.
CampaignController::Wave CampaignController::randomWave() {
  const std::vector<int> weights(levelInfo.weights.begin(), levelInfo.weights.end());
  const int pick = core::StaticVar::randomNumber(weights, kWeightTotal);
  Wave wave{};
  const auto& counts = compositionCounts(pick);
  std::copy(counts.begin(), counts.end(), wave.begin());
  return wave;
}

void CampaignController::addEnemy(EnemyRole role, EnemyKind kind) {
  auto* pl = wiring.prefabs.required("CampaignController::addEnemy");
  GameObject* list = world().get(enemyList);
  const size_t id = kindIndex(kind);
  if (!pl || !list) return;
  if (!enemyRig(core::StaticVar::enemyID[id])) {
    // A kind whose rig is not sound stays out (its SKELETON line says why) and counts as
    // beaten, so the waves still end.
    dead(Fallen::Enemy);
    return;
  }
  const bool walker = role == EnemyRole::Walker;
  engine::Vec3 at;
  if (walker) {
    // Walkers enter at x 60, beyond the 5 to 40 where shooters stand, and are not checked for
    // crowding.
    at = {60, engine::random().range(-16.f, 10.f), 0};
  } else {
    // The tries are counted per enemy. Without this reset, a later enemy would start at the limit
    // and take its first spot however crowded.
    countPosGenerateBubble = 0;
    const Vec2 spot = GenerateBubble();
    // Depth follows height: y -20 gives z -1.9 and y 10 gives z -1.3.
    at = {spot.x, spot.y, (spot.y + 25) / 50 - 2};
  }
  GameObject* enemy = nullptr;
  if (GameObject* pool = world().get(enemyPoolObject))
    if (GameObject* pooled = pool->child(id); pooled && pooled->childCount() > 0) {
      // The pool keeps one child per kind, in kind order. Moving the enemy to the list takes it
      // out of the pool, so the next call finds another one or falls back to the template.
      enemy = pooled->child(0);
      enemy->setParent(list);
      enemy->setPosition(at);
    }
  if (!enemy && id < pl->enemyCampaign.size())
    enemy = pl->instantiate(pl->enemyCampaign[id], list, at);
  if (!enemy) return;
  const std::string& name = core::StaticVar::enemyID[id];
  // The enemy starts once shown: by then it knows its kind, its battle and its templates.
  if (GameObject* body = enemy->child(0)) {
    // The builders put the skeleton and the enemy's component on the holder's child 0, which is
    // where the wiring has to go.
    if (walker) {
      if (auto* w = body->getComponent<EnemyCampaign>()) {
        w->ID = name;
        w->wiring.battle.wire(this);
        w->wiring.prefabs.wire(pl);
      }
    } else if (auto* bot = body->getComponent<ArcherBot>()) {
      bot->ID = name;
      bot->wiring.battle.wire(this);
      bot->wiring.prefabs.wire(pl);
    }
  }
  enemy->setActive(true);
  showFirstNotice(kind);
}

void CampaignController::showFirstNotice(EnemyKind kind) {
  const bool witch = kind == EnemyKind::Witch;
  const char* key = witch                       ? "ShieldWitchNoti"
                    : kind == EnemyKind::Shield ? "ShieldEnemyNoti"
                                                : nullptr;
  // The profile's mark covers earlier battles; notices_ covers this one, whose marks are not saved
  // until the result.
  if (!key || !save() || has(key)) return;
  if (std::find(notices_.begin(), notices_.end(), key) != notices_.end()) return;
  if (GameObject* panel = world().get(noticationShieldPanel))
    if (GameObject* notice = panel->child(witch ? 1 : 0)) {
      panel->setActive(true);
      notice->setActive(true);
    }
  // Kept with the battle's result: one write per battle, not one per enemy.
  notices_.emplace_back(key);
}

// Draws random spots until one is at least 7 from everything in the enemy list, walkers included.
Vec2 CampaignController::GenerateBubble() {
  GameObject* list = world().get(enemyList);
  for (;;) {
    const Vec2 candidate{engine::random().range(5.f, 40.f), engine::random().range(-20.f, 10.f)};
    if (!list || list->childCount() == 0) return candidate;
    bool crowded = false;
    for (GameObject* c : list->children())
      if ((c->position().xy() - candidate).length() < 7) {
        crowded = true;
        break;
      }
    if (!crowded) return candidate;
    // On a full field no free spot may exist, so the 50th crowded draw is taken as it is; without
    // this limit the loop might never end.
    if (++countPosGenerateBubble >= 50) return candidate;
  }
}

void CampaignController::changeEnemyCount(int i) {
  enemyCount -= i;
  redrawBar();
}

void CampaignController::redrawBar() {
  GameObject* panel = world().get(processPanel);
  if (!panel) return;
  if (GameObject* bar = panel->childAt({0, 0}))
    if (auto* rt = bar->getComponent<engine::RectTransform>()) {
      // The bar fills as enemies fall: with 2 of 8 left, done is 0.75 and the bar is 697.5 of 930
      // wide. Before the total is known it is empty, which also avoids dividing by 0.
      const float done = enemyCountMax > 0 ? 1.f - static_cast<float>(enemyCount) /
                                                       static_cast<float>(enemyCountMax)
                                           : 0.f;
      rt->sizeDelta = {done * kBarWidth, kBarHeight};
    }
  const int level = currentLevel();
  // Levels count from 0 in the code and from 1 on the screen: level 0 shows 1 and, as the next, 2.
  setText(panel->child(1), std::to_string(level + 1));
  setText(panel->child(2), std::to_string(level + 2));
}

void CampaignController::plusGold(int amount) {
  // Added in 64 bits, so the sum cannot overflow before storedInt receives it.
  gold = core::storedInt(int64_t{gold} + amount, "the battle's gold");
}

int CampaignController::starsFor(int health, int maximum) {
  // In integers, so exactly 70 % and 40 % are never lost to rounding.
  const int64_t h = health, m = maximum;
  // A maximum of 0 would otherwise pass the next test, 0 >= 0, and give three stars.
  if (m <= 0) return 1;
  // With a maximum of 100, health 70 compares 700 with 700 and gets three stars, 69 gets two, 40
  // compares 400 with 400 and gets two, and 39 gets one.
  if (h * 10 >= m * 7) return 3;
  if (h * 10 >= m * 4) return 2;
  return 1;
}

void CampaignController::dead(Fallen who) {
  // The first ending stands: a hero who falls after the last enemy still wins, and an enemy that
  // falls after the hero changes nothing.
  if (isGameOver) return;
  if (who == Fallen::Hero) {
    isBattle = false;
    isGameOver = true;
    invoke("lost", 1, [this] { lost(); });
    return;
  }
  changeEnemyCount(1);
  if (enemyCount > 0) return;
  // The stars are taken now and not in endGame, so health that changes during the second of delay
  // does not alter them.
  recordVictory();
  isGameOver = true;
  invoke("endGame", 1, [this] { endGame(); });
}

void CampaignController::recordVictory() {
  const auto* archer = engine::required<ArcherCharacter>("CampaignController's stars");
  // With no archer to read, the win is worth one star and does not count as full health.
  starsEarned_ = archer ? starsFor(archer->blood, archer->archerData.bloodMax) : 1;
  fullHealth_ = archer && archer->blood >= archer->archerData.bloodMax;
  battle_ui::revealStars(starsEarned_);
}

void CampaignController::lost() {
  finish(false);
}

void CampaignController::endGame() {
  finish(true);
}

void CampaignController::disableDoubleGold(GameObject* panel) {
  archery::spendDoubleGold(panel);
}

void CampaignController::finish(bool victory) {
  const int level = currentLevel();
  GameObject* panel = victory ? battle_ui::winPanel() : battle_ui::deadPanel();
  engine::emitEvent(
      std::string("battle: ") + (victory ? "win" : "lost") + " level=" + std::to_string(level) +
      (victory ? " stars=" + std::to_string(starsEarned_) : "") + " gold=" + std::to_string(gold) +
      BattleStats::current().fields(world().clock().time()));
  if (panel) panel->setActive(true);

  // Gold, stars, the next level, the gifts and every event of the battle: one commit.
  bool gems = false, reward = false, committed = false;
  if (core::SaveGame* s = save()) {
    const std::string cause =
        victory ? "win level " + std::to_string(level) + " stars " + std::to_string(starsEarned_) +
                      " gold " + std::to_string(gold)
                : "lose level " + std::to_string(level) + " gold " + std::to_string(gold);
    // A copy taken before the commit, so that a mission day changed by the commit can be told to
    // the panel.
    const std::string dayBefore = s->profile().dateMission;
    committed = s->commit(cause, [&](core::Profile& p) {
      const bool recorded = victory ? recordWin(p, level, starsEarned_, gold, fullHealth_)
                                    : recordLoss(p, level, gold);
      // A refused record leaves here, before the gifts, the notices and the mission counts are
      // touched.
      if (!recorded) return false;
      gems = giveFirstGems(p, level);
      reward = payTutorialReward(p);
      markNotices(p, notices_);
      // The gathered counts must go in before the drop below empties them.
      game::missions::Gathering::countInto(p);
      return true;
    });
    if (committed) game::missions::refreshPanel(s->profile().dateMission != dayBefore);
  }
  // Runs whether the commit succeeded or not, so no counts carry over into the next battle.
  if (gathering_) game::missions::Gathering::drop();
  gathering_ = false;
  // The change may have set both flags before the commit failed; clearing them keeps the screen
  // from announcing gifts that were not saved.
  if (!committed) gems = reward = false;  // the ledger's line says why
  // With no gold there is nothing to double, so the offer is used up at once.
  if (gold == 0) disableDoubleGold(panel);
  flyCoins(panel, committed ? gold : 0, victory ? 3.f : 1.5f, true);
  if (gems) {
    if (GameObject* notice = battle_ui::gemEarnNotice()) notice->setActive(true);
    if (auto* hc = wiring.heroes.required("CampaignController's gem prize")) hc->loadBagData();
  }
  if (!victory) battle_ui::setTutorial(game::first_play::kAim);
  battle_ui::setTutorial(game::first_play::kShootAll);
  if (reward)
    if (GameObject* p = world().get(finishTutorialPanel)) p->setActive(true);
  if (!victory && !has("TutorialUpgrades") && level > 1)
    invoke("delaySetTurtorial", 2.3f, [this] { delaySetTurtorial(); });
  game::askPromotion();
  game::revealNativeAd();
}

void CampaignController::flyCoins(GameObject* panel, int amount, float delay, bool fromZero) {
  battle_ui::cardCoins(panel, findObject(pos, "Pos"), amount, delay, fromZero);
}

void CampaignController::nextMap() {
  // The level is kept in state that outlasts the screen: the next battle reads it back through
  // currentLevel, so it must be raised before the screen changes.
  if (auto* state = engine::required<core::DontDestroyOnload>("CampaignController::nextMap"))
    state->level += 1;
  battle_ui::reset(game::Destination::Campaign);
}

void CampaignController::watchVideoX2(engine::ObjectHandle t) {
  const engine::ObjectHandle self = gameObject().handle();
  engine::World* w = &world();
  // The answer may come after this controller is gone, so the callback holds its object's handle
  // and looks the controller up again instead of keeping `this`.
  game::showRewardedVideo([w, self, t](bool rewarded) {
    if (!rewarded) return;
    GameObject* o = w->get(self);
    auto* cc = o ? o->getComponent<CampaignController>() : nullptr;
    // One double per result.
    if (!cc || cc->doubled_ || !save()) return;
    const int level = currentLevel();
    const int gold = cc->gold;
    if (!save()->commit("double gold level " + std::to_string(level),
                        [gold](core::Profile& p) { return doubleGold(p, gold); }))
      return;
    // Set only after the commit went through, so a failed one leaves the double still to be had.
    cc->doubled_ = true;
    GameObject* panel = w->get(t);
    cc->flyCoins(panel, gold, 0.5f, false);
    cc->disableDoubleGold(panel);
  });
}

void CampaignController::loadSkillItem() {
  GameObject* icons = world().get(skillItemIcon);
  if (!icons) return;
  for (GameObject* c : icons->children()) c->setActive(false);
  auto* hc = wiring.heroes.required("CampaignController::loadSkillItem");
  if (!hc) return;
  const core::ArcherData hero = hc->chosenHero();
  std::vector<std::string> shown;
  for (size_t k = 0; k < hero.skill.size(); ++k) {
    const std::string& gem = hero.skill[k];
    const size_t a = gem.find('_');
    const size_t b = a == std::string::npos ? a : gem.find('_', a + 1);
    if (b == std::string::npos) continue;
    // The element is the text between the first two underscores: "X_Fire_2" gives "Fire", and the
    // rest, "2", completes the sprite name Skill_Fire_2. A name with fewer than two underscores is
    // passed over.
    const std::string element = gem.substr(a + 1, b - a - 1);
    bool seen = false;
    for (const auto& e : shown) seen = seen || e == element;
    // Only the first gem of an element lights an icon, and icons keep their gem's position: Fire,
    // Fire, Ice lights icons 0 and 2 and leaves 1 hidden.
    if (seen) continue;
    shown.push_back(element);
    GameObject* icon = icons->child(k);
    if (!icon) continue;
    icon->setName(gem);
    if (auto* img = icon->getComponent<engine::Image>())
      img->sprite = "Sprites\\Skill\\Skill_" + element + "_" + gem.substr(b + 1);
    icon->setActive(true);
  }
}

void CampaignController::delaySetTurtorial() {
  battle_ui::startUpgradesTutorial(game::upgrades::kLostBattle);
}

}  // namespace campaign

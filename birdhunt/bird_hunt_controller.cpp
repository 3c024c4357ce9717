// The bird hunt: setting up, spawning birds, score, progress, misses and the end of the hunt.
#include "birdhunt/bird_hunt_controller.h"

#include <string>

#include "archery/round.h"
#include "birdhunt/bird.h"
#include "birdhunt/hunt_result.h"
#include "birdhunt/hunt_ui.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/wiring.h"
#include "engine/object/world.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/mission_events.h"
#include "game/reward_rules.h"
#include "game/round_ads.h"
#include "heroes/hero_controller.h"

namespace birdhunt {

namespace {

using engine::GameObject;

core::SaveGame* save() {
  return engine::required<core::SaveGame>("BirdHuntController");
}

}  // namespace

// The total follows from the drawn counts, so it lies between 29 (25 + 4) and 54 (48 + 6).
// birdCount then falls as birds appear, enemyCount as they are shot or escape.
BirdHuntController::BirdHuntController() : birdCount(drawCounts()) {
  enemyCount = enemyCountMax = birdCount[0] + birdCount[1];
}

// The upper bounds of the integer ranges are exclusive: 49 and 7 give at most 48 and 6.
BirdHuntController::Counts BirdHuntController::drawCounts() {
  const int ordinary = engine::random().range(25, 49);
  const int golden = engine::random().range(4, 7);
  return {ordinary, golden};
}

void BirdHuntController::awake() {
  claimInstance();
}

void BirdHuntController::start() {
  initStart();
}

// gathering_ is still true here only if the hunt began and finish() never ran. finish() clears it,
// so gathered events are not dropped twice.
void BirdHuntController::onDestroy() {
  if (gathering_) game::missions::Gathering::drop();
  gathering_ = false;
}

GameObject* BirdHuntController::findObject(engine::ObjectHandle h, std::string_view name) const {
  return archery::findOr(world(), h, name);
}

void BirdHuntController::initStart() {
  redrawScore();
  redrawBar();
  redrawMisses();

  // The chosen hero's hunt model, under "Box"; an archer with no rig to stand in cannot aim:
  // no hunt at all is better.
  if (!archery::standHeroIn(
          world(), box, engine::required<core::PrefapsList>("BirdHuntController::initStart"),
          engine::required<heroes::HeroController>("BirdHuntController::initStart"),
          &core::PrefapsList::CharacterBirdHunt, "_BirdHunt", "HUNT")) {
    // Set before leaving, so ready() can no longer start this hunt. Gathering has not begun yet,
    // which leaves onDestroy nothing to drop.
    isGameOver = true;
    hunt_ui::backToMenu();
    return;
  }
  // Shots wait in memory for the result, committed with it.
  game::missions::Gathering::begin();
  // Mirrors the begin() above; finish() and onDestroy rely on it to know whether there is a
  // gathering to drop.
  gathering_ = true;
  hunt_ui::playHuntTrack();
  game::prepareNativeAd();
}

// The guard keeps a second call from starting a second spawning routine. Setting isBattle is also
// what lets the archer's lateUpdate begin to aim.
void BirdHuntController::ready() {
  if (isBattle || isGameOver) return;
  isBattle = true;
  startRoutine(dlayAddBird());
}

// Falls back to the other kind when the drawn one is used up: with counts {0, 3}, a drawn 0 gives
// 1. A value outside 0..1 is never used as an index; it ends at ordinary birds if some are left.
int BirdHuntController::kindToSpawn(int drawn) const {
  const int other = drawn == 0 ? 1 : 0;
  if (drawn >= 0 && drawn < 2 && birdCount[static_cast<size_t>(drawn)] > 0) return drawn;
  if (birdCount[static_cast<size_t>(other)] > 0) return other;
  return -1;
}

engine::Routine BirdHuntController::dlayAddBird() {
  // Birds keep coming after the hunt ends, until the counts are used up.
  for (int n = 0; n < enemyCountMax; ++n) {
    // Each turn waits one to two seconds and spawns at most one bird, so with 30 ordinary and 5
    // golden birds the 35 turns match the total.
    co_await engine::WaitSeconds{engine::random().range(1.f, 2.f)};
    const int kind = kindToSpawn(core::StaticVar::randomNumber({90, 10}, 100));
    if (kind >= 0) addBird(kind);
  }
}

GameObject* BirdHuntController::addBird(int id) {
  auto* pl = core::PrefapsList::instance;
  // Checked before either list is indexed by id; the count is lowered only once a bird really
  // exists.
  if (!pl || id < 0 || id >= static_cast<int>(pl->bird.size())) {
    engine::logError("HUNT", "no bird template for kind " + std::to_string(id));
    return nullptr;
  }
  GameObject* bird = pl->instantiate(pl->bird[static_cast<size_t>(id)], world().get(birdList), {});
  if (!bird) return nullptr;
  // Bird::start doubles the speed of kind 1, so the id must be in place before the bird starts.
  if (auto* b = bird->getComponent<Bird>()) b->id = id;
  birdCount[static_cast<size_t>(id)] -= 1;
  return bird;
}

void BirdHuntController::changeScore(int i) {
  score += i;
  redrawScore();
}

void BirdHuntController::redrawScore() {
  if (GameObject* o = world().get(scoreText))
    if (auto* t = o->getComponentInChildren<engine::Text>())
      t->text = "Gold:  " + std::to_string(score);
}

// Shot and escaped birds both count here, so a hunt is won when no bird is left, however many were
// hit. The two checks keep a later call from ending the hunt again.
void BirdHuntController::setProcess(int i) {
  enemyCount -= i;
  redrawBar();
  if (enemyCount <= 0 && !isGameOver && !panelShowing()) win();
}

void BirdHuntController::redrawBar() {
  GameObject* panel = world().get(processPanel);
  GameObject* fill = panel ? panel->childAt({0, 0, 0}) : nullptr;
  auto* rt = fill ? fill->getComponent<engine::RectTransform>() : nullptr;
  if (!rt) return;
  // Held at zero so the fill cannot grow past its full width. With 30 of 40 birds left, done is
  // 0.25 and the fill is 232.5 wide.
  const int left = enemyCount < 0 ? 0 : enemyCount;
  const float done =
      enemyCountMax > 0 ? 1.f - static_cast<float>(left) / static_cast<float>(enemyCountMax) : 0.f;
  rt->sizeDelta = {done * kBarWidth, kBarHeight};
}

// The fifth miss brings the count to 0 and loses the hunt, unless a result has already been
// reached.
void BirdHuntController::changeArrow(int i) {
  arrowCount -= i;
  redrawMisses();
  if (arrowCount <= 0 && !isGameOver && !panelShowing()) lost();
}

void BirdHuntController::redrawMisses() {
  GameObject* panel = world().get(arrowMissPanel);
  if (!panel) return;
  for (size_t k = 0; k < panel->childCount() && k < static_cast<size_t>(kArrows); ++k)
    if (GameObject* mark = panel->child(k)->child(0)) {
      // Marks fill from the first holder on. After two misses arrowCount is 3, so holders 0 (3 <
      // 5) and 1 (3 < 4) show theirs, and holder 2 (3 < 3) does not.
      const bool show = arrowCount < kArrows - static_cast<int>(k);
      if (mark->activeSelf() != show) mark->setActive(show);
    }
}

// Takes the first inactive effect and keeps its depth. When all are playing, this hit simply shows
// none.
void BirdHuntController::setBoom(float x, float y) {
  GameObject* pool = world().get(birdBoom);
  if (!pool) return;
  for (GameObject* fx : pool->children())
    if (!fx->activeSelf()) {
      fx->setPosition({x, y, fx->position().z});
      fx->setActive(true);
      return;
    }
}

bool BirdHuntController::panelShowing() const {
  for (engine::ObjectHandle h : {winPanel, deadPanel})
    if (GameObject* p = world().get(h); p && p->activeSelf()) return true;
  return false;
}

void BirdHuntController::win() {
  finish(true);
}

void BirdHuntController::lost() {
  finish(false);
}

void BirdHuntController::disableDoubleReward(GameObject* panel) {
  archery::spendDoubleGold(panel);
}

// The one way to a result, for a win and a loss alike. The flags change first: isBattle stops the
// aim, and isGameOver keeps birds that escape later, or arrows still falling, from ending the hunt
// again.
void BirdHuntController::finish(bool victory) {
  isBattle = false;
  isGameOver = true;
  GameObject* panel = world().get(victory ? winPanel : deadPanel);
  engine::emitEvent(std::string("hunt: ") + (victory ? "win" : "lost") +
                    " score=" + std::to_string(score));
  if (panel) panel->setActive(true);
  bool committed = false;
  if (core::SaveGame* s = save()) {
    // A copy, because the commit may move the profile to a new mission day and the panel must be
    // told whether that happened.
    const std::string dayBefore = s->profile().dateMission;
    const int gold = score;
    // Gold, the played battle and the events gathered during the hunt go into one change, so they
    // are saved together or not at all.
    committed =
        s->commit(std::string(victory ? "hunt won" : "hunt lost") + " gold " + std::to_string(gold),
                  [gold](core::Profile& p) {
                    if (!recordHunt(p, gold)) return false;
                    game::missions::Gathering::countInto(p);
                    return true;
                  });
    if (committed) game::missions::refreshPanel(s->profile().dateMission != dayBefore);
  }
  // The gathering ends here whether or not the commit went through, and the cleared flag tells
  // onDestroy that nothing is left to drop.
  if (gathering_) game::missions::Gathering::drop();
  gathering_ = false;
  // With no gold scored there is nothing to double, so the button is spent at once.
  if (score == 0) disableDoubleReward(panel);
  // If the commit failed the card gets 0, so it does not show gold the profile never received.
  flyCoins(panel, committed ? score : 0, victory ? 3.f : 1.5f, true);
  game::askPromotion();
  game::revealNativeAd();
}

void BirdHuntController::flyCoins(GameObject* panel, int amount, float delay, bool fromZero) {
  hunt_ui::cardCoins(panel, findObject(pos, "Pos"), amount, delay, fromZero);
}

// The video can outlast this screen, so the callback holds handles instead of pointers to the
// controller or panel and looks both up again when the reward arrives.
void BirdHuntController::watchVideoX2(engine::ObjectHandle t) {
  const engine::ObjectHandle self = gameObject().handle();
  engine::World* w = &world();
  game::showRewardedVideo([w, self, t](bool rewarded) {
    if (!rewarded) return;
    GameObject* o = w->get(self);
    auto* hc = o ? o->getComponent<BirdHuntController>() : nullptr;
    if (!hc || !save()) return;
    GameObject* panel = w->get(t);
    GameObject* button = panel ? panel->childAt({0, 1}) : nullptr;
    auto* b = button ? button->getComponent<engine::Button>() : nullptr;
    // One double per hunt: a second reward for the same panel pays nothing.
    if (b && !b->interactable) return;
    const int gold = hc->score;
    // Doubling means paying the score once more on top of what finish() committed. A failed commit
    // returns before the button is spent, so it can still be pressed.
    if (!save()->commit("double gold hunt",
                        [gold](core::Profile& p) { return game::doubleGold(p, gold); }))
      return;
    hc->flyCoins(panel, gold, 0.5f, false);
    hc->disableDoubleReward(panel);
  });
}

}  // namespace birdhunt

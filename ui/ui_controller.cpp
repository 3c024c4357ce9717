// The shared UI controller: counters, notices, screen changes, continuation and HUD buttons.
#include "ui/ui_controller.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "campaign/archer_character.h"
#include "campaign/campaign_controller.h"
#include "core/dont_destroy_onload.h"
#include "core/prefaps_list.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/object/component_ref.h"
#include "engine/random.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/text.h"
#include "game/ad_requests.h"
#include "game/daily_deals.h"
#include "game/mission_events.h"
#include "game/sound.h"
#include "game/tutorial_steps.h"
#include "ui/coin_burst.h"
#include "ui/object_pool_move_to_pos.h"
#include "ui/sound_controller.h"
#include "ui/ui_point.h"

namespace ui {

namespace {
engine::Text* textOf(engine::World& w, engine::ObjectHandle h) {
  engine::GameObject* o = w.get(h);
  return o ? o->getComponent<engine::Text>() : nullptr;
}

void setVisible(engine::World& w, engine::ObjectHandle h, bool visible) {
  if (engine::GameObject* o = w.get(h)) o->setActive(visible);
}

bool stored(std::string_view key) {
  core::SaveGame* save = core::SaveGame::instance;
  return save && save->checkKey(key);
}
}  // namespace

UIController::UIController() {
  useHooks(engine::kHookUpdate);
  addOperation("reset", [this](const engine::Value& v) {
    if (auto* i = std::get_if<int>(&v)) reset(*i);
  });
  addOperation("pause", [this](const engine::Value& v) {
    if (auto* b = std::get_if<bool>(&v)) pause(*b);
    if (auto* i = std::get_if<int>(&v)) pause(*i != 0);
  });
  addOperation("showAds", [this](const engine::Value& v) {
    if (auto* b = std::get_if<bool>(&v)) showAds(*b);
  });
  addOperation("earnFreeRuby", [this](const engine::Value&) { earnFreeRuby(); });
  addOperation("shield", [this](const engine::Value&) { shield(); });
  addOperation("healing", [this](const engine::Value&) { healing(); });
  addOperation("buttonMusic", [this](const engine::Value&) { buttonMusic(); });
}

UIController::~UIController() {
  game::detach(game::views().notices, static_cast<game::NoticeView*>(this));
}

void UIController::awake() {
  if (!claimInstance()) return;
  game::attach(game::views().notices, static_cast<game::NoticeView*>(this));
  if (core::SaveGame* save = core::SaveGame::instance)
    save->setCurrencyDisplay(engine::ComponentRef<core::CurrencyDisplay>(*this));
}

void UIController::start() {
  init();
}

void UIController::init() {
  world().clock().setTimeScale(1);
  // A screen that starts under its cover lifts it.
  if (engine::GameObject* cover = world().get(blackBG); cover && cover->activeSelf()) {
    engine::World& w = world();
    const engine::ObjectHandle h = blackBG;
    w.tweens().fadeTo(h, 0, 0.35f, {.time = engine::TweenTime::Real, .onComplete = [&w, h] {
                                      if (engine::GameObject* o = w.get(h)) o->setActive(false);
                                    }});
  }
  setCoin();
  setDiamond();
  easeTypeOff = engine::Ease::OutQuint;
  refreshToggles();
}

void UIController::update() {
  const engine::Input& in = world().input();
  if (developmentKeys_ && in.keyPressed(engine::Key::R)) reset(1);
  if (developmentKeys_ && in.keyPressed(engine::Key::P)) {
    engine::Clock& c = world().clock();
    c.setTimeScale(c.timeScale() == 1 ? 0 : 1);
  }
  refreshBattleButtons();
}

// Counters and spend labels.

void UIController::setCoin() {
  const core::SaveGame* save = core::SaveGame::instance;
  const int64_t purse = save ? save->profile().coin : 0;
  if (engine::Text* t = textOf(world(), goldText))
    t->text = std::to_string(std::max<int64_t>(purse - heldGold_, 0));
}

void UIController::setDiamond() {
  const core::SaveGame* save = core::SaveGame::instance;
  const int64_t purse = save ? save->profile().diamond : 0;
  if (engine::Text* t = textOf(world(), diamondText))
    t->text = std::to_string(std::max<int64_t>(purse - heldDiamond_, 0));
}

void UIController::holdShown(core::Currency c, int amount) {
  int& held = c == core::Currency::Gold ? heldGold_ : heldDiamond_;
  held = static_cast<int>(std::clamp<int64_t>(int64_t{held} + std::max(amount, 0), 0, INT32_MAX));
  c == core::Currency::Gold ? setCoin() : setDiamond();
}

void UIController::landShown(core::Currency c, int amount) {
  int& held = c == core::Currency::Gold ? heldGold_ : heldDiamond_;
  held = std::max(held - std::max(amount, 0), 0);
  c == core::Currency::Gold ? setCoin() : setDiamond();
}

void UIController::releaseShown(core::Currency c) {
  (c == core::Currency::Gold ? heldGold_ : heldDiamond_) = 0;
  c == core::Currency::Gold ? setCoin() : setDiamond();
}

void UIController::setpoolDiamondGold(int i, int count) {
  if (spendLabelsHeld_) return;
  engine::ObjectHandle pool;
  if (i == 0) pool = poolGold;
  if (i == 1) pool = poolDiamond;
  engine::GameObject* p = world().get(pool);
  if (!p) return;
  for (engine::GameObject* c : p->children()) {
    if (c->activeSelf()) continue;
    if (auto* t = c->getComponentInChildren<engine::Text>()) t->text = std::to_string(count);
    c->setActive(true);
    return;
  }
}

// Notices and timed panels.

void UIController::setNoticationText(const std::string& s) {
  if (engine::Text* t = textOf(world(), noticationText)) t->text = s;
  cancelInvoke("hideNotice");
  setVisible(world(), noticationTextPanel, true);
}

void UIController::notice(const std::string& text, float seconds) {
  if (seconds > 0)
    setNoticationText(text, seconds);
  else
    setNoticationText(text);
}

void UIController::setNoticationText(const std::string& s, float f) {
  setNoticationText(s);
  invoke("hideNotice", f, [this] { setVisible(world(), noticationTextPanel, false); });
}

engine::Routine UIController::setDontTouchPanel(float time) {
  if (!world().get(dontTouchPanel)) co_return;
  setVisible(world(), dontTouchPanel, true);
  co_await engine::WaitSeconds{time};
  setVisible(world(), dontTouchPanel, false);
}

engine::Routine UIController::ienumeratorDelaySetActive(engine::ObjectHandle g, float time,
                                                        bool b) {
  co_await engine::WaitSeconds{time};
  if (engine::GameObject* o = world().get(g); o && o->activeSelf() != b) o->setActive(b);
}

void UIController::delaySetActive(engine::ObjectHandle g) {
  startRoutine(ienumeratorDelaySetActive(g, 2, false));
}

void UIController::delaySetActiveFalse(engine::ObjectHandle g) {
  startRoutine(ienumeratorDelaySetActive(g, 1, false));
}

void UIController::log(const std::string& s) {
  engine::GameObject* o = world().get(textLog);
  if (!o || !o->activeInHierarchy()) return;
  if (auto* t = o->getComponent<engine::Text>()) t->text += "\n" + s;
}

// Reward effects.

std::vector<int> UIController::caculatorEffectCoun(int count, int value) {
  std::vector<int> shares;
  if (count <= 0) return shares;
  const int step = value / count + 1;
  const int first = value % step;
  shares.push_back(first);
  for (int rest = value - first; rest > 0; rest -= step) shares.push_back(step);
  shares.resize(static_cast<size_t>(count), 0);
  return shares;
}

engine::Routine UIController::setCoinEffect(engine::ObjectHandle t, engine::Vec3 pos,
                                            engine::ObjectHandle targetTo, int i, float f,
                                            std::string oncomplete,
                                            engine::ObjectHandle targetOncomplete,
                                            std::string effect, engine::ObjectHandle effectPool) {
  return rewardEffect(false, t, pos, targetTo, i, f, std::move(oncomplete), targetOncomplete,
                      std::move(effect), effectPool);
}

engine::Routine UIController::setDiamondEffect(engine::ObjectHandle t, engine::Vec3 pos,
                                               engine::ObjectHandle targetTo, int i, float f,
                                               std::string oncomplete,
                                               engine::ObjectHandle targetOncomplete,
                                               std::string effect,
                                               engine::ObjectHandle effectPool) {
  return rewardEffect(true, t, pos, targetTo, i, f, std::move(oncomplete), targetOncomplete,
                      std::move(effect), effectPool);
}

std::optional<core::Currency> UIController::counterOf(engine::ObjectHandle targetTo) const {
  if (targetTo.isNull()) return std::nullopt;
  if (targetTo == goldText) return core::Currency::Gold;
  if (targetTo == diamondText) return core::Currency::Diamond;
  return std::nullopt;
}

engine::Routine UIController::rewardEffect(bool diamonds, engine::ObjectHandle t, engine::Vec3 pos,
                                           engine::ObjectHandle targetTo, int i, float f,
                                           std::string oncomplete,
                                           engine::ObjectHandle targetOncomplete,
                                           std::string effect, engine::ObjectHandle effectPool) {
  if (i <= 0) {
    co_await engine::NextFrame{};
    co_return;
  }
  // Committed already: the counter shows it only as the pieces land, if any can.
  const std::optional<core::Currency> counter =
      burstFor(effect) ? counterOf(targetTo) : std::nullopt;
  if (counter) holdShown(*counter, i);
  // An effect stopped before its pieces leave (its screen or panel went) shows what it held.
  struct Release {
    UIController* ui;
    std::optional<core::Currency> counter;
    int amount;
    ~Release() {
      if (counter && instance == ui) ui->landShown(*counter, amount);
    }
  } release{this, counter, i};
  co_await engine::WaitSeconds{f};
  if (engine::GameObject* burst = burstFor(effect)) {
    burst->setActive(false);
    placeOnCanvas(*burst, pos.xy());
    burst->setActive(true);
  }
  co_await engine::WaitSeconds{1.48f};
  release.counter.reset();  // from here the pieces carry the hold
  if (counter || !counterOf(targetTo))
    poolFly(diamonds, t, i, oncomplete, targetOncomplete, targetTo, pos, effect, effectPool,
            counter.has_value());
}

void UIController::setCoinPoolFly(engine::ObjectHandle t, int coin, const std::string& oncomplete,
                                  engine::ObjectHandle targetOncomplete,
                                  engine::ObjectHandle targetTo, engine::Vec3 pos,
                                  const std::string& effect, engine::ObjectHandle effectPool) {
  poolFly(false, t, coin, oncomplete, targetOncomplete, targetTo, pos, effect, effectPool, false);
}

void UIController::setDiamondPoolFly(engine::ObjectHandle t, int coin,
                                     const std::string& oncomplete,
                                     engine::ObjectHandle targetOncomplete,
                                     engine::ObjectHandle targetTo, engine::Vec3 pos,
                                     const std::string& effect, engine::ObjectHandle effectPool) {
  poolFly(true, t, coin, oncomplete, targetOncomplete, targetTo, pos, effect, effectPool, false);
}

void UIController::poolFly(bool diamonds, engine::ObjectHandle t, int coin,
                           const std::string& oncomplete, engine::ObjectHandle targetOncomplete,
                           engine::ObjectHandle targetTo, engine::Vec3 pos,
                           const std::string& effect, engine::ObjectHandle effectPool, bool held) {
  engine::World& w = world();
  const std::optional<core::Currency> counter = counterOf(targetTo);
  const int amount = std::max(coin, 0);
  if (counter && !held) holdShown(*counter, amount);
  // What no piece carries shows at once.
  int flying = 0;
  const auto releaseRest = [&] {
    if (counter) landShown(*counter, amount - flying);
  };
  engine::ObjectHandle label;
  if (targetOncomplete.isNull())
    if (engine::GameObject* panel = w.get(t))
      if (engine::GameObject* l = panel->childAt({0, 0, diamonds ? 1u : 0u})) label = l->handle();
  engine::GameObject* burst = burstFor(effect);
  auto* particles = burst ? burst->getComponent<CoinBurst>() : nullptr;
  if (!particles || !burst->activeInHierarchy()) return releaseRest();
  const std::vector<engine::Vec2> live = particles->liveParticles();
  if (live.empty()) return releaseRest();
  const std::vector<int> shares = caculatorEffectCoun(static_cast<int>(live.size()), amount);
  engine::GameObject* pool = w.get(effectPool);
  if (pool) {
    placeOnCanvas(*pool, pos.xy());
    engine::Random& rng = engine::random();
    for (size_t k = 0; k < live.size() && k < pool->childCount(); ++k) {
      engine::GameObject* piece = pool->child(k);
      auto* mover = piece->getComponent<ObjectPoolMoveToPos>();
      if (!mover) continue;
      if (auto* rt = piece->getComponent<engine::RectTransform>()) {
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = live[k];
      }
      piece->setActive(true);
      const float delay = diamonds ? rng.range(0.35f, 0.5f) : rng.range(0.3f, 1.0f);
      const float speed = diamonds ? rng.range(100.f, 200.f) : rng.range(300.f, 350.f);
      mover->fly(targetTo, shares[k], label, delay, speed, oncomplete, targetOncomplete);
      mover->heldOn = counter;
      flying += shares[k];
    }
  }
  burst->setActive(false);
  releaseRest();
}

engine::GameObject* UIController::burstFor(const std::string& effect) {
  engine::World& w = world();
  for (auto& [name, handle] : bursts_)
    if (name == effect) return w.get(handle);
  core::PrefapsList* prefabs = core::PrefapsList::instance;
  engine::GameObject* layer = w.get(effectLayer);
  if (!layer) layer = &gameObject();
  engine::GameObject* burst =
      prefabs ? prefabs->instantiate(effect, layer, engine::Vec3{}) : nullptr;
  if (!burst) return nullptr;
  burst->setActive(false);
  bursts_.emplace_back(effect, burst->handle());
  return burst;
}

void UIController::enemyCoinEffect(int coin, engine::Vec2 pos) {
  engine::World& w = world();
  core::PrefapsList* prefabs = core::PrefapsList::instance;
  engine::GameObject* coins = prefabs ? w.get(prefabs->coinEnemyPool) : nullptr;
  engine::GameObject* labels = w.get(textEnemyPool);
  if (!coins || !labels) return;
  engine::GameObject* label = nullptr;
  for (engine::GameObject* c : labels->children())
    if (!c->activeSelf()) {
      label = c;
      break;
    }
  engine::GameObject* piece = nullptr;
  for (engine::GameObject* c : coins->children())
    if (!c->activeSelf()) {
      piece = c;
      break;
    }
  if (!label || !piece) return;
  piece->setPosition({pos.x, pos.y, piece->position().z});
  label->setPosition({pos.x, pos.y, 0});
  piece->setActive(true);
  if (engine::GameObject* t = label->child(0))
    if (auto* text = t->getComponent<engine::Text>()) text->text = "+" + std::to_string(coin);
  label->setActive(true);
  onMusic(3);
}

bool UIController::showFigure(engine::ObjectHandle pool, engine::Vec2 pos,
                              const std::string& text) {
  engine::GameObject* p = world().get(pool);
  if (!p) return false;
  for (engine::GameObject* c : p->children()) {
    engine::GameObject* label = c->child(0);
    if (!label || label->activeSelf()) continue;
    c->setPosition({pos.x, pos.y, 0});
    if (auto* t = label->getComponent<engine::Text>()) t->text = text;
    label->setActive(true);
    return true;
  }
  return false;
}

engine::Vec3 UIController::uiPoint(engine::ObjectHandle g) const {
  engine::GameObject* o = world().get(g);
  if (!o) return {};
  const engine::Vec2 c = canvasCentre(*o);
  return {c.x, c.y, 0};
}

// Screen flow.

void UIController::reset(int i) {
  switch (i) {
    case 0:
      if (game::currentTutorialStep(game::kFirstPlayTutorial) == 9) game::setTutorial(9);
      if (!stored("TutorialUpgrades") && core::DontDestroyOnload::instance &&
          core::DontDestroyOnload::instance->level >= 2)
        game::setUpgradesTutorial(1);
      // Back from a battle the menu reopens the level map where the player was.
      if (core::DontDestroyOnload::instance && world().screens().current() == "Campaign")
        core::DontDestroyOnload::instance->openLevelMap = true;
      startRoutine(loadScene("Menu"));
      break;
    case 1:
      if (game::currentTutorialStep(game::kFirstPlayTutorial) == 4) game::setTutorial(4);
      if (game::currentTutorialStep(game::kFirstPlayTutorial) == 28)
        if (core::SaveGame* save = core::SaveGame::instance) {
          // One commit: done flags without the marker would never finish the tutorial.
          if (save->commit("finish tutorial", [](core::Profile& p) {
                game::finishFirstPlayTutorial(p);
                return true;
              }))
            game::setTutorial(28);  // the overlay on screen hides; the flags are already marked
        }
      startRoutine(loadScene("Campaign"));
      break;
    case 2:
      startRoutine(loadScene("BirdHunt"));
      break;
    case 3:
      setVisible(world(), commingSoonPanel, true);
      break;
    default:
      break;
  }
}

engine::Routine UIController::loadScene(std::string sceneName) {
  world().clock().setTimeScale(1);
  if (engine::GameObject* cover = world().get(blackBG)) {
    // The cover fades in over most of the wait; it takes presses from the start.
    cover->setActive(true);
    if (auto* img = cover->getComponent<engine::Image>()) {
      img->color.a = 0;
      world().tweens().fadeTo(blackBG, 1, 0.4f, {.time = engine::TweenTime::Real});
    }
  }
  game::stopTracks();
  // Real time: a popup that pauses the game as it settles must not hold the change forever.
  co_await engine::WaitRealSeconds{0.5f};
  engine::Screens& screens = world().screens();
  if (!screens.load(sceneName)) co_return;
  while (screens.loading()) co_await engine::NextFrame{};
}

void UIController::pause(bool b) {
  world().clock().setTimeScale(b ? 0.f : 1.f);
}

void UIController::runContinuation(bool next) {
  if (world().screens().current() == "BirdHunt") {
    reset(2);
    return;
  }
  if (next) {
    if (campaign::CampaignController* battle = campaign::CampaignController::instance) {
      battle->nextMap();
      return;
    }
  }
  reset(1);
}

void UIController::showAds(bool b) {
  if (!continueNext_) {
    // Made once and reused: the interstitial's listener is the same continuation each time.
    continueNext_ = [this] { runContinuation(true); };
    continueReplay_ = [this] { runContinuation(false); };
  }
  const std::function<void()>& go = b ? continueNext_ : continueReplay_;
  if (stored("TutorialUpgrades")) {
    const engine::ComponentRef<UIController> self(*this);
    game::showInterstitial(b, [self, b] {
      if (UIController* ui = self.get()) (b ? ui->continueNext_ : ui->continueReplay_)();
    });
  } else {
    go();
  }
}

void UIController::earnFreeRuby() {
  const engine::ComponentRef<UIController> self(*this);
  game::showRewarded(
      [self] {
        if (UIController* ui = self.get()) ui->onFreeRubyRewarded();
      },
      [self] {
        if (UIController* ui = self.get()) ui->setNoticationText("No video available", 2);
      });
}

void UIController::onFreeRubyRewarded() {
  core::SaveGame* save = core::SaveGame::instance;
  if (!save || !save->commit("video reward " + std::to_string(game::kVideoDiamonds) + " diamonds",
                             [](core::Profile& p) { return game::videoReward(p); }))
    return;
  if (engine::GameObject* panel = world().get(freeRuby)) {
    if (engine::GameObject* label = panel->childAt({0, 0, 0, 1}))
      if (auto* t = label->getComponent<engine::Text>())
        t->text = "+" + std::to_string(game::kVideoDiamonds);
    panel->setActive(true);
  }
  core::PrefapsList* prefabs = core::PrefapsList::instance;
  if (!prefabs) return;
  const engine::Vec2 origin = worldToCanvas(gameObject(), {0, 0});
  startRoutine(setDiamondEffect({}, {origin.x, origin.y, 0}, diamondText, game::kVideoDiamonds,
                                0.2f, "setActiveDiamond",
                                rewardTarget.isNull() ? gameObject().handle() : rewardTarget,
                                prefabs->diamondEffect, prefabs->diamondEffectPool));
}

void UIController::openPause() {
  engine::GameObject* panel = world().get(pausePanel);
  if (!panel || panel->activeSelf()) return;
  buttonMusic();
  panel->setActive(true);
  refreshToggles();
  popupScalePause(pausePanel);
}

void UIController::resumeGame() {
  pause(false);
  buttonMusic();
  popupScaleOff(pausePanel);
}

// Battle HUD.

void UIController::shield() {
  if (!campaign::CampaignController::instance) return;
  campaign::ArcherCharacter* archer = campaign::ArcherCharacter::instance;
  if (!archer || archer->isShield || archer->shield <= 0) return;
  archer->isShield = true;
  archer->shield -= 1;
  game::missions::report(game::missions::Event::ShieldUsed);
  refreshBattleButtons();
}

void UIController::healing() {
  if (!campaign::CampaignController::instance) return;
  campaign::ArcherCharacter* archer = campaign::ArcherCharacter::instance;
  if (!archer || archer->blood >= archer->archerData.bloodMax || archer->healing <= 0) return;
  archer->changeBlood(archer->archerData.bloodMax, "", {0, 0});
  archer->healing -= 1;
  game::missions::report(game::missions::Event::HealingUsed);
  refreshBattleButtons();
}

void UIController::refreshBattleButtons() {
  const campaign::ArcherCharacter* archer = campaign::ArcherCharacter::instance;
  const int heals = archer ? archer->healing : 0;
  const int shields = archer ? archer->shield : 0;
  if (heals == shownHealing_ && shields == shownShield_) return;
  shownHealing_ = heals;
  shownShield_ = shields;
  engine::World& w = world();
  // A spent button dims and no longer takes presses.
  const auto show = [&w](engine::ObjectHandle button, engine::ObjectHandle count, int left) {
    if (engine::Text* t = textOf(w, count)) t->text = std::to_string(left);
    if (engine::GameObject* b = w.get(button)) {
      if (auto* control = b->getComponent<engine::Button>()) control->interactable = left > 0;
      if (auto* img = b->getComponent<engine::Image>()) img->color.a = left > 0 ? 1.f : 0.5f;
    }
  };
  show(healingButton, healingCountText, heals);
  show(shieldButton, shieldCountText, shields);
}

// Sound and settings.

void UIController::onMusic(int i) {
  game::playEffectWhileRunning(world(), i);
}

void UIController::onSound(int i) {
  game::startTrack(i);
}

void UIController::onVibrate(int i) {
  game::vibrate(i);
}

void UIController::setSound(engine::ObjectHandle g) {
  if (SoundController* s = SoundController::instance) s->setSound(g);
}

void UIController::setMusic(engine::ObjectHandle g) {
  if (SoundController* s = SoundController::instance) s->setMusic(g);
}

void UIController::setVibration(engine::ObjectHandle g) {
  if (SoundController* s = SoundController::instance) s->setVibration(g);
}

void UIController::setNotication(engine::ObjectHandle g) {
  if (SoundController* s = SoundController::instance) s->setNotication(g);
}

void UIController::refreshToggles() {
  if (SoundController* s = SoundController::instance) s->setPanels(settingPanel, pausePanel);
}

// Popups, shakes and lists.

void UIController::popIn(engine::ObjectHandle g, engine::Vec2 from, float time,
                         std::function<void()> done) {
  engine::GameObject* o = world().get(g);
  if (!o) return;
  o->transform().localScale = {from.x, from.y, 0};
  world().tweens().scaleTo(g, {1, 1}, time,
                           {.ease = engine::Ease::OutBack, .onComplete = std::move(done)});
}

void UIController::popOut(engine::ObjectHandle g, engine::Vec2 to, float time) {
  if (!world().get(g)) return;
  world().tweens().scaleTo(g, to, time,
                           {.ease = easeTypeOff,
                            .completeOp = "setActiveFalsePopupOff",
                            .completeArg = engine::Value(g),
                            .completeTarget = g});
}

void UIController::popupScale(engine::ObjectHandle g) {
  popIn(g, {0, 0}, 0.5f);
}
void UIController::popupScale(engine::ObjectHandle g, engine::Vec2 vec) {
  popIn(g, vec, 0.5f);
}
void UIController::popupScale(engine::ObjectHandle g, engine::Vec2 vec, float time) {
  popIn(g, vec, time);
}
void UIController::popupScaleHorizontal(engine::ObjectHandle g) {
  popIn(g, {1, 0}, 0.5f);
}
void UIController::popupScaleVertical(engine::ObjectHandle g) {
  popIn(g, {0, 1}, 0.5f);
}
void UIController::popupScaleVertical(engine::ObjectHandle g, float time) {
  popIn(g, {0, 1}, time);
}
void UIController::popupScalePause(engine::ObjectHandle g) {
  engine::World& w = world();
  popIn(g, {0, 0}, 0.5f, [&w, g] { engine::sendMessage(w, g, "pause", engine::Value(0)); });
}
void UIController::popupScaleOff(engine::ObjectHandle g) {
  popOut(g, {0, 0}, 0.4f);
}
void UIController::popupScaleOff(engine::ObjectHandle g, engine::Vec2 vec) {
  popOut(g, vec, 0.4f);
}
void UIController::popupScaleOff(engine::ObjectHandle g, engine::Vec2 vec, float time) {
  popOut(g, vec, time);
}
void UIController::popupScaleHorizontalOff(engine::ObjectHandle g) {
  popOut(g, {1, 0}, 0.4f);
}
void UIController::popupScaleVerticalOff(engine::ObjectHandle g) {
  popOut(g, {0, 1}, 0.4f);
}

void UIController::shake(engine::ObjectHandle g, engine::Vec2 amount, float time) {
  engine::GameObject* o = world().get(g);
  if (!o) return;
  // A UI element shakes its layout offset, in reference pixels: a unit of the amount is 60.
  constexpr float kUiPixelsPerUnit = 60;
  const bool onCanvas = o->getComponent<engine::RectTransform>() != nullptr;
  world().tweens().shakePosition(g, onCanvas ? amount * kUiPixelsPerUnit : amount, time,
                                 {.ease = engine::Ease::InOutBounce});
}

void UIController::ShakePosition(engine::ObjectHandle g) {
  shake(g, {0.2f, 0}, 0.2f);
}
void UIController::ShakePosition(engine::ObjectHandle g, engine::Vec2 amount) {
  shake(g, amount, 0.2f);
}
void UIController::ShakePosition(engine::ObjectHandle g, engine::Vec2 amount, float time) {
  shake(g, amount, time);
}
void UIController::ShakeRotation(engine::ObjectHandle g) {
  shake(g, {0.2f, 0}, 0.2f);
}
void UIController::ShakeRotation(engine::ObjectHandle g, engine::Vec2 amount) {
  shake(g, amount, 0.2f);
}
void UIController::ShakeRotation(engine::ObjectHandle g, engine::Vec2 amount, float time) {
  shake(g, amount, time);
}

void UIController::fly(engine::ObjectHandle target) {
  engine::GameObject* o = world().get(target);
  if (!o) return;
  const engine::Vec3 to = gameObject().position() + engine::Vec3{300, 0, 0};
  world().tweens().moveTo(target, to.xy(), engine::random().range(0.5f, 1.f),
                          {.ease = engine::Ease::OutBack, .completeOp = "setActive"});
}

void UIController::setScroll(engine::ObjectHandle scrollBar, float v) {
  if (engine::GameObject* o = world().get(scrollBar))
    if (auto* bar = o->getComponent<engine::ScrollBar>()) bar->setValue(v);
}
void UIController::setScroll0f(engine::ObjectHandle scrollBar) {
  setScroll(scrollBar, 0);
}
void UIController::setScroll0_25f(engine::ObjectHandle scrollBar) {
  setScroll(scrollBar, 0.25f);
}
void UIController::setScroll0_5f(engine::ObjectHandle scrollBar) {
  setScroll(scrollBar, 0.5f);
}
void UIController::setScroll0_75f(engine::ObjectHandle scrollBar) {
  setScroll(scrollBar, 0.75f);
}
void UIController::setScroll1f(engine::ObjectHandle scrollBar) {
  setScroll(scrollBar, 1);
}

void UIController::setColorText(engine::ObjectHandle label) {
  if (engine::Text* t = textOf(world(), label)) t->color.a = 0;
}

void UIController::loadMode(int i) {
  engine::GameObject* c = world().get(center);
  engine::GameObject* entries = c ? c->childAt({0, 0}) : nullptr;
  if (!entries || entries->childCount() < 3) return;
  engine::Text* labels[3] = {};
  for (size_t k = 0; k < 3; ++k) {
    engine::GameObject* l = entries->child(k)->child(0);
    labels[k] = l ? l->getComponent<engine::Text>() : nullptr;
    if (!labels[k]) return;
  }
  if (i == 0) std::swap(labels[0]->text, labels[1]->text);
  if (i == 2) std::swap(labels[1]->text, labels[2]->text);
}

}  // namespace ui

// Screen changes: bookkeeping first, then a covered half second, then the background load.
#include "game/screen_flow.h"

#include <string_view>
#include <utility>

#include "core/dont_destroy_onload.h"
#include "core/profile.h"
#include "core/save_game.h"
#include "engine/object/component_ref.h"
#include "engine/object/wiring.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/ad_requests.h"
#include "game/sound.h"
#include "game/tutorial_steps.h"

namespace game {

namespace {
bool stored(std::string_view key) {
  core::SaveGame* save = core::SaveGame::instance;
  return save && save->checkKey(key);
}
}  // namespace

std::optional<Destination> destinationOf(int index) {
  switch (index) {
    case 0:
      return Destination::Menu;
    case 1:
      return Destination::Campaign;
    case 2:
      return Destination::BirdHunt;
    case 3:
      return Destination::ComingSoon;
    default:
      return std::nullopt;
  }
}

void ScreenFlow::awake() {
  claimInstance();
}

void ScreenFlow::start() {
  world().clock().setTimeScale(1);
  if (engine::GameObject* c = world().get(cover); c && c->activeSelf()) {
    engine::World& w = world();
    const engine::ObjectHandle h = cover;
    w.tweens().fadeTo(h, 0, 0.35f, {.time = engine::TweenTime::Real, .onComplete = [&w, h] {
                                      if (engine::GameObject* o = w.get(h)) o->setActive(false);
                                    }});
  }
}

void ScreenFlow::go(Destination to) {
  core::DontDestroyOnload* state = core::DontDestroyOnload::instance;
  switch (to) {
    case Destination::Menu:
      if (currentTutorialStep(kFirstPlayTutorial) == first_play::kOnMenu)
        setTutorial(first_play::kOnMenu);
      if (!stored("TutorialUpgrades") && state && state->level >= 2)
        setUpgradesTutorial(upgrades::kIntro);
      // Back from a battle the menu reopens the level map where the player was.
      if (state && world().screens().current() == "Campaign") state->openLevelMap = true;
      startRoutine(loadScene("Menu"));
      break;
    case Destination::Campaign:
      if (currentTutorialStep(kFirstPlayTutorial) == first_play::kFirstLevel)
        setTutorial(first_play::kFirstLevel);
      if (currentTutorialStep(kFirstPlayTutorial) == first_play::kNextBattle)
        if (core::SaveGame* save = engine::required<core::SaveGame>("the tutorial's finish")) {
          // One commit: done flags without the marker would never finish the tutorial.
          if (save->commit("finish tutorial", [](core::Profile& p) {
                finishFirstPlayTutorial(p);
                return true;
              }))
            setTutorial(first_play::kNextBattle);  // the overlay on screen hides; the flags are
                                                   // already marked
        }
      startRoutine(loadScene("Campaign"));
      break;
    case Destination::BirdHunt:
      startRoutine(loadScene("BirdHunt"));
      break;
    case Destination::ComingSoon:
      if (engine::GameObject* panel = world().get(comingSoonPanel)) panel->setActive(true);
      break;
  }
}

engine::Routine ScreenFlow::loadScene(std::string screen) {
  world().clock().setTimeScale(1);
  if (engine::GameObject* c = world().get(cover)) {
    // The cover fades in over most of the wait; it takes presses from the start.
    c->setActive(true);
    if (auto* img = c->getComponent<engine::Image>()) {
      img->color.a = 0;
      world().tweens().fadeTo(cover, 1, 0.4f, {.time = engine::TweenTime::Real});
    }
  }
  stopTracks();
  // Real time: a popup that pauses the game as it settles must not hold the change forever.
  co_await engine::WaitRealSeconds{0.5f};
  engine::Screens& screens = world().screens();
  if (!screens.load(screen)) co_return;
  while (screens.loading()) co_await engine::NextFrame{};
}

void ScreenFlow::pause(bool paused) {
  world().clock().setTimeScale(paused ? 0.f : 1.f);
}

void ScreenFlow::runContinuation(bool next) {
  if (world().screens().current() == "BirdHunt") {
    go(Destination::BirdHunt);
    return;
  }
  if (next && nextLevel && nextLevel()) return;
  go(Destination::Campaign);
}

void ScreenFlow::showAds(bool next) {
  if (!continueNext_) {
    // Made once and reused: the interstitial's listener is the same continuation each time.
    continueNext_ = [this] { runContinuation(true); };
    continueReplay_ = [this] { runContinuation(false); };
  }
  if (stored("TutorialUpgrades")) {
    const engine::ComponentRef<ScreenFlow> self(*this);
    showInterstitial(next, [self, next] {
      if (ScreenFlow* flow = self.get()) (next ? flow->continueNext_ : flow->continueReplay_)();
    });
  } else {
    (next ? continueNext_ : continueReplay_)();
  }
}

bool goTo(Destination to) {
  ScreenFlow* flow = engine::required<ScreenFlow>("game::goTo");
  if (!flow) return false;
  flow->go(to);
  return true;
}

}  // namespace game

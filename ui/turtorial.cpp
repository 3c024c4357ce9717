// The first-play tutorial: marking, step rules and the overlay of the current step.
#include "ui/turtorial.h"

#include <algorithm>
#include <string>

#include "core/dont_destroy_onload.h"
#include "core/profile.h"
#include "core/save_game.h"
#include "engine/object/game_object.h"
#include "engine/scene/world.h"
#include "game/screen_flow.h"
#include "game/tutorial_steps.h"
#include "ui/tutorial_panel.h"

namespace ui {

namespace {
namespace step = game::first_play;
// The campaign's last level: a stored furthest level past it is held there.
constexpr int kLastLevel = 299;

// The tutorial's last battle is the furthest level open: the second after a won first battle,
// the first again after a lost one, so the map never shows stars on a locked level.
int lastBattleLevel() {
  const core::SaveGame* save = engine::required<core::SaveGame>("Turtorial's last battle");
  const int furthest = save ? save->profile().levelCampaign : 0;
  return std::clamp(furthest, 0, kLastLevel);
}
}  // namespace

Turtorial::Turtorial() {
  addOperation("setTutorial", [this](const engine::Value& v) {
    if (const auto* i = std::get_if<int>(&v)) setTutorial(*i);
  });
}

Turtorial::~Turtorial() {
  game::detach(game::views().firstPlayTutorial, static_cast<game::TutorialView*>(this));
}

void Turtorial::awake() {
  if (!claimInstance()) return;
  game::attach(game::views().firstPlayTutorial, static_cast<game::TutorialView*>(this));
  if (tutorialPanel.isNull())
    if (engine::GameObject* first = gameObject().child(0)) tutorialPanel = first->handle();
}

void Turtorial::start() {
  if (instance != this) return;
  startRoutine(delayCheckTutorial());
}

int Turtorial::checkTutorial() const {
  return game::currentTutorialStep(game::kFirstPlayTutorial);
}

void Turtorial::setTutorial(int i) {
  const bool finished = game::tutorialFinished(game::kFirstPlayTutorial);
  // The steps a rule marks with this one go in the same commit: a quit never leaves a skipped
  // step open.
  const int upTo = finished                 ? i
                   : i == step::kChestOffer ? step::kShopClosed
                   : i == step::kLastLesson ? step::kNextPlay
                                            : i;
  if (core::SaveGame* save = engine::required<core::SaveGame>("Turtorial::setTutorial"))
    save->commit("tutorial Turtorial step " + std::to_string(i), [&](core::Profile& p) {
      game::markTutorialSteps(p, game::kFirstPlayTutorial, std::max(i, upTo));
      return true;
    });
  setStepOverlay(world(), tutorialPanel, i, false);
  if (upTo != i) setStepOverlay(world(), tutorialPanel, upTo, false);
  if (gameObject().activeInHierarchy()) startRoutine(checkNextFrame());
  if (finished) return;
  if (i == step::kLastLesson) {
    if (auto* state = engine::required<core::DontDestroyOnload>("Turtorial's last battle"))
      state->level = lastBattleLevel();
    if (game::ScreenFlow* flow = wiring.flow.required("Turtorial's last battle"))
      flow->go(game::Destination::Campaign);
  } else if (i == step::kBackToMenu) {
    if (game::ScreenFlow* flow = wiring.flow.required("Turtorial's way back to the menu"))
      flow->go(game::Destination::Menu);
  }
}

// Waits before the first look as well, so an overlay may take half a second to appear.
engine::Routine Turtorial::delayCheckTutorial() {
  for (;;) {
    co_await engine::WaitRealSeconds{kCheckSeconds};
    if (!showCurrent()) co_return;
  }
}

bool Turtorial::showCurrent() {
  const int step = checkTutorial();
  hideOverlaysBefore(world(), tutorialPanel, step);
  if (step >= kSteps) return false;
  setStepOverlay(world(), tutorialPanel, step, true);
  return !game::tutorialFinished(game::kFirstPlayTutorial);
}

engine::Routine Turtorial::checkNextFrame() {
  co_await engine::NextFrame{};
  showCurrent();
}

engine::GameObject* Turtorial::shownOverlay() const {
  engine::GameObject* o = stepOverlay(world(), tutorialPanel, checkTutorial());
  return o && o->activeInHierarchy() ? o : nullptr;
}

}  // namespace ui

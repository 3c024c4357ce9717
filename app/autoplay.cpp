// The built-in player: everything it does is a press, a drag or a release of the pointer.
// It plays whatever screen is up, so each X::instance it reads asks what that screen has: none
// of them is its wiring, and a missing one only means another screen.
#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "app/autoplay_aim.h"
#include "app/autoplay_tutorial.h"
#include "archery/flight.h"
#include "birdhunt/bird_hunt_controller.h"
#include "campaign/archer_bot.h"
#include "campaign/archer_character.h"
#include "campaign/battle_hud.h"
#include "campaign/campaign_controller.h"
#include "campaign/enemy_campaign.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/screen_flow.h"
#include "services/house/house_ad_overlay.h"
#include "ui/ui_controller.h"
#include "ui/ui_point.h"

namespace app {

namespace {
using engine::GameObject;
using engine::Vec2;

// A handle that resolves to nothing counts as not shown, so after a true answer a caller may
// resolve the same handle and use the object without a null check of its own.
bool shown(engine::World& w, engine::ObjectHandle h) {
  GameObject* o = w.get(h);
  return o && o->activeInHierarchy();
}

// The screen is changing under its cover.
bool covered(engine::World& w) {
  const game::ScreenFlow* flow = game::ScreenFlow::instance;
  return flow && shown(w, flow->cover);
}

// The hit areas of a living enemy that can be hit now, or null.
GameObject* hitAreas(GameObject& enemy) {
  // The enemy's script sits on its first child. A non-null result from here therefore also proves
  // that child(0) exists, which chooseTarget and aimPoint rely on when they dereference it.
  GameObject* body = enemy.child(0);
  if (!body || !enemy.activeInHierarchy()) return nullptr;
  engine::World& w = enemy.world();
  if (auto* walker = body->getComponent<campaign::EnemyCampaign>()) {
    // A walker is out as soon as its blood is spent, even if isDie is not set yet; an archer below
    // is judged by isDie alone.
    if (walker->isDie || walker->blood <= 0) return nullptr;
    GameObject* box = w.get(walker->hitBox);
    return box && box->activeInHierarchy() ? box : nullptr;
  }
  if (auto* archer = body->getComponent<campaign::ArcherBot>()) {
    if (archer->isDie) return nullptr;
    GameObject* box = w.get(archer->hitBox);
    return box && box->activeInHierarchy() ? box : nullptr;
  }
  return nullptr;
}
}  // namespace

Autoplay::Autoplay(AutoplayKnobs k) : knobs(k) {}

// Without an active camera the result is the zero point, not an error.
Vec2 Autoplay::toScreen(Vec2 worldPoint) const {
  engine::Camera* cam = engine::Camera::active(world());
  return cam ? cam->worldToScreen(worldPoint) : Vec2{};
}

// Plays one step a call and plans only when the queue is empty. A press, its moves and its release
// thus fall on successive calls, and no new plan can cut into a drag. A freshly planned press goes
// out in the same call.
void Autoplay::feed(engine::Input& input) {
  if (steps_.empty()) plan(input);
  if (steps_.empty()) return;
  Step step = std::move(steps_.front());
  steps_.pop_front();
  step(input);
}

// The order is the priority: tutorial, then panels, then battle. A true answer means that stage
// holds the pointer for this frame, even if it queued nothing, so the later ones must not run.
void Autoplay::plan(engine::Input& input) {
  if (world().screens().loading()) return;
  if (followTutorial(input)) return;
  if (planPanels(input)) return;
  planBattle(input);
}

void Autoplay::tap(engine::Input& input, GameObject& button) {
  const engine::CanvasScale cs = engine::CanvasScale::fit(input.screenSize());
  // The button's place is turned into pixels once, here, and both steps keep that value, so press
  // and release land on the same pixel.
  const Vec2 at = cs.toPixels(ui::canvasCentre(button));
  steps_.push_back([at](engine::Input& in) { in.mouseDown(at); });
  steps_.push_back([at](engine::Input& in) { in.mouseUp(at); });
}

bool Autoplay::followTutorial(engine::Input& input) {
  engine::World& w = world();
  ui::UIController* ui = ui::UIController::instance;
  if (!ui || covered(w)) return false;
  const ui::TutorialMove move = tutorialMove(w);
  const double now = w.clock().realTime();
  if (move.kind == ui::TutorialMove::Kind::None) {
    // Forgetting the tutorial here makes the next move wait the full tutorialSeconds again, as the
    // first one did.
    followingTutorial_ = false;
    return false;
  }
  // A look at the hand and the text first, as a new player would.
  if (!followingTutorial_) {
    followingTutorial_ = true;
    nextTutorialMove_ = now + knobs.tutorialSeconds;
  }
  // Still true while waiting: otherwise the panels or the battle would take the pointer during the
  // reading pause.
  if (now < nextTutorialMove_) return true;
  nextTutorialMove_ = now + knobs.tutorialSeconds;
  const engine::CanvasScale cs = engine::CanvasScale::fit(input.screenSize());
  const Vec2 from = cs.toPixels(move.from), to = cs.toPixels(move.to);
  // A tap uses only move.from; what is neither None nor Tap is played as a drag from one point to
  // the other.
  if (move.kind == ui::TutorialMove::Kind::Tap) {
    steps_.push_back([from](engine::Input& in) { in.mouseDown(from); });
    steps_.push_back([from](engine::Input& in) { in.mouseUp(from); });
    return true;
  }
  // Slower than a battle drag: the default 9 frames become 15 moves, and even a knob of 0 gives 8.
  const int frames = std::max(2, knobs.dragFrames) + 6;
  steps_.push_back([from](engine::Input& in) { in.mouseDown(from); });
  for (int i = 1; i <= frames; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(frames);
    // Fast at first, slowing towards the end. With 15 frames, move 5 has k = 1/3 and is already
    // 5/9 of the way; the last has k = 1 and lands exactly on the target.
    const Vec2 at = from + (to - from) * (k * (2 - k));
    steps_.push_back([at](engine::Input& in) { in.mouseMove(at); });
  }
  steps_.push_back([to](engine::Input& in) { in.mouseUp(to); });
  ++shots_;
  return true;
}

bool Autoplay::planPanels(engine::Input& input) {
  engine::World& w = world();
  // An ad covers everything: it is watched to its end and closed, as a patient player would.
  if (auto* ad = Veldra::House::HouseAdOverlay::find(w); ad && ad->busy()) {
    GameObject* close = w.get(ad->closeButton());
    if (ad->ranToEnd() && close && close->activeInHierarchy()) tap(input, *close);
    return true;
  }
  ui::UIController* ui = ui::UIController::instance;
  // With no UI controller the answer is true, which keeps planBattle from running on such a
  // screen.
  if (!ui) return true;
  if (covered(w)) return true;
  if (auto* cc = campaign::CampaignController::instance; cc && shown(w, cc->finishTutorialPanel)) {
    if (GameObject* ok = w.get(cc->finishTutorialPanel)->findDeep("Ok")) tap(input, *ok);
    return true;
  }
  // A win hides a loss: if both panels are up, only the win panel is handled.
  const bool won = shown(w, ui->winPanel), lost = !won && shown(w, ui->deadPanel);
  if (won || lost) {
    const double now = w.clock().time();
    // -1 stands for no result being timed, so the first frame that sees the panel starts the wait.
    if (panelSince_ < 0) panelSince_ = now;
    // A look at the result and the coins counting up, then on to the next battle.
    if (now - panelSince_ < knobs.panelSeconds) return true;
    GameObject* panel = w.get(won ? ui->winPanel : ui->deadPanel);
    // A hunt's panels offer only another hunt or the menu.
    const bool hunt = birdhunt::BirdHuntController::instance != nullptr;
    if (GameObject* button = panel->findDeep(won && !hunt ? "Next" : "Replay")) tap(input, *button);
    // Cleared whether or not a button was found. If the panel is still up afterwards, the whole
    // panelSeconds wait starts over before another press.
    panelSince_ = -1;
    return true;
  }
  panelSince_ = -1;
  if (shown(w, ui->pausePanel)) {
    if (GameObject* resume = w.get(ui->pausePanel)->findDeep("Resume")) tap(input, *resume);
    return true;
  }
  return false;
}

void Autoplay::planBattle(engine::Input& input) {
  // The hunt takes over before the campaign checks below, but it shares nextShot_ and pushDrag
  // with the battle.
  if (birdhunt::BirdHuntController::instance) {
    planHunt();
    return;
  }
  engine::World& w = world();
  auto* cc = campaign::CampaignController::instance;
  auto* archer = campaign::ArcherCharacter::instance;
  auto* hud = campaign::BattleHud::instance;
  if (!cc || !archer || !hud || !cc->isBattle || cc->isGameOver || archer->isDead()) return;
  // Both sides are cast before dividing to keep the fraction. A bloodMax of zero or less counts as
  // full health, so neither healing nor shield is asked for.
  const float health =
      archer->archerData.bloodMax > 0
          ? static_cast<float>(archer->blood) / static_cast<float>(archer->archerData.bloodMax)
          : 1.f;
  // Healing goes before the shield: at 40 of 100 blood both limits are passed, and the heal is
  // tapped first. With no healing left or no button, control falls through to the shield and then
  // to the shot.
  if (health < knobs.healBelow && archer->healing > 0)
    if (GameObject* b = w.get(hud->healingButton)) {
      tap(input, *b);
      return;
    }
  if (health < knobs.shieldBelow && !archer->isShield && archer->shield > 0)
    if (GameObject* b = w.get(hud->shieldButton)) {
      tap(input, *b);
      return;
    }
  if (w.clock().time() >= nextShot_) startShot();
}

GameObject* Autoplay::chooseTarget() const {
  auto* cc = campaign::CampaignController::instance;
  auto* archer = campaign::ArcherCharacter::instance;
  GameObject* list = cc ? world().get(cc->enemyList) : nullptr;
  if (!list || !archer) return nullptr;
  const Vec2 hero = archer->gameObject().position().xy();
  GameObject* best = nullptr;
  // The lowest score wins, and the score is the distance to the hero. On a tie the earlier child
  // in the list stays.
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* e : list->children()) {
    if (!hitAreas(*e)) continue;
    const Vec2 at = e->position().xy();
    float score = (at - hero).length();
    // A walker about to strike comes first, whatever else stands nearer.
    const bool walker = e->child(0)->getComponent<campaign::EnemyCampaign>() != nullptr;
    // Only the horizontal gap counts as danger. A walker 25 units off scores 25 - 1000 = -975 and
    // beats an archer at 40; among several such walkers the nearest still wins.
    if (walker && std::fabs(at.x - hero.x) < knobs.dangerDistance) score -= 1000;
    if (score < bestScore) {
      bestScore = score;
      best = e;
    }
  }
  return best;
}

std::optional<Vec2> Autoplay::aimPoint(GameObject& enemy, float flightSeconds) const {
  GameObject* areas = hitAreas(enemy);
  if (!areas) return std::nullopt;
  GameObject* body = areas->find("Body");
  GameObject* head = areas->find("Head");
  // The body area is required; a missing head only means an archer is aimed at by its body.
  if (!body) return std::nullopt;
  Vec2 p = body->position().xy();
  const bool walker = enemy.child(0)->getComponent<campaign::EnemyCampaign>() != nullptr;
  if (walker) {
    // Lead a walking enemy by where it will be when the arrow gets there.
    if (auto* rb = enemy.getComponent<engine::Rigidbody>()) p = p + rb->velocity() * flightSeconds;
  } else if (head) {
    // A standing archer: the neck, where a slip either way still hits.
    p = (p + head->position().xy()) * 0.5f;
  }
  return p;
}

void Autoplay::startShot() {
  engine::World& w = world();
  auto* archer = campaign::ArcherCharacter::instance;
  GameObject* target = chooseTarget();
  GameObject* spawnPoint = archer ? w.get(archer->diemsinh_ten) : nullptr;
  // nextShot_ stays as it is here, so planBattle looks for a target again on the next frame it
  // runs.
  if (!target || !spawnPoint) return;
  const Vec2 gravity = w.physics().gravity();
  engine::Random& rng = engine::random();
  // Drawn once per shot and captured by solve, so every new solve misses by the same amount. Fresh
  // numbers each time would make the aim jump during the drag. The height error is smaller: 1.6
  // across gives 0.96 up or down.
  const Vec2 slip{rng.range(-knobs.aimError, knobs.aimError),
                  rng.range(-knobs.aimError, knobs.aimError) * 0.6f};
  const float strength = 1 + rng.range(-knobs.strengthError, knobs.strengthError);
  // The drag spans several frames in which the enemy may vanish, so solve keeps handles and
  // resolves them each time rather than holding pointers.
  const engine::ObjectHandle targetHandle = target->handle();
  const float maxForce = archer->archerData.maxForce;

  // The drag for the shot as things stand now: lead, error and all.
  auto solve = [this, targetHandle, slip, strength, gravity,
                spawn = archer->diemsinh_ten]() -> std::optional<AimSolution> {
    engine::World& world = this->world();
    GameObject* t = world.get(targetHandle);
    GameObject* s = world.get(spawn);
    if (!t || !s) return std::nullopt;
    std::optional<AimSolution> aim;
    float flight = 0;
    // Flight time and lead depend on each other. The first pass aims at where the target is now,
    // and each later pass leads by the flight time just found: at 10 units a second and 0.5
    // seconds, 5 units ahead.
    for (int pass = 0; pass < 3; ++pass) {
      const std::optional<Vec2> p = aimPoint(*t, flight);
      if (!p) return std::nullopt;
      aim = solveAim(s->position().xy(), *p + slip, gravity);
      if (!aim) return std::nullopt;
      flight = aim->flightSeconds;
    }
    // The strength error comes after the solving, so the lead does not make up for it. The clamp
    // keeps the draw within 0 to 1 however large the knob is.
    aim->length = std::clamp(aim->length * strength, 0.f, 1.f);
    return aim;
  };
  const std::optional<AimSolution> first = solve();
  if (!first) {
    // Out of reach: a short wait spares solving again on every frame, while the target may move
    // into range.
    nextShot_ = w.clock().time() + 0.25;
    return;
  }
  // Press high on the field, clear of the HUD's buttons and the notices.
  const Vec2 start = archer->gameObject().position().xy() + Vec2{24, 16};
  pushDrag(start,
           archery::flight::dragFor(first->angle, first->length, first->shootsLeft, maxForce),
           solve, maxForce);
  const int frames = std::max(2, knobs.dragFrames);
  ++shots_;
  // The drag's own time is added to the pause. By default that is 9/60 = 0.15 plus 0.55, and up to
  // 0.45 more: 0.70 to 1.15 seconds from now.
  nextShot_ = w.clock().time() + knobs.reactionSeconds + rng.range(0.f, knobs.reactionJitter) +
              static_cast<double>(frames) / 60.0;
}

void Autoplay::pushDrag(Vec2 start, Vec2 drag, std::function<std::optional<AimSolution>()> solve,
                        float maxForce) {
  engine::Random& rng = engine::random();
  // At least 2, so that frames - 1 below is never zero; at 2 the eased moves are skipped
  // altogether.
  const int frames = std::max(2, knobs.dragFrames);
  // The points stay in world units until their step runs, so the drag still fits the field if the
  // camera moves meanwhile.
  steps_.push_back([this, start](engine::Input& in) { in.mouseDown(toScreen(start)); });
  for (int i = 1; i < frames - 1; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(frames - 1);
    // With 9 frames, move 4 has k = 0.5 and is 0.75 of the way along. The hand's wobble is halved
    // by then and fades out towards the end.
    const float eased = 1 - (1 - k) * (1 - k);
    const Vec2 wobble{rng.range(-0.15f, 0.15f), rng.range(-0.15f, 0.15f)};
    const Vec2 at = start + drag * eased + wobble * (1 - k);
    steps_.push_back([this, at](engine::Input& in) { in.mouseMove(toScreen(at)); });
  }
  // The last moves solve again from where the bow now holds the arrow.
  auto settle = std::make_shared<Vec2>(start + drag);
  // Both moves and the release share one settled point through the pointer; with a copy in each
  // step, the release would not see what the moves solved.
  for (int i = 0; i < 2; ++i)
    steps_.push_back([this, start, solve, settle, maxForce](engine::Input& in) {
      // When the target is gone or out of reach, the last settled point stays and the shot is
      // still released there.
      if (const std::optional<AimSolution> aim = solve())
        *settle =
            start + archery::flight::dragFor(aim->angle, aim->length, aim->shootsLeft, maxForce);
      in.mouseMove(toScreen(*settle));
    });
  // Released exactly where the last move left the pointer, so the release does not change the aim.
  steps_.push_back([this, settle](engine::Input& in) { in.mouseUp(toScreen(*settle)); });
}

}  // namespace app

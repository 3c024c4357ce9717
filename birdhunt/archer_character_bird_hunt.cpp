// The hunt's archer: its hero and arrows, and the volleys of multi-arrow heroes.
#include "birdhunt/archer_character_bird_hunt.h"

#include <string>

#include "birdhunt/arrow_bird_hunt.h"
#include "birdhunt/bird_hunt_controller.h"
#include "birdhunt/hunt_ui.h"
#include "core/prefaps_list.h"
#include "core/static_var.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "game/mission_events.h"
#include "heroes/hero_controller.h"

namespace birdhunt {

namespace {

using engine::Vec2;
using engine::Vec3;

// Seconds between arrows of a typeB volley; three arrows leave at 0, 0.15 and 0.30 s.
constexpr float kTypeBGap = 0.15f;
constexpr const char* kFallbackArrow = "Arrow_Archer_1";

}  // namespace

// The bow works on this object both as a component and as a Shooter, and its shoot callback leads
// back into skill_ten, where the volley is chosen.
ArcherCharacterBirdHunt::ArcherCharacterBirdHunt()
    : bow_(*this, *this, {.playSound = hunt_ui::playSound, .shoot = [this] { skill_ten(); }}) {
  useHooks(engine::kHookLateUpdate);
}

void ArcherCharacterBirdHunt::awake() {
  claimInstance();
}

// Only the archer that holds the instance sets itself up; another one gets no hero and no arrow
// template here.
void ArcherCharacterBirdHunt::start() {
  if (instance != this) return;
  initStart();
}

void ArcherCharacterBirdHunt::initStart() {
  // The roster loads a moment after the screen starts; the hunt needs it now.
  if (auto* hc = heroes::HeroController::instance; hc && hc->heroListData.empty())
    hc->loadHeroOwnUI();
  // The hero id has to be known first, because the wanted arrow template is named after it.
  const std::string heroId = bow_.takeChosenHero("HUNT", "hunting");
  arrowTemplate.clear();
  if (auto* pl = core::PrefapsList::instance) {
    const std::string want = "Arrow_" + heroId;
    // The result can differ from the wanted name when the hunt's list lacks it; the difference is
    // logged and the hunt goes on with the substitute.
    arrowTemplate = archery::Bow::pickTemplate(pl->arrowBirdHunt, want, kFallbackArrow);
    if (arrowTemplate != want)
      engine::logError("HUNT",
                       "no arrow template \"" + want + "\"; using \"" + arrowTemplate + "\"");
  }
  bow_.collectDots();
  HidePath();
  engine::GameObject* parent = gameObject().parent();
  jump(parent ? parent->position() : gameObject().position());
}

void ArcherCharacterBirdHunt::jump(Vec3 position) {
  bow_.jumpTo(position.xy());
}

// Aiming runs only between the controller's ready() and the end of the hunt, so input before or
// after that moves nothing here.
void ArcherCharacterBirdHunt::lateUpdate() {
  auto* hunt = BirdHuntController::instance;
  if (!hunt || !hunt->isBattle || hunt->isGameOver) return;
  bow_.aimFrame(world().input());
}

void ArcherCharacterBirdHunt::skill_ten() {
  // A count other than "2" or "3" means one arrow, and a multi-arrow kind other than "typeB" is
  // shot as a fan. The mission event is reported once for the volley, not for each arrow.
  const archery::Bow::ArrowStyle style = bow_.loose();
  const int n = style.count == "2" ? 2 : style.count == "3" ? 3 : 1;
  if (n > 1) game::missions::report(game::missions::Event::MultiArrowShot);
  if (n == 1) {
    // The shot the dots showed, on the side the drag chose: a drag straight up or down
    // shoots the way the path pointed.
    addArrow(GetForceAngel());
  } else if (style.kind == "typeB") {
    addArrowTypeB(n);
  } else {
    addArrowTypeA(n);
  }
}

// The outer arrows go first. At a bow angle of 30 and a spread of 5 they leave at 35 and 25; the
// third, if there is one, takes 30. A pair leaves the middle empty.
void ArcherCharacterBirdHunt::addArrowTypeA(int n) {
  auto* bow = rotateObject();
  const float angle = bow ? bow->transform().localRotation : 0;
  const float spread = core::StaticVar::Angles;
  addArrow(bow_.forceAt(angle + spread));
  addArrow(bow_.forceAt(angle - spread));
  if (n >= 3) addArrow(bow_.forceAt(angle));
}

// Direction and side are taken once at release, since the player may already be aiming elsewhere
// while later arrows wait. The lambda captures nothing and gets its values as parameters, which
// the coroutine keeps in its own frame after this method returns.
void ArcherCharacterBirdHunt::addArrowTypeB(int n) {
  const Vec2 direction = GetForceAngel();
  const bool left = angle_ADD == 180;
  auto volley = [](ArcherCharacterBirdHunt* self, Vec2 d, bool toLeft,
                   int count) -> engine::Routine {
    for (int i = 0; i < count; ++i) {
      if (i > 0) co_await engine::WaitSeconds{kTypeBGap};
      // addArrow reads the side from angle_ADD, so the volley's side is put in for this one call
      // and the current aim's side is restored straight after.
      const int keep = self->angle_ADD;
      self->angle_ADD = toLeft ? 180 : 0;
      self->addArrow(d);
      self->angle_ADD = keep;
    }
  };
  startRoutine(volley(this, direction, left, n));
}

void ArcherCharacterBirdHunt::addArrow(Vec2 direction) {
  engine::GameObject* a = bow_.launch(direction);
  if (!a) return;
  if (auto* c = a->getComponent<ArrowBirdHunt>()) {
    c->dame = archerData.dameMax;
    c->crit = archerData.crit;
    c->check_right_left = angle_ADD == 180;
  }
}

}  // namespace birdhunt

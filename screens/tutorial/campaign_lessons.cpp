// The steps the first battle teaches: the hero's health, the aim drag, shooting every enemy,
// and back to the menu once it is over.
#include <algorithm>
#include <vector>

#include "archery/flight.h"
#include "campaign/archer_character.h"
#include "campaign/campaign_controller.h"
#include "game/tutorial_steps.h"
#include "screens/tutorial/tutorial_overlays.h"
#include "ui/ui_point.h"

namespace screens::tutorial {

namespace {
using ui::TutorialLesson;

// The drag the hand shows: a shot up and to the right at most of the hero's strength.
constexpr float kShowAngle = 32;
constexpr float kShowStrength = 0.9f;
// Where the press starts, from the hero, in world units: high on the field, clear of the HUD.
constexpr engine::Vec2 kPressFromHero{24, 16};
// The hero's height above its position, world units, and the lit room around hero and drag.
constexpr engine::Vec2 kHeroTop{0, 14};
constexpr float kAreaRoom = 110;

bool battleOn() {
  const campaign::CampaignController* cc = campaign::CampaignController::instance;
  const campaign::ArcherCharacter* archer = campaign::ArcherCharacter::instance;
  return cc && archer && cc->isBattle && !cc->isGameOver && !archer->isDead();
}

bool battleOver() {
  const campaign::CampaignController* cc = campaign::CampaignController::instance;
  return cc && cc->isGameOver;
}

std::optional<std::pair<engine::Vec2, engine::Vec2>> aimDrag() {
  campaign::ArcherCharacter* archer = campaign::ArcherCharacter::instance;
  if (!archer) return std::nullopt;
  const engine::GameObject& hero = archer->gameObject();
  const engine::Vec2 start = hero.position().xy() + kPressFromHero;
  const engine::Vec2 end = start + archery::flight::dragFor(kShowAngle, kShowStrength, false,
                                                            archer->archerData.maxForce);
  return std::make_pair(ui::worldToCanvas(hero, start), ui::worldToCanvas(hero, end));
}
/// The hero and the drag in front of it, with room around.
std::optional<engine::Rect> aimArea() {
  campaign::ArcherCharacter* archer = campaign::ArcherCharacter::instance;
  const auto d = aimDrag();
  if (!archer || !d) return std::nullopt;
  const engine::GameObject& hero = archer->gameObject();
  const engine::Vec2 feet = ui::worldToCanvas(hero, hero.position().xy());
  const engine::Vec2 head = ui::worldToCanvas(hero, hero.position().xy() + kHeroTop);
  const float left = std::min({feet.x, d->first.x, d->second.x}) - kAreaRoom;
  const float right = std::max({feet.x, d->first.x, d->second.x}) + kAreaRoom;
  const float top = std::min({head.y, d->first.y, d->second.y}) - kAreaRoom;
  const float bottom = std::max({feet.y, d->first.y, d->second.y}) + kAreaRoom;
  return engine::Rect{left, top, right - left, bottom - top};
}
}  // namespace

std::vector<Lesson> campaignLessons(engine::World& /*world*/) {
  std::vector<Lesson> out;

  Lesson health;
  health.step = game::first_play::kHealth;
  health.lesson = TutorialLesson::Next;
  health.route = {{"TopLeft/Health", "", {}, {}}};
  health.text = "This is your health. Stop the enemies before they reach you!";
  health.button = "OK";
  out.push_back(health);

  Lesson aim;
  aim.step = game::first_play::kAim;
  aim.lesson = TutorialLesson::Drag;
  aim.text = "Drag back and release to shoot!";
  aim.ready = battleOn;
  aim.drag = aimDrag;
  aim.area = aimArea;
  out.push_back(aim);

  Lesson keepGoing;
  keepGoing.step = game::first_play::kShootAll;
  keepGoing.lesson = TutorialLesson::Hint;
  keepGoing.text = "Shoot every enemy to win. Head shots hit hardest!";
  keepGoing.ready = battleOn;
  out.push_back(keepGoing);

  Lesson back;
  back.step = game::first_play::kBackToMenu;
  back.lesson = TutorialLesson::Next;
  back.text = "Good fight! Now let's make your archer stronger.";
  back.button = "MENU";
  back.ready = battleOver;
  out.push_back(back);
  return out;
}

}  // namespace screens::tutorial

// A headless bird hunt: the save, the roster, small bird, arrow and hero templates, a UI
// controller, the hunt's panels and a floor and an obstacle; frames are stepped by hand and
// touches go through the engine's input as a player's would.
#pragma once

#include <vector>

#include "archery/flight.h"
#include "birdhunt/archer_character_bird_hunt.h"
#include "birdhunt/arrow_bird_hunt.h"
#include "birdhunt/bird.h"
#include "birdhunt/bird_hunt_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/archery/play_fixture.h"

namespace birdhunt::testing {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Tests call startHunt() to get a wired controller in `hunt`, then act through drag(), shoot() or
// the controller itself and read the outcome from the panels, arrows() and the save. The
// constructor builds the scene and templates but no controller, so a test can still change the
// hero or the ads first.
class HuntFixture : public archery::testing::PlayFixture {
 protected:
  static constexpr Vec2 kBox{0, -10};

  HuntFixture() {
    setUpPlay(5);
    registerTemplates();

    addCamera({0, 0});
    // The hunt places its archer under this object, so it has to exist before a controller starts.
    GameObject& box = world.create("Box");
    box.transform().localPosition = {kBox.x, kBox.y, 0};
    GameObject& pos = world.create("Pos");
    world.create("CoinStart", &pos);

    // The tag marks this as the floor where arrows count as misses. It lies well below the lowest
    // bird, which enters at about -5.
    GameObject& ground = world.create("Ground");
    ground.setTag("Ground");
    ground.transform().localPosition = {0, -40, 0};
    ground.addComponent<engine::BoxCollider>(Vec2{400, 4});
    GameObject& wall = world.create("Wall");
    wall.setTag("Box");
    wall.transform().localPosition = {40, 0, 0};
    wall.addComponent<engine::BoxCollider>(Vec2{4, 60});
    buildUi();
  }
  // Registers builders by name, then lists those names where the hunt looks them up. Each builder
  // makes a minimal object with just the parts and child order the code and the tests reach for.
  void registerTemplates() {
    auto bird = [](engine::World& w, GameObject* parent) -> GameObject& {
      GameObject& o = w.create("Bird", parent);
      o.setTag("Bird");
      // Without gravity a bird keeps the level flight it is given, which the tests check as a
      // vertical speed of 0.
      o.addComponent<engine::Rigidbody>().setGravityScale(0);
      // As a trigger the bird reports an arrow's touch without being pushed off its course.
      o.addComponent<engine::CircleCollider>(2.f).setTrigger(true);
      o.addComponent<Bird>();
      // The picture must stay the first child, because the tests read its flip through child(0).
      w.create("Picture", &o);
      w.create("Mark", &o).transform().localPosition = {0, 1, 0};
      return o;
    };
    prefabs->templates.add("Bird_0", bird);
    prefabs->templates.add("Bird_1", bird);
    // The position in this list is the bird's kind: 0 ordinary, 1 golden. Both use the same
    // builder, so differences in speed and gold come from the kind and not from the template.
    prefabs->bird = {"Bird_0", "Bird_1"};
    prefabs->templates.add("Arrow_Archer_1",
                           [](engine::World& w, GameObject* parent) -> GameObject& {
                             GameObject& o = w.create("Arrow", parent);
                             o.setTag("Arrow");
                             auto& rb = o.addComponent<engine::Rigidbody>();
                             rb.setMass(archery::flight::kArrowMass);
                             rb.setGravityScale(archery::flight::kArrowGravityScale);
                             // Bullet mode is for fast bodies, which could otherwise pass through
                             // a collider between two steps.
                             rb.setBullet(true);
                             // The arrow has two shapes: this trigger of 4 by 0.4 on the arrow
                             // itself, and a slightly smaller solid box on its child. Both objects
                             // carry the Arrow tag, so a hit on either is known as an arrow.
                             o.addComponent<engine::BoxCollider>(Vec2{4, 0.4f}).setTrigger(true);
                             GameObject& solid = w.create("BoxArrow", &o);
                             solid.setTag("Arrow");
                             solid.addComponent<engine::BoxCollider>(Vec2{3, 0.3f});
                             o.addComponent<ArrowBirdHunt>();
                             return o;
                           });
    prefabs->arrowBirdHunt = {"Arrow_Archer_1"};
    prefabs->templates.add("Archer_1_BirdHunt",
                           [](engine::World& w, GameObject* parent) -> GameObject& {
                             GameObject& o = w.create("Archer_1_BirdHunt", parent);
                             GameObject& model = w.create("Model", &o);
                             GameObject& bow = w.create("Bow", &model);
                             bow.transform().localPosition = {1, 2, 0};
                             GameObject& marker = w.create("Marker", &bow);
                             marker.transform().localPosition = {3, 0, 0};
                             GameObject& spawn = w.create("Spawn", &bow);
                             // The spawn point and the marker hang under the bow, so they turn
                             // with it when the archer aims.
                             spawn.transform().localPosition = {2, 0, 0};
                             GameObject& dots = w.create("Dots", &model);
                             // These are the dots of the aiming path, which tests count to see
                             // whether it is shown.
                             for (int i = 0; i < 12; ++i) w.create("Dot", &dots);
                             GameObject& target = w.create("Target", &o);
                             auto& a = o.addComponent<ArcherCharacterBirdHunt>();
                             // The archer reaches its parts through these handles, so they are set
                             // in the builder, before the archer's first frame.
                             a.rotateOb = bow.handle();
                             a.diemsinh_ten = spawn.handle();
                             a.dots = dots.handle();
                             a.target = target.handle();
                             return o;
                           });
    prefabs->CharacterBirdHunt = {"Archer_1_BirdHunt"};
  }

  void buildUi() {
    GameObject& o = addUi();
    GameObject& coinLabels = world.create("CoinLabels", &o);
    for (int i = 0; i < 4; ++i)
      world.create("Label", &world.create("Item", &coinLabels)).addComponent<engine::Text>();
    labels->textEnemyPool = coinLabels.handle();
    addCoinPool(4);
  }

  // The hunt's own panels, as the screen hands them to the controller.
  void wirePanels(BirdHuntController& c) {
    GameObject& score = world.create("Score");
    score.addComponent<engine::Text>();
    c.scoreText = score.handle();
    GameObject& process = world.create("Process");
    // The innermost create() runs first, so this builds Process > Bar > Frame > Fill. The tests
    // find the fill again with childAt({0, 0, 0}), so the depth matters.
    GameObject& fill = world.create("Fill", &world.create("Frame", &world.create("Bar", &process)));
    fill.addComponent<engine::RectTransform>();
    c.processPanel = process.handle();
    GameObject& misses = world.create("Misses");
    // There is one mark for each arrow. Only the inner Mark is hidden; its Holder stays active, so
    // showing a miss means switching on that one child.
    for (int k = 0; k < BirdHuntController::kArrows; ++k)
      world.create("Mark", &world.create("Holder", &misses)).setActive(false);
    c.arrowMissPanel = misses.handle();
    GameObject& booms = world.create("Booms");
    for (int k = 0; k < 2; ++k) world.create("Boom", &booms).setActive(false);
    c.birdBoom = booms.handle();
    // Both end panels share this layout: Body holds the gold row as child 0 and the double button
    // as child 1. panelButton() relies on that order. They start hidden, so an active panel means
    // the hunt has ended that way.
    auto panel = [&](const char* name) {
      GameObject& p = world.create(name);
      GameObject& body = world.create("Body", &p);
      world.create("GoldLabel", &world.create("Row", &body)).addComponent<engine::Text>();
      GameObject& x2 = world.create("Double", &body);
      x2.addComponent<engine::Button>();
      x2.addComponent<engine::Image>();
      p.setActive(false);
      return p.handle();
    };
    c.winPanel = panel("WinPanel");
    c.deadPanel = panel("DeadPanel");
    c.birdList = world.create("Birds").handle();
  }

  /// The controller with its panels; the hero has jumped in; ready() when `ready`.
  BirdHuntController& startHunt(bool ready = true) {
    GameObject& o = world.create("BirdHuntController");
    hunt = &o.addComponent<BirdHuntController>();
    // The panels are wired before any frame runs, so the controller has its handles when it first
    // updates.
    wirePanels(*hunt);
    seconds(1.5f);
    if (ready) hunt->ready();
    return *hunt;
  }

  // Null when no archer was placed, as happens when no hero has a usable rig.
  ArcherCharacterBirdHunt* archer() { return ArcherCharacterBirdHunt::instance; }
  // The path goes to the panel's Body and then to its second child, the double button.
  GameObject* panelButton(engine::ObjectHandle panel) { return world.get(panel)->childAt({0, 1}); }

  /// The hunt's drags take four moves.
  void drag(Vec2 from, Vec2 to) { PlayFixture::drag(from, to, 4); }

  std::vector<ArrowBirdHunt*> arrows() {
    std::vector<ArrowBirdHunt*> out;
    // Flying arrows have no parent, so looking through the roots finds them. Those already queued
    // for removal are left out, so an arrow that has just landed is not counted as flying.
    for (GameObject* r : world.roots())
      if (auto* a = r->getComponent<ArrowBirdHunt>(); a && !r->destroyQueued()) out.push_back(a);
    return out;
  }

  /// Shoots one arrow from `from` with `impulse`, as the archer would.
  GameObject* shoot(Vec2 from, Vec2 impulse) {
    // The bow is bypassed, so no aim, draw or ready() is needed. The arrow is made without a
    // parent, which lets arrows() find it.
    GameObject* a = prefabs->instantiate("Arrow_Archer_1", nullptr, {from.x, from.y, 0});
    a->getComponent<engine::Rigidbody>()->launch(impulse);
    return a;
  }

  // Null until startHunt() or a test sets it, and replaced by each later start. It does not own
  // the controller, so it must not be used once that has been destroyed and a frame has run.
  BirdHuntController* hunt = nullptr;
};

}  // namespace birdhunt::testing

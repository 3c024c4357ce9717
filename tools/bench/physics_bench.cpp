// Cost of one fixed physics step in a busy battle: walkers, ragdolls and a sky full of arrows.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::BodyDef;
using engine::BodyType;
using engine::BoxCollider;
using engine::GameObject;
using engine::PhysicsBody;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::Vec2;

// Builds one crowded scene, then times a loop that steers it and advances physics by one fixed
// step. Battle owns the world and holds plain pointers to the walker and arrow bodies, so steering
// sets their velocities directly, while the ragdolls share the same physics world and are left to
// fall. Thirty untimed steps come first. Walkers turn back at the edges and fallen arrows are
// launched again, so the load lasts for as many iterations as the library asks for.
constexpr float kStep = 1 / 60.f;
constexpr int kArrowLayer = 10;
constexpr int kEnemyLayer = 17;
constexpr float kWalkSpeed = 30;

// Eight bones hinged at the shoulders, neck, hips and knees, built as the skeleton's ragdoll
// would build them: bodies made directly, no objects.
void buildRagdoll(PhysicsWorld& physics, Vec2 at) {
  // Centres and anchors are offsets from `at`, so the same numbers build a ragdoll anywhere.
  auto bone = [&](Vec2 centre, Vec2 size) {
    BodyDef def;
    def.position = at + centre;
    def.layer = kEnemyLayer;
    def.gravityScale = 10;
    def.autoMass = true;
    PhysicsBody b = physics.createBody(def);
    b.addBox(size);
    return b;
  };
  auto hinge = [&](PhysicsBody a, PhysicsBody b, Vec2 anchor, float limit) {
    engine::RevoluteJointDef j;
    j.a = a;
    j.b = b;
    j.anchor = at + anchor;
    j.limitAngle = true;
    j.lowerAngle = -limit;
    j.upperAngle = limit;
    physics.createRevoluteJoint(j);
  };
  PhysicsBody torso = bone({0, 10}, {3, 6});
  PhysicsBody head = bone({0, 14.5f}, {2.5f, 2.5f});
  PhysicsBody armL = bone({-2, 10.5f}, {1, 4});
  PhysicsBody armR = bone({2, 10.5f}, {1, 4});
  PhysicsBody thighL = bone({-0.8f, 5.2f}, {1.2f, 3.5f});
  PhysicsBody thighR = bone({0.8f, 5.2f}, {1.2f, 3.5f});
  PhysicsBody shinL = bone({-0.8f, 1.8f}, {1.2f, 3.5f});
  PhysicsBody shinR = bone({0.8f, 1.8f}, {1.2f, 3.5f});
  hinge(torso, head, {0, 13.2f}, 30);
  hinge(torso, armL, {-1.7f, 12.4f}, 120);
  hinge(torso, armR, {1.7f, 12.4f}, 120);
  hinge(torso, thighL, {-0.8f, 7}, 60);
  hinge(torso, thighR, {0.8f, 7}, 60);
  hinge(thighL, shinL, {-0.8f, 3.5f}, 70);
  hinge(thighR, shinR, {0.8f, 3.5f}, 70);
}

struct Battle {
  engine::World world;
  std::vector<Rigidbody*> walkers;
  std::vector<Rigidbody*> arrows;

  Battle() {
    PhysicsWorld& physics = world.physics();
    // Arrows ignore one another, so a dense volley adds no arrow-against-arrow contacts.
    physics.setLayersCollide(kArrowLayer, kArrowLayer, false);
    GameObject& ground = world.create("ground");
    ground.transform().localPosition = {0, -2, 0};
    ground.addComponent<BoxCollider>(Vec2{600, 4});

    for (int i = 0; i < 30; ++i) {
      GameObject& walker = world.create("walker");
      walker.setLayer(kEnemyLayer);
      walker.transform().localPosition = {-150.f + i * 10, 6, 0};
      auto& body = walker.addComponent<Rigidbody>();
      body.setFixedRotation(true);
      body.setGravityScale(10);
      body.setMass(60);
      walker.addComponent<BoxCollider>(Vec2{4, 12});
      // Odd walkers start to the right and even ones to the left, so neighbours 10 apart run into
      // each other.
      body.setVelocity({i % 2 ? kWalkSpeed : -kWalkSpeed, 0});
      walkers.push_back(&body);
    }
    for (int i = 0; i < 10; ++i) buildRagdoll(physics, {-120.f + i * 25, 0});
    for (int i = 0; i < 100; ++i) {
      GameObject& arrow = world.create("arrow");
      arrow.setLayer(kArrowLayer);
      auto& body = arrow.addComponent<Rigidbody>();
      body.setBullet(true);
      body.setGravityScale(10);
      body.setMass(2);
      arrow.addComponent<BoxCollider>(Vec2{6, 0.5f}).setTrigger(true);
      // The body must be in the list before launch(i), which looks it up as arrows[i].
      arrows.push_back(&body);
      launch(i);
      // Spread the volley out along its way.
      float ahead = static_cast<float>(i % 60);
      arrow.setPosition(arrow.position() + engine::Vec3{ahead * 4, ahead, 0});
    }
  }

  void launch(int i) {
    GameObject& arrow = arrows[i]->gameObject();
    // Start places form a grid of ten columns and ten rows: arrow 99 starts at x -250 + 27 = -223,
    // y 10 + 36 = 46.
    arrow.setPosition({-250.f + (i % 10) * 3, 10.f + (i / 10) * 4, 0});
    // The remainders by 5 and 7 give 35 different velocities before the pattern repeats.
    arrows[i]->setVelocity({110.f + (i % 5) * 10, 40.f + (i % 7) * 5});
  }

  // What the game's scripts do every step: walkers keep their pace, spent arrows fly again.
  void direct() {
    for (Rigidbody* w : walkers) {
      float x = w->position().x, vx = w->velocity().x;
      // Turns only a walker that is still heading outwards. One at x 151 moving left keeps going
      // instead of flipping on every step until it is back inside.
      if ((x > 150 && vx > 0) || (x < -150 && vx < 0)) vx = -vx;
      // Only the sign of vx survives, so a walker slowed by a collision is back at full pace, and
      // one stopped dead goes left. The vertical speed is kept so that falling still works.
      w->setVelocity({vx > 0 ? kWalkSpeed : -kWalkSpeed, w->velocity().y});
    }
    for (size_t i = 0; i < arrows.size(); ++i)
      if (arrows[i]->position().y < -20) launch(static_cast<int>(i));
  }
};

void BM_PhysicsBattleStep(benchmark::State& state) {
  engine::setVerbose(false);
  Battle battle;
  PhysicsWorld& physics = battle.world.physics();
  for (int i = 0; i < 30; ++i) {  // ragdolls fall and tangle first
    battle.direct();
    physics.step(kStep);
  }
  for (auto _ : state) {
    battle.direct();
    physics.step(kStep);
  }
  state.counters["bodies"] = physics.bodyCount();
}
BENCHMARK(BM_PhysicsBattleStep)->Unit(benchmark::kMicrosecond);

}  // namespace

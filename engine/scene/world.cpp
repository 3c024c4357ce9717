// The frame phases over the object tree and its systems.
#include "engine/scene/world.h"

#include "engine/physics/physics_world.h"

namespace engine {

World::World() : scheduler_(clock_), screens_(*this), tweens_(*this) {
  scheduler_.setLiveness([this](ObjectHandle h) { return get(h) != nullptr; });
}

World::~World() {
  // While the scheduler and physics still exist for the components' last hooks.
  clear();
}

PhysicsWorld& World::physics() {
  if (!physics_) physics_ = std::make_unique<PhysicsWorld>(*this);
  return *physics_;
}

void World::componentLeftActiveTree(Component& c) {
  // Routines stop with their object going inactive; delayed calls keep their time.
  scheduler_.stopAll(&c);
}

void World::componentGone(Component& c) {
  scheduler_.forget(&c);
}

void World::step(float realSeconds) {
  int fixedSteps = clock_.beginFrame(realSeconds);
  runStarts();
  for (int i = 0; i < fixedSteps; ++i) {
    runHook(kHookFixedUpdate);
    if (physics_) physics_->step(clock_.fixedDeltaTime());
    if (fixedHook_) fixedHook_(clock_.fixedDeltaTime());
    flushDestroyed();
  }
  runHook(kHookUpdate);
  scheduler_.runUpdatePhase();
  tweens_.step();
  runHook(kHookLateUpdate);
  flushDestroyed();
  screens_.step();
  flushDestroyed();
}

void World::endFrame() {
  scheduler_.runEndOfFramePhase();
  flushDestroyed();
}

}  // namespace engine

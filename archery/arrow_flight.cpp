/*
 * Handles an arrow's motion and its end on behalf of the component that holds it. While body()
 * gives a body, the arrow can be turned or halted; after removeBody() both calls do nothing.
 * Sticking is put off until the physics contacts are done.
 */
#include "archery/arrow_flight.h"

#include <cmath>

#include "archery/flight.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace archery {

namespace {

// Goes through the children too, so a landing box under the arrow is switched along with the
// shaft.
void setCollidersEnabled(engine::GameObject& o, bool enabled) {
  for (const auto& c : o.components())
    if (auto* col = dynamic_cast<engine::Collider*>(c.get())) col->setEnabled(enabled);
  for (engine::GameObject* ch : o.children()) setCollidersEnabled(*ch, enabled);
}

}  // namespace

engine::Rigidbody* ArrowFlight::body() const {
  if (bodyRemoved_) return nullptr;
  auto* rb = arrow_.gameObject().getComponent<engine::Rigidbody>();
  return rb && rb->enabled() ? rb : nullptr;
}

void ArrowFlight::startLifetime() {
  engine::Component& arrow = arrow_;
  arrow.invoke("remove", kLifetime, [&arrow] { arrow.gameObject().destroy(); });
}

void ArrowFlight::turnAlongPath() {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  const engine::Vec2 v = rb->velocity();
  // At zero speed the angle is kept, as atan2(0, 0) would snap the arrow to the right.
  if (v.x != 0 || v.y != 0)
    arrow_.gameObject().transform().localRotation = std::atan2(v.y, v.x) * flight::kRadToDeg;
}

void ArrowFlight::halt() {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  rb->setGravityScale(0);
  rb->setVelocity({0, 0});
}

void ArrowFlight::removeBody() {
  if (bodyRemoved_) return;
  bodyRemoved_ = true;
  if (auto* rb = arrow_.gameObject().getComponent<engine::Rigidbody>()) rb->setEnabled(false);
  setCollidersEnabled(arrow_.gameObject(), false);
}

void ArrowFlight::stickInto(engine::GameObject& target) {
  engine::World& world = arrow_.world();
  // Handles are kept because either object may be gone when the callback runs; then nothing is
  // attached.
  const engine::ObjectHandle self = arrow_.gameObject().handle();
  const engine::ObjectHandle into = target.handle();
  // Either may be on its way out by then: it still takes the arrow, as it would have now.
  world.physics().afterContacts([&world, self, into] {
    engine::GameObject* a = world.get(self, true);
    engine::GameObject* t = world.get(into, true);
    if (a && t) a->setParent(t, true);
  });
}

}  // namespace archery

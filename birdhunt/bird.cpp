// A bird's flight across the sky, its escape and its removal once shot.
#include "birdhunt/bird.h"

#include <utility>

#include "birdhunt/bird_hunt_controller.h"
#include "engine/object/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"

namespace birdhunt {

Bird::Bird() {
  useHooks(engine::kHookUpdate);
}

engine::Rigidbody* Bird::body() const {
  return gameObject().getComponent<engine::Rigidbody>();
}

void Bird::start() {
  auto& rng = engine::random();
  fromRight_ = rng.range(0, 100) % 2 == 1;
  const float x = 5 * (fromRight_ ? rng.range(14.f, 20.f) : rng.range(-20.f, -14.f));
  const float y = rng.range(-5.f, 16.f);
  float speed = 5 * rng.range(2.f, 4.f);
  if (id == 1) speed *= 2;
  gameObject().setPosition({x, y, gameObject().position().z});
  // The picture faces right; a bird from the right flies left.
  if (engine::GameObject* picture = gameObject().child(0)) picture->transform().flipY = fromRight_;
  if (engine::Rigidbody* rb = body()) rb->setVelocity({fromRight_ ? -speed : speed, 0});
}

void Bird::update() {
  const float x = gameObject().position().x;
  if (x <= kEdge && x >= -kEdge) return;
  if (gameObject().destroyQueued()) return;
  gameObject().destroy();
  if (isDie) return;
  isDie = true;
  // An escaped bird counts towards the end of the hunt, with no gold.
  if (auto* hunt = BirdHuntController::instance) hunt->setProcess(1);
}

void Bird::dame() {
  if (onShot) std::exchange(onShot, nullptr)(gameObject());
  invoke("remove", 0.2f, [this] { gameObject().destroy(); });
}

}  // namespace birdhunt

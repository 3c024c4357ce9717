// What a shot bird leaves in the sky: its body tumbling down and a puff of its feathers.
#pragma once

#include "engine/math.h"
#include "engine/object/component.h"

namespace screens::hunt {

/// A loose piece that flies, falls, turns and fades, then removes its object.
class Debris : public engine::Component {
 public:
  Debris();

  engine::Vec2 velocity{};
  float gravity = -60;  // units per second squared
  float drag = 0;       // share of the speed lost per second
  float spin = 0;       // degrees per second
  float sway = 0;       // side-to-side drift of a falling feather, in units
  float life = 1.2f;    // seconds until removed
  float fade = 0.4f;    // the last seconds of life fade out

  void update() override;
  float age() const { return age_; }

 private:
  float age_ = 0;
  float swayPhase_ = 0;
  float startAlpha_ = -1;
};

/// Hides the bird's picture and puts its tumbling body and feathers in its place; the
/// pieces live beside the bird, so they outlast it.
void spawnShotBird(engine::GameObject& bird);

}  // namespace screens::hunt

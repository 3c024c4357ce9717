// ArrowFlight: what the campaign's arrows and the hunt's share: the body while it flies, the
// turn along the path, the stop, sticking into what was hit, and the time limit.
#pragma once

namespace engine {
class Component;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace archery {

class ArrowFlight {
 public:
  /// Arrows go away this long after they start, whatever happened to them.
  static constexpr float kLifetime = 30;

  /// For the arrow component `arrow`, which holds it.
  explicit ArrowFlight(engine::Component& arrow) : arrow_(arrow) {}

  /// The arrow's body while it flies; null once removed (or disabled).
  engine::Rigidbody* body() const;
  /// From the arrow's start: it goes after kLifetime.
  void startLifetime();
  /// Each fixed step: our arrow art points along +x, so the arrow turns to its velocity.
  void turnAlongPath();
  /// It stops where it is: no fall, no speed; the body stays.
  void halt();
  /// The body and every collider go: without a body the colliders would join the body of
  /// whatever the arrow sticks in.
  void removeBody();
  /// The arrow rides in `target` from the end of this step's contacts (world position kept).
  void stickInto(engine::GameObject& target);

 private:
  engine::Component& arrow_;
  bool bodyRemoved_ = false;
};

}  // namespace archery

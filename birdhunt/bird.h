// Bird: one bird crossing the sky of a bird hunt, from one side to the other.
#pragma once

#include <functional>

#include "engine/object/component.h"

namespace engine {
class Rigidbody;
}

namespace birdhunt {

class Bird : public engine::Component {
 public:
  /// Birds leave the sky beyond this x on either side.
  static constexpr float kEdge = 100;

  Bird();

  int id = 0;          // 0 ordinary, 1 golden
  bool isDie = false;  // already counted, shot or escaped

  void start() override;
  void update() override;

  /// Shot: the bird goes away 0.2 s later.
  void dame();
  /// Called once when the bird is shot, while it is still in place: the screen's fall and
  /// feathers.
  std::function<void(engine::GameObject& bird)> onShot;

  engine::Rigidbody* body() const;
  /// True when the bird came in from the right (and flies left).
  bool fromRight() const { return fromRight_; }

 private:
  bool fromRight_ = false;
};

}  // namespace birdhunt

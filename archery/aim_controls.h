// AimControls: aiming by keys or a game pad, for players who do not drag: a direction the
// arrow flies and a draw strength, read as the same aim a drag gives.
#pragma once

#include "archery/flight.h"

namespace engine {
class Input;
}

namespace archery {

class AimControls {
 public:
  static constexpr float kDegreesPerSecond = 60;
  static constexpr float kDrawPerSecond = 0.8f;
  /// A stick nearer the centre than this is at rest.
  static constexpr float kStickDeadZone = 0.25f;
  /// Weaker draws barely leave the bow.
  static constexpr float kMinDraw = 0.1f;

  struct Frame {
    bool aiming = false;  // show the path: the aim was touched since the last shot
    bool loose = false;   // shoot now
  };
  /// Reads this frame's arrows, space, stick and buttons; `dt` seconds since the last frame.
  /// Left and right turn the aim (left counter-clockwise), up and down draw harder or softer;
  /// the stick points where the arrow flies, pushed further for a harder draw.
  Frame update(const engine::Input& in, float dt);
  /// The aim as a drag would give it.
  flight::DragAim aim() const;
  /// The flying direction, degrees counter-clockwise from the right, in (-180, 180].
  float direction() const { return direction_; }
  float draw() const { return draw_; }
  void set(float directionDegrees, float draw);
  /// A drag took over: the path waits for the keys or pad to be touched again.
  void disengage() { engaged_ = false; }

 private:
  float direction_ = 30;  // up and to the right, where the enemies come from
  float draw_ = 0.6f;
  bool engaged_ = false;
};

}  // namespace archery

// Game time (scaled: 1 playing, 0 paused) and real time, with a fixed physics step.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
 public:
  /// Game seconds per real second; 0 pauses game time, routines on real time go on.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  /// Scaled length of the current frame.
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Game seconds since start (scaled) and real seconds since start.
  double time() const { return time_; }
  double realTime() const { return realTime_; }
  uint64_t frameCount() const { return frameCount_; }

  /// Length of one physics step, in game seconds.
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }

  /// Starts a frame that lasted `realSeconds`; returns how many fixed steps are due.
  int beginFrame(float realSeconds);

 private:
  float timeScale_ = 1;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double realTime_ = 0;
  uint64_t frameCount_ = 0;
  float fixedDeltaTime_ = 1.f / 60.f;
  double accumulator_ = 0;
};

}  // namespace engine

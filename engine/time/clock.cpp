// Frame timing and the fixed-step accumulator.
#include "engine/time/clock.h"

#include <algorithm>

namespace engine {

namespace {
// A long stall (a breakpoint, a dragged window) must not make physics run hundreds of steps.
constexpr float kMaxFrame = 0.25f;
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

int Clock::beginFrame(float realSeconds) {
  realSeconds = std::clamp(realSeconds, 0.f, kMaxFrame);
  ++frameCount_;
  unscaledDeltaTime_ = realSeconds;
  deltaTime_ = realSeconds * timeScale_;
  realTime_ += realSeconds;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
  // A tiny slack keeps 1/60 s frames from drifting into an extra or a missing step.
  const double step = fixedDeltaTime_;
  int steps = 0;
  while (accumulator_ + 1e-7 >= step && steps < kMaxStepsPerFrame) {
    accumulator_ -= step;
    ++steps;
  }
  // Drop the backlog: keeping a whole step would run the next ordinary frame twice.
  if (steps == kMaxStepsPerFrame) accumulator_ = 0;
  return steps;
}

}  // namespace engine

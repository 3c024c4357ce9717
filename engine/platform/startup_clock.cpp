// The process's start time, taken during static initialisation.
#include "engine/platform/startup_clock.h"

#include <chrono>

namespace engine {

namespace {
const std::chrono::steady_clock::time_point kStarted = std::chrono::steady_clock::now();
}

double msSinceProcessStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStarted)
      .count();
}

}  // namespace engine

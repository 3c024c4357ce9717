// The analytics start.
#include "services/firebase_controller.h"

#include <chrono>
#include <future>
#include <string>

#include "engine/log.h"

namespace Veldra::Services {

// Owns the analytics SDK, replacing a null one with LoggedAnalytics so that sdk_ can be used
// untested. start() records the login and then hands the dependency check to a routine, which
// looks at the future once a frame so the game never blocks on it.
FirebaseController::FirebaseController(std::unique_ptr<AnalyticsSdk> sdk)
    : sdk_(sdk ? std::move(sdk) : std::make_unique<LoggedAnalytics>()) {}

void FirebaseController::start() {
  sdk_->logEvent("login");
  startRoutine(awaitDependencies());
}

engine::Routine FirebaseController::awaitDependencies() {
  std::future<DependencyStatus> check = sdk_->checkAndFixDependencies();
  // A future without shared state must not be waited on or read, so it counts as answered.
  if (!check.valid()) {
    engine::logError("FIREBASE", "Could not resolve all Firebase dependencies: no answer");
    checked_ = true;
    co_return;
  }
  // Polled: a WaitUntil temporary in a co_await is destroyed twice by gcc 12.
  while (check.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    co_await engine::NextFrame{};
  // get() empties the future, so the status is kept for the comparison and the message.
  const DependencyStatus status = check.get();
  checked_ = true;
  if (status != DependencyStatus::Available)
    engine::logError("FIREBASE", std::string("Could not resolve all Firebase dependencies: ") +
                                     dependencyStatusName(status));
}

}  // namespace Veldra::Services

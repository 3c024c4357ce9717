// The logged stand-ins of the analytics, push and Facebook SDKs.
#include "services/social_sdks.h"

#include "engine/log.h"

namespace Veldra::Services {

// Answers the analytics, push and Facebook interfaces with log lines alone. Calls that owe a
// result give it before they return: the dependency future is already filled, and the Facebook
// callbacks run on the caller's own stack. The one piece of state is the Facebook initialised
// flag, which init() sets and the other calls do not test.
const char* dependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "UnavailableOther";
}

void LoggedAnalytics::logEvent(std::string_view name) {
  engine::logInfo("ANALYTICS", "event " + std::string(name));
}

std::future<DependencyStatus> LoggedAnalytics::checkAndFixDependencies() {
  std::promise<DependencyStatus> ready;
  // Set before the future is handed out, so get() on it does not wait; the shared state outlives
  // this local promise.
  ready.set_value(DependencyStatus::Available);
  return ready.get_future();
}

void LoggedPush::start(const std::string& appId,
                       std::function<void(const NotificationOpened&)> /*onOpened*/) {
  // The handler is dropped, so no opened notification is ever reported from here.
  engine::logInfo("PUSH",
                  "registered app " + appId + "; notifications in focus are shown by the system");
}

void LoggedFacebook::init() {
  initialized_ = true;
  engine::logInfo("FACEBOOK", "initialised with default settings");
}

void LoggedFacebook::activateApp() {
  engine::logInfo("FACEBOOK", "app activated");
}

void LoggedFacebook::logInWithPublishPermissions(const std::vector<std::string>& /*permissions*/,
                                                 std::function<void(const FacebookLogin&)> done) {
  engine::logInfo("FACEBOOK", "login asked; there is no Facebook here");
  // A default FacebookLogin means not logged in, with an empty user id. The test matters because
  // calling an empty std::function throws.
  if (done) done(FacebookLogin{});
}

void LoggedFacebook::shareLink(const std::string& link, const std::string& title,
                               const std::string& description,
                               std::function<void(const FacebookShare&)> done) {
  engine::logInfo("FACEBOOK", "share of " + link + " (\"" + title + "\", \"" + description +
                                  "\") asked; there is no Facebook here");
  // Not cancelled but with an error text, so the caller can tell this from a player who backed
  // out.
  if (done) done(FacebookShare{false, "no Facebook on this device"});
}

}  // namespace Veldra::Services

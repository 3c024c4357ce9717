// The push start.
#include "services/one_signal_controller.h"

#include <string>

#include "engine/log.h"
#include "engine/object/component_ref.h"
#include "services/service_settings.h"

namespace Veldra {

// Starts the push SDK at most once, after the app id from the settings has passed a check of its
// form. A null `sdk` is replaced by LoggedPush here, so start() can call sdk_ without a test.
OneSignalController::OneSignalController(std::unique_ptr<Services::PushSdk> sdk)
    : sdk_(sdk ? std::move(sdk) : std::make_unique<Services::LoggedPush>()) {}

bool isPushAppId(const std::string& id) {
  if (id.size() != 36) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    const char c = id[i];
    // The groups are 8, 4, 4, 4 and 12 digits long, each dash taking one place: the second falls
    // at 8 + 1 + 4 = 13.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (dash ? c != '-' : !hex) return false;
  }
  return true;
}

void OneSignalController::start() {
  if (started_) return;
  const std::string& appId = Services::serviceSettings().pushAppId;
  if (!isPushAppId(appId)) {
    engine::logError("PUSH", "app id '" + appId.substr(0, 60) +
                                 "' is not a 36-character UUID; push notifications stay off");
    return;
  }
  // Set only past the id check, so after a refused id another start() reads the settings again.
  started_ = true;
  // The SDK may outlive this component; a stale handler is skipped.
  sdk_->start(appId, [self = engine::ComponentRef<OneSignalController>(*this)](
                         const Services::NotificationOpened& r) {
    if (self) self->HandleNotificationOpened(r);
  });
}

void OneSignalController::HandleNotificationOpened(const Services::NotificationOpened& /*result*/) {
}

}  // namespace Veldra

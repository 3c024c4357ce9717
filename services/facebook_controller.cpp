// The Facebook start, login and link share.
#include "services/facebook_controller.h"

#include <string>

#include "engine/log.h"
#include "engine/object/component_ref.h"
#include "services/service_settings.h"

namespace Veldra::Services {

namespace {
// Wraps a FacebookSdk that the controller owns: awake() brings it up, and Login() and Share() send
// requests whose answers come back through callbacks to OnLogin() and OnShare(). Those callbacks
// hold a ComponentRef instead of a bare `this`, so an answer to a destroyed component is dropped.
constexpr const char* kTag = "FACEBOOK";
}

// sdk_ is never null after construction, which is why the other methods and sdk() use it without a
// test.
FacebookController::FacebookController(std::unique_ptr<FacebookSdk> sdk)
    : sdk_(sdk ? std::move(sdk) : std::make_unique<LoggedFacebook>()) {}

void FacebookController::awake() {
  if (sdk_->isInitialized())
    sdk_->activateApp();
  else
    sdk_->init();
}

void FacebookController::Login() {
  // The answer may come after this component is gone.
  sdk_->logInWithPublishPermissions(
      {}, [self = engine::ComponentRef<FacebookController>(*this)](const FacebookLogin& r) {
        if (self) self->OnLogin(r);
      });
}

void FacebookController::Share() {
  sdk_->shareLink(serviceSettings().facebookShareLink, kShareTitle, kShareDescription,
                  [self = engine::ComponentRef<FacebookController>(*this)](const FacebookShare& r) {
                    if (self) self->OnShare(r);
                  });
}

void FacebookController::OnLogin(const FacebookLogin& result) {
  if (result.loggedIn)
    engine::logInfo(kTag, result.userId);
  else
    engine::logInfo(kTag, "Canceled Login");
}

void FacebookController::OnShare(const FacebookShare& result) {
  // An error without the cancelled flag also counts as a failure, and its text is preferred over
  // the plain word "cancelled" when both are present.
  if (result.cancelled || !result.error.empty())
    engine::logInfo(kTag, "Share link Error: " +
                              (result.error.empty() ? std::string("cancelled") : result.error));
  else
    engine::logInfo(kTag, "Share succeed");
}

}  // namespace Veldra::Services

// FacebookController: starts the Facebook SDK and offers a login and a link share, whose
// results only reach the log.
#pragma once

#include <memory>

#include "engine/object/component.h"
#include "services/social_sdks.h"

namespace Veldra::Services {

class FacebookController : public engine::Component {
 public:
  static constexpr const char* kShareTitle = "Here a link to website";
  static constexpr const char* kShareDescription = "Veldra Page messeage";

  /// Null takes the logged stand-in.
  explicit FacebookController(std::unique_ptr<FacebookSdk> sdk = nullptr);

  /// Reports the app's activation when the SDK is up, else starts it.
  void awake() override;

  /// Asks for a login with publish permissions (none); the answer goes to OnLogin.
  void Login();
  /// Asks to share the maker's video page; the answer goes to OnShare.
  void Share();

  void OnLogin(const FacebookLogin& result);
  void OnShare(const FacebookShare& result);

  FacebookSdk& sdk() { return *sdk_; }

 private:
  std::unique_ptr<FacebookSdk> sdk_;
};

}  // namespace Veldra::Services

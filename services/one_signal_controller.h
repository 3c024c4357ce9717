// OneSignalController: registers the game with the push service once, at start.
#pragma once

#include <memory>

#include "engine/object/component.h"
#include "services/social_sdks.h"

namespace Veldra {

class OneSignalController : public engine::Component {
 public:
  /// Null takes the logged stand-in.
  explicit OneSignalController(std::unique_ptr<Services::PushSdk> sdk = nullptr);

  /// Starts the push SDK with the application id of the settings. An id that is not a
  /// 36-character UUID is logged and push stays off.
  void start() override;
  /// The player opened a notification: nothing to do.
  void HandleNotificationOpened(const Services::NotificationOpened& result);

  bool started() const { return started_; }

 private:
  std::unique_ptr<Services::PushSdk> sdk_;
  bool started_ = false;
};

/// True for "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in hexadecimal digits.
bool isPushAppId(const std::string& id);

}  // namespace Veldra

// The analytics, push and Facebook SDKs the services call, each behind an interface of ours with
// a stand-in that only logs: the vendors' SDKs do not exist on this platform.
#pragma once

#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace Veldra::Services {

/// The analytics SDK's dependency states; anything but Available is a problem.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* dependencyStatusName(DependencyStatus status);

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  /// Records the predefined event `name` with no parameters.
  virtual void logEvent(std::string_view name) = 0;
  /// Starts the check of the SDK's dependencies; the status arrives later, on any thread.
  virtual std::future<DependencyStatus> checkAndFixDependencies() = 0;
};

/// Logs each event as "ANALYTICS: event login"; its dependencies are always there.
class LoggedAnalytics : public AnalyticsSdk {
 public:
  void logEvent(std::string_view name) override;
  std::future<DependencyStatus> checkAndFixDependencies() override;
};

/// What the push SDK hands the opened-notification handler.
struct NotificationOpened {
  std::string notificationId;
};

class PushSdk {
 public:
  virtual ~PushSdk() = default;
  /// Starts the SDK for `appId`: `onOpened` runs when the player opens a notification, and a
  /// notification arriving while the game is in front is shown by the system.
  virtual void start(const std::string& appId,
                     std::function<void(const NotificationOpened&)> onOpened) = 0;
};

/// Logs the registration as "PUSH: registered ...".
class LoggedPush : public PushSdk {
 public:
  void start(const std::string& appId,
             std::function<void(const NotificationOpened&)> onOpened) override;
};

struct FacebookLogin {
  bool loggedIn = false;
  std::string userId;  // the access token's user id when logged in
};

struct FacebookShare {
  bool cancelled = false;
  std::string error;  // empty when it went through
};

class FacebookSdk {
 public:
  virtual ~FacebookSdk() = default;
  virtual bool isInitialized() const = 0;
  virtual void init() = 0;
  virtual void activateApp() = 0;
  virtual void logInWithPublishPermissions(const std::vector<std::string>& permissions,
                                           std::function<void(const FacebookLogin&)> done) = 0;
  virtual void shareLink(const std::string& link, const std::string& title,
                         const std::string& description,
                         std::function<void(const FacebookShare&)> done) = 0;
};

/// Logs each call; a login is never granted and a share never goes out, both answered at once.
class LoggedFacebook : public FacebookSdk {
 public:
  bool isInitialized() const override { return initialized_; }
  void init() override;
  void activateApp() override;
  void logInWithPublishPermissions(const std::vector<std::string>& permissions,
                                   std::function<void(const FacebookLogin&)> done) override;
  void shareLink(const std::string& link, const std::string& title, const std::string& description,
                 std::function<void(const FacebookShare&)> done) override;

 private:
  bool initialized_ = false;
};

}  // namespace Veldra::Services

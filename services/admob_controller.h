// The AdMob adapter: banners, interstitials, rewarded videos and the only native ads.
#pragma once

#include <functional>
#include <string>

#include "engine/object/handle.h"
#include "services/ads_network_controller.h"

namespace Veldra::AdsNetwork {

class AdmobController : public AdsNetworkController {
 public:
  explicit AdmobController(std::unique_ptr<AdSdk> sdk);

  // Settings of the build; an empty banner unit never loads a banner.
  std::string appID = "ca-app-pub-0000000000000000~0000000000";
  std::string bannerID;
  std::string intersitialID = "ca-app-pub-0000000000000000/1000000001";
  std::string rewardedID = "ca-app-pub-0000000000000000/1000000002";
  std::string nativeID = "ca-app-pub-0000000000000000/1000000003";

  void start() override;

  void RequestBanner() override;
  bool IsBannerReady() override { return isbannerready; }
  bool ShowBanner() override;
  bool IsInterReady() override;
  bool ShowIntersitial(AdEvent onCloseEvent) override;
  bool IsRewardedReady() override;
  bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) override;
  void HideBanner() override;

  /// What the next native ad is for: exactly one of the callbacks follows InitNative().
  std::function<void(const Services::NativeAdsModel&)> nativeDone;
  std::function<void()> nativeFail;
  engine::ObjectHandle registerIconObject;
  engine::ObjectHandle registerMainImgObject;
  engine::ObjectHandle registerCallActionObject;
  /// Loads a native ad for the stored callbacks and objects.
  void InitNative();

  bool isbannerready = false;

 protected:
  void onLoaded(AdFormat format) override;
  void onLoadFailed(AdFormat format, int code) override;
  void onEnded(AdFormat format, ShowEnd end) override;
  /// Notifications wait while the device is offline and are taken once it is back.
  bool takeNotificationsNow() override;

 private:
  void deliverNative();

  bool nativeRequested_ = false;
  bool offlineSaid_ = false;
  std::string lastNativeTitle_;
};

}  // namespace Veldra::AdsNetwork

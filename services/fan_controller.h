// The Audience Network adapter: readiness comes from its load notifications.
#pragma once

#include <string>

#include "services/ads_network_controller.h"

namespace Veldra::AdsNetwork {

// Adds placement ids and per-format readiness flags to AdsNetworkController, which supplies the
// shared show and close handling. The Is...Ready() queries only read the flags and never ask the
// SDK; the protected on...() overrides keep the flags current. The ids must be set before start(),
// which requests the interstitial and rewarded ads with them.
class FanController : public AdsNetworkController {
 public:
  explicit FanController(std::unique_ptr<AdSdk> sdk);

  // Settings of the build: placement ids.
  std::string bannerID = "100000000000001_200000000000001";
  std::string intersitialID = "100000000000001_200000000000002";
  std::string rewardedID = "100000000000001_200000000000003";

  void start() override;

  void RequestBanner() override;
  bool IsBannerReady() override { return isFANBannerLoaded; }
  bool ShowBanner() override;
  bool IsInterReady() override { return isFANInterLoaded; }
  bool ShowIntersitial(AdEvent onCloseEvent) override;
  bool IsRewardedReady() override { return isFANRewardLoaded; }
  bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) override;
  void HideBanner() override;

  // True from the load notification until the ad is shown; RequestBanner() and HideBanner() also
  // lower the banner's flag.
  bool isFANInterLoaded = false;
  bool isFANRewardLoaded = false;
  bool isFANBannerLoaded = false;

 protected:
  void onLoaded(AdFormat format) override;
  void onLoadFailed(AdFormat format, int code) override;
  void onEnded(AdFormat format, ShowEnd end) override;
};

}  // namespace Veldra::AdsNetwork

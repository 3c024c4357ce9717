// The Unity Ads adapter: placements kept loaded, show results finished, skipped or failed.
#pragma once

#include <string>

#include "services/ads_network_controller.h"

namespace Veldra::AdsNetwork {

class UnityAdsController : public AdsNetworkController {
 public:
  /// A placement that failed to load is asked for again after this many seconds.
  static constexpr float kReloadDelay = 30;

  explicit UnityAdsController(std::unique_ptr<AdSdk> sdk);

  // Settings of the build; an empty banner placement never shows a banner.
  std::string unityGameID = "1000001";
  std::string bannerID;
  std::string intersitialID = "Interstitial_Android";
  std::string rewardedID = "Rewarded_Android";

  void start() override;

  bool IsBannerReady() override;
  bool ShowBanner() override;
  bool IsInterReady() override;
  bool ShowIntersitial(AdEvent onCloseEvent) override;
  bool IsRewardedReady() override;
  bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) override;
  void HideBanner() override;

 protected:
  void onLoadFailed(AdFormat format, int code) override;
  void onEnded(AdFormat format, ShowEnd end) override;

 private:
  const std::string& placementOf(AdFormat format) const;
  void loadPlacement(AdFormat format);
};

}  // namespace Veldra::AdsNetwork

// The AppLovin adapter: a banner that shows itself once loaded, interstitials, rewarded videos.
#pragma once

#include <string>

#include "services/ads_network_controller.h"

namespace Veldra::AdsNetwork {

class ApplovinController : public AdsNetworkController {
 public:
  /// The key the adapter refuses to start with.
  static constexpr const char* kPlaceholderKey = "YOUR_SDK_KEY_HERE";

  explicit ApplovinController(std::unique_ptr<AdSdk> sdk);

  /// Setting of the build: the 86-character SDK key.
  std::string SDK_KEY =
      "bowriderhouse0000000000000000000000000000000000000000000000000000000000000000000000000";

  void start() override;

  void RequestBanner() override;
  bool IsBannerReady() override { return ischeckBannerReady; }
  bool ShowBanner() override { return ischeckBannerReady; }
  bool IsInterReady() override;
  bool ShowIntersitial(AdEvent onCloseEvent) override;
  bool IsRewardedReady() override;
  bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) override;
  void HideBanner() override;

  bool isRewardComplete = false;
  bool ischeckBannerReady = false;

 protected:
  void onLoaded(AdFormat format) override;
  void onEnded(AdFormat format, ShowEnd end) override;

 private:
  bool inert_ = false;
};

}  // namespace Veldra::AdsNetwork

// The game's advertising through the bridge and the ads facade, or none without them.
#pragma once

#include "services/ads.h"

namespace Veldra {

/// With a bridge: its gates, the facade's pacing and the first ready network. Without one
/// (no services in this run) it answers as NoAds: no interstitial, no video.
class BridgeAds : public Ads {
 public:
  void showInterstitial(bool isNext, std::function<void()> onClosed) override;
  /// Rewarded when the network pays, NotRewarded when the video closes without paying,
  /// NoVideo (inside the call) when none is ready. Answers once, whatever the network reports.
  void showRewardedVideo(std::function<void(RewardResult)> onResult) override;

 private:
  NoAds none_;
};

}  // namespace Veldra

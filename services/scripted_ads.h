// Advertising whose answers a test sets: videos granted or refused, interstitials held open.
#pragma once

#include <functional>
#include <vector>

#include "services/ads.h"

namespace Veldra {

class ScriptedAds : public Ads {
 public:
  /// How every video request ends.
  RewardResult videoResult = RewardResult::Rewarded;
  /// Set: an interstitial shows and holds its continuation until closeInterstitial().
  bool interstitialDue = false;

  void showInterstitial(bool isNext, std::function<void()> onClosed) override;
  void showRewardedVideo(std::function<void(RewardResult)> onResult) override;

  /// The player closes the interstitial on screen: its continuation runs, once.
  void closeInterstitial();
  bool interstitialOpen() const { return static_cast<bool>(held_); }

  /// `isNext` of every interstitial request, in order.
  std::vector<bool> interstitialRequests;
  int interstitialsShown = 0;
  int videoRequests = 0;

 private:
  std::function<void()> held_;
};

}  // namespace Veldra

// ScriptedAds: answers as the test asked, once per request.
#include "services/scripted_ads.h"

#include <utility>

namespace Veldra {

void ScriptedAds::showInterstitial(bool isNext, std::function<void()> onClosed) {
  interstitialRequests.push_back(isNext);
  // One on screen at a time: a second request while it is open closes it first.
  closeInterstitial();
  if (!interstitialDue) {
    if (onClosed) onClosed();
    return;
  }
  ++interstitialsShown;
  held_ = onClosed ? std::move(onClosed) : [] {};
}

void ScriptedAds::showRewardedVideo(std::function<void(RewardResult)> onResult) {
  ++videoRequests;
  if (onResult) onResult(videoResult);
}

void ScriptedAds::closeInterstitial() {
  // Taken out first: the continuation may ask for another interstitial.
  auto then = std::exchange(held_, nullptr);
  if (then) then();
}

}  // namespace Veldra

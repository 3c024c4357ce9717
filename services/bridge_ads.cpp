// Turning the bridge's events into the seam's single answers.
#include "services/bridge_ads.h"

#include <memory>
#include <utility>

#include "services/bridge_controller.h"

namespace Veldra {

// Optional: without the bridge the seam answers as a build with no ads does.
void BridgeAds::showInterstitial(bool isNext, std::function<void()> onClosed) {
  Bridge::BridgeController* bridge = Bridge::BridgeController::instance;
  if (!bridge) return none_.showInterstitial(isNext, std::move(onClosed));
  // The bridge promises one close; the guard keeps the continuation to one even if a
  // network were to report twice.
  auto pending = std::make_shared<std::function<void()>>(std::move(onClosed));
  bridge->ShowIntersitialAd(isNext, [pending] {
    auto then = std::exchange(*pending, nullptr);
    if (then) then();
  });
}

void BridgeAds::showRewardedVideo(std::function<void(RewardResult)> onResult) {
  Bridge::BridgeController* bridge = Bridge::BridgeController::instance;
  if (!bridge) return none_.showRewardedVideo(std::move(onResult));
  auto pending = std::make_shared<std::function<void(RewardResult)>>(std::move(onResult));
  auto answer = [pending](RewardResult r) {
    auto then = std::exchange(*pending, nullptr);
    if (then) then(r);
  };
  const bool shown = bridge->ShowRewardedAd([answer] { answer(RewardResult::Rewarded); },
                                            [answer] { answer(RewardResult::NotRewarded); });
  if (!shown) answer(RewardResult::NoVideo);
}

}  // namespace Veldra

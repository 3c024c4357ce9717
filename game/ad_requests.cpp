// The game's advertising requests, through the services' advertising.
#include "game/ad_requests.h"

#include <memory>

#include "services/ads.h"

namespace game {

void showInterstitial(bool isNext, std::function<void()> onClosed) {
  Veldra::ads().showInterstitial(isNext, std::move(onClosed));
}

bool showRewarded(std::function<void()> onRewarded, std::function<void()> onNoVideo) {
  // A request that finds no video answers inside the call; that is what the result says.
  auto answered = std::make_shared<bool>(false);
  auto noVideo = std::make_shared<bool>(false);
  Veldra::ads().showRewardedVideo([answered, noVideo, onRewarded = std::move(onRewarded),
                                   onNoVideo = std::move(onNoVideo)](Veldra::RewardResult r) {
    *answered = true;
    if (r == Veldra::RewardResult::Rewarded && onRewarded) onRewarded();
    if (r == Veldra::RewardResult::NoVideo) {
      *noVideo = true;
      if (onNoVideo) onNoVideo();
    }
  });
  return !(*answered && *noVideo);
}

}  // namespace game

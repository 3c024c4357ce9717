/*
 * Passes a round's ad requests on to the rewarded video and the cross-promotion, and reports the
 * video's outcome through one callback.
 */
#include "game/round_ads.h"

#include <memory>

#include "engine/log.h"
#include "game/ad_requests.h"
#include "game/views.h"
#include "services/cross_promotion_controller_scene.h"

namespace game {

namespace {
// Optional: the promotion is a service of the screen, and a screen without one shows none.
Veldra::CrossPromotion::CrossPromotionControllerScene* promotion() {
  return Veldra::CrossPromotion::CrossPromotionControllerScene::instance;
}
}  // namespace

// `done` has to hold a function: it is called without a check, and calling an empty std::function
// throws.
void showRewardedVideo(std::function<void(bool rewarded)> done) {
  // Both outcomes need the callback, so the two lambdas share one object instead of each holding a
  // copy.
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
  const auto noVideo = [shared] {
    engine::logInfo("ADS", "no rewarded video available");
    notify("No video available", 2);
    (*shared)(false);
  };
  showRewarded([shared] { (*shared)(true); }, noVideo);
}

void prepareNativeAd() {
  if (auto* promo = promotion()) promo->loadNative();
}

void askPromotion() {
  if (auto* promo = promotion()) promo->showVideoCrossPromotion(1);
}

void revealNativeAd() {
  if (auto* promo = promotion()) promo->showNative();
}

}  // namespace game

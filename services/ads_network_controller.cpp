// The adapters' common work: starting the SDK, showing, and turning its flags into events.
#include "services/ads_network_controller.h"

#include <array>

#include "engine/log.h"
#include "engine/scene/world.h"
#include "services/ads_controller.h"

namespace Veldra::AdsNetwork {

// Carries an adapter's requests to its SDK and brings the results back to the game thread. The
// load and show helpers do nothing until startSdk has found an SDK and set started_. Results
// arrive as flags in signals_, which the SDK may raise from any thread; update drains them once a
// frame into the onLoaded, onLoadFailed and onEnded hooks. The show helpers park the caller's
// events in members, and the reward and close paths empty those members before invoking, so one
// accepted request cannot pay or close twice.
AdsNetworkController::AdsNetworkController(std::unique_ptr<AdSdk> sdk, std::string tag)
    : sdk_(std::move(sdk)), tag_(std::move(tag)) {
  useHooks(engine::kHookUpdate);
}

bool AdsNetworkController::startSdk(std::string_view appId) {
  if (!sdk_) {
    engine::logInfo(tag_, "no SDK on this build; no ads from this network");
    return false;
  }
  sdk_->start(appId, signals_);
  started_ = true;
  return true;
}

void AdsNetworkController::load(AdFormat format, std::string_view placement) {
  if (started_) sdk_->load(format, placement);
}

bool AdsNetworkController::showInterstitialOn(bool ready, std::string_view placement,
                                              AdEvent onClose) {
  engine::logInfo(tag_, std::string("Inter : ") + trueFalse(ready));
  // The events are stored only after show() accepts, so a declined request leaves those of an
  // earlier accepted ad untouched.
  if (!ready || !started_ || !sdk_->show(AdFormat::Interstitial, placement)) return false;
  onIntersitialClose = std::move(onClose);
  return true;
}

bool AdsNetworkController::showRewardedOn(bool ready, std::string_view placement,
                                          AdEvent onCompleted, AdEvent onClose) {
  engine::logInfo(tag_, std::string("Rewward : ") + trueFalse(ready));
  if (!ready || !started_ || !sdk_->show(AdFormat::Rewarded, placement)) return false;
  onRewardedComplete = std::move(onCompleted);
  onRewardClose = std::move(onClose);
  return true;
}

void AdsNetworkController::rewardPath() {
  // Emptied before the call, so a listener that starts another video from inside its reward keeps
  // the event it has just stored.
  AdEvent reward = std::exchange(onRewardedComplete, nullptr);
  if (!reward) return;
  // Optional: a network driven on its own (tests') has no facade to tell the time of the ad.
  if (auto* ads = Services::AdsController::instance) {
    const double now = ads->world().clock().time();
    ads->lastTimeShowAdsNext = now;
    ads->lastTimeShowAdsReplay = now;
  }
  reward();
}

void AdsNetworkController::closeRewarded() {
  onRewardedComplete = nullptr;
  invokeOnce(onRewardClose);
}

void AdsNetworkController::update() {
  if (!started_ || !takeNotificationsNow()) return;
  static constexpr std::array kFormats{AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                                       AdFormat::Native};
  for (AdFormat f : kFormats) {
    if (signals_->takeLoaded(f)) onLoaded(f);
    if (const auto code = signals_->takeLoadFailed(f)) onLoadFailed(f, *code);
    if (const auto end = signals_->takeEnded(f)) onEnded(f, *end);
  }
}

}  // namespace Veldra::AdsNetwork

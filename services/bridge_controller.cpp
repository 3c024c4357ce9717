// The bridge's gates, flags and broadcasts.
#include "services/bridge_controller.h"

#include <string>

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/world.h"
#include "services/ads_controller.h"
#include "services/reachability.h"
#include "services/service_controller.h"
#include "services/service_settings.h"
#include "services/stored_values.h"

namespace Veldra::Bridge {

namespace {
// Turns the game's ad, native ad and community requests into facade calls, broadcasts or optional
// actions. Showing a banner or an interstitial needs the stored CanShowAds flag, and an
// interstitial also needs enough campaign progress; rewarded videos and hiding a banner pass
// neither gate. The three flags are read from the world's settings store at each query, so a
// change counts from the next request. The facade is likewise looked up per call, and without one
// the ad requests show nothing.
constexpr const char* kTag = "BRIDGE";
constexpr const char* kCanShowAds = "CanShowAds";
constexpr const char* kRewardRate = "IsRewardRateGame";
constexpr const char* kFreeContinue = "IsFreeContinue";

// Optional: a bridge made on its own (tests') shows no ads.
Services::AdsController* facade() {
  if (Services::ServiceController* s = Services::ServiceController::instance)
    if (Services::AdsController* a = s->Advertisement()) return a;
  return nullptr;
}

// Runs a community action once the service behind it exists.
void open(const std::function<void()>& action, const char* what) {
  // Calling an empty std::function would throw, so an action nobody has set becomes a log line
  // instead.
  if (action)
    action();
  else
    engine::logInfo(kTag, std::string("no community service; ") + what + " is not opened");
}
}  // namespace

void BridgeController::awake() {
  // An instance whose claim is refused stops here, so it is neither kept across screens nor given
  // the configured minimum level.
  if (!claimInstance()) return;
  gameObject().keepAcrossScreens();
  minInterstitialLevel = Services::serviceSettings().intersitialMinLevel;
}

bool BridgeController::canShowAds(const engine::SettingsStore* store) {
  // With nothing stored the answer is true: ads are on until something turns them off, while the
  // other two flags start as false.
  return Services::storedFlag(store, kCanShowAds, true);
}
bool BridgeController::CanShowAds() const {
  return canShowAds(world().settings());
}
void BridgeController::setCanShowAds(bool on) {
  Services::storeFlag(world().settings(), kCanShowAds, on);
}
bool BridgeController::IsRewardRateGame() const {
  return Services::storedFlag(world().settings(), kRewardRate, false);
}
void BridgeController::setIsRewardRateGame(bool on) {
  Services::storeFlag(world().settings(), kRewardRate, on);
}
bool BridgeController::IsFreeContinue() const {
  return Services::storedFlag(world().settings(), kFreeContinue, false);
}
void BridgeController::setIsFreeContinue(bool on) {
  Services::storeFlag(world().settings(), kFreeContinue, on);
}

bool BridgeController::isCheckInternetAccess() {
  engine::logInfo(kTag, "=====Internet Connect success!=====");
  if (internetReachable()) return true;
  engine::logInfo(kTag, "Not Reachable.");
  return false;
}

void BridgeController::ShowBannerAd() {
  engine::logInfo(kTag, "=====Banner Show success!=====");
  const bool can = CanShowAds();
  engine::logInfo(kTag, std::string("hien quang cao banner khong  ") + (can ? "True" : "False"));
  if (!can) return;
  if (Services::AdsController* ads = facade()) ads->LoadBanner();
}

void BridgeController::HideBannerAD() {
  engine::logInfo(kTag, "=====Banner Hide success!=====");
  // No CanShowAds test here, so a banner already on screen can still be taken down after ads are
  // switched off.
  if (Services::AdsController* ads = facade()) ads->HideBanner();
}

// Every refusal in this function invokes onClosed before returning false, because the caller's
// continuation hangs on it; a new gate must do the same or the game would wait forever. Once the
// facade takes over, it owns that promise, so onClosed must not be invoked here as well.
bool BridgeController::ShowIntersitialAd(bool isNext, AdEvent onClosed) {
  engine::logInfo(kTag, "=====Intersitial Show success!=====");
  const int progress = Services::storedInt(world().settings(), "LevelCampaign", 0);
  // The minimum itself passes: with a minimum of 3, stored progress 2 is refused and 3 goes on.
  // Missing progress counts as 0.
  if (progress < minInterstitialLevel) {
    invokeEvent(onClosed);
    return false;
  }
  engine::logInfo(kTag, "=====Intersitial Show success!=====");
  if (!CanShowAds()) {
    invokeEvent(onClosed);
    return false;
  }
  Services::AdsController* ads = facade();
  if (!ads) {
    invokeEvent(onClosed);
    return false;
  }
  return ads->ShowIntersitial(isNext, std::move(onClosed));
}

bool BridgeController::ShowRewardedAd(AdEvent onRewarded, AdEvent onClosed) {
  engine::logInfo(kTag, "=====Rewarded Show success!=====");
  Services::AdsController* ads = facade();
  // On false neither event has run, unlike the interstitial path. BridgeAds relies on this to
  // answer NoVideo; invoking onClosed here would make it report NotRewarded first.
  return ads && ads->ShowRewarded(std::move(onRewarded), std::move(onClosed));
}

void BridgeController::ShowNative() {
  engine::logInfo(kTag, "NATIVE -----x- show");
  ACTION_SHOW_NATIVE.invoke();
}

void BridgeController::HideNative() {
  engine::logInfo(kTag, "NATIVE -----x- hide");
  ACTION_HIDE_NATIVE.invoke();
}

void BridgeController::LoadNative(int id) {
  engine::logInfo(kTag, "NATIVE -----x- load" + std::to_string(id));
  ACTION_LOAD_NATIVE.invoke(id);
}

void BridgeController::RateGame(AdEvent onRateRewarded) {
  engine::logInfo(kTag, "=====Rate Success=====");
  // The event runs before the page is opened and whether or not an action is set, so it does not
  // depend on what the player does there. The share, Facebook and Instagram calls keep the same
  // order.
  invokeEvent(onRateRewarded);
  open(openStorePage, "the store page");
}

void BridgeController::ShareGame(AdEvent onShareRewarded) {
  engine::logInfo(kTag, "=====Share Success=====");
  invokeEvent(onShareRewarded);
  open(shareScreenshot, "the screenshot share");
}

void BridgeController::ShowFacebook(AdEvent onOpenFBRewarded) {
  engine::logInfo(kTag, "=====Show Facebook Success=====");
  invokeEvent(onOpenFBRewarded);
  open(openFacebookPage, "the Facebook page");
}

void BridgeController::ShowInstagram(AdEvent onInstaRewarded) {
  engine::logInfo(kTag, "=====Show Instagram Success=====");
  invokeEvent(onInstaRewarded);
  open(openInstagramPage, "the Instagram page");
}

void BridgeController::ShowTwitter(AdEvent onTwitterRewarded) {
  engine::logInfo(kTag, "=====Show Twitter Success=====");
  invokeEvent(onTwitterRewarded);
}

void BridgeController::PublishHighScore(int score) {
  engine::logInfo(kTag, "=====Publish Score:" + std::to_string(score) + "Success=====");
}

void BridgeController::ShowLeaderBoard() {
  engine::logInfo(kTag, "=====Show Leaderboard success!=====");
}

void BridgeController::Moregames() {
  engine::logInfo(kTag, "=====Show Moregames success!=====");
}

void BridgeController::CheckTutComplete(bool) {
  engine::logInfo(kTag, "=====Tuturial success!=====");
}

}  // namespace Veldra::Bridge

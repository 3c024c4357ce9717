// The ads facade: lists from the configuration, pacing, and the banner retried every 5 s.
#include "services/ads_controller.h"

#include "engine/log.h"
#include "engine/scene/world.h"
#include "services/admob_controller.h"
#include "services/applovin_controller.h"
#include "services/bridge_controller.h"
#include "services/fan_controller.h"
#include "services/stored_values.h"
#include "services/unity_ads_controller.h"

namespace Veldra::Services {

namespace {
// Decides when an ad may appear and which network serves it. SetAdsData() turns hyphenated key
// lists into ordered adapter lists, and each show walks its list from the front until an adapter
// is ready or accepts. Interstitials must first get past a skip flag for their kind and then an
// interval test; a successful show resets the clocks and flags behind both. The banner runs from
// update(), which retries until one has been shown. Intervals live in the settings store, whereas
// clocks, flags and lists live in memory.
constexpr const char* kTag = "ADS";
constexpr const char* kNextKey = "TimeShowAdNext";
constexpr const char* kReplayKey = "TimeShowAdReplay";
constexpr const char* kAwakeKey = "OpenAdsOnAwake";
}  // namespace

AdsController::AdsController() {
  useHooks(engine::kHookUpdate);
}

void AdsController::awake() {
  claimInstance();
}

double AdsController::now() const {
  // Interstitial pacing uses this clock's time, whereas the banner countdown in update() subtracts
  // unscaled delta time.
  return world().clock().time();
}

float AdsController::TimeShowAdNext() const {
  return storedFloat(world().settings(), kNextKey, kDefaultInterval);
}
void AdsController::setTimeShowAdNext(float seconds) {
  storeFloat(world().settings(), kNextKey, seconds);
}
float AdsController::TimeShowAdReplay() const {
  return storedFloat(world().settings(), kReplayKey, kDefaultInterval);
}
void AdsController::setTimeShowAdReplay(float seconds) {
  storeFloat(world().settings(), kReplayKey, seconds);
}
int AdsController::OpenAdsOnAwake() const {
  return storedInt(world().settings(), kAwakeKey, 0);
}
void AdsController::setOpenAdsOnAwake(int value) {
  storeInt(world().settings(), kAwakeKey, value);
}

AdsNetwork::AdmobController* AdsController::Admob() const {
  return gameObject().getComponentInChildren<AdsNetwork::AdmobController>();
}
AdsNetwork::ApplovinController* AdsController::appLovin() const {
  return gameObject().getComponentInChildren<AdsNetwork::ApplovinController>();
}
AdsNetwork::FanController* AdsController::FacebookAudienceNetwork() const {
  return gameObject().getComponentInChildren<AdsNetwork::FanController>();
}
AdsNetwork::UnityAdsController* AdsController::UnityAds() const {
  return gameObject().getComponentInChildren<AdsNetwork::UnityAdsController>();
}

AdsNetwork::AdsNetworkController* AdsController::adapterFor(AdType type) const {
  switch (type) {
    case AdType::Admob:
      return Admob();
    case AdType::Applovin:
      return appLovin();
    case AdType::AudienceNetwork:
      return FacebookAudienceNetwork();
    case AdType::UnityAds:
      return UnityAds();
    // Iron, Vungle, HVungle and Off end here, and fill() leaves their keys out of the list.
    default:
      return nullptr;
  }
}

void AdsController::fill(std::vector<Network>& list, std::string_view value) const {
  // Every piece between hyphens, empty ones included (they map to Off).
  size_t from = 0;
  // For "ADMOB-UNITY" the first dash is at 5, giving "ADMOB" and from = 6; the next search finds
  // no dash, so the piece is "UNITY" and the loop ends. List order becomes the order in which
  // networks are tried.
  while (true) {
    const size_t dash = value.find('-', from);
    const std::string_view piece =
        value.substr(from, dash == std::string_view::npos ? std::string_view::npos : dash - from);
    // An adapter that is absent now is left out until the next SetAdsData(), as the lists are not
    // rebuilt elsewhere in this class.
    if (AdsNetwork::AdsNetworkController* a = adapterFor(GetType(piece))) list.emplace_back(*a);
    if (dash == std::string_view::npos) break;
    from = dash + 1;
  }
}

void AdsController::SetAdsData(std::string_view bannerValue, std::string_view interValue,
                               std::string_view rewardValue, float _timeShowAdsNext,
                               float _timeShowAdsReplay, int openAdsOnAwake) {
  setTimeShowAdNext(_timeShowAdsNext);
  setTimeShowAdReplay(_timeShowAdsReplay);
  setOpenAdsOnAwake(openAdsOnAwake);
  // A new configuration restarts both waits, but the skip flags, startShow and isBannerShowed keep
  // their values.
  lastTimeShowAdsNext = now();
  lastTimeShowAdsReplay = now();
  bannerAds.clear();
  intersitialAds.clear();
  rewardedAds.clear();
  engine::logInfo(kTag, "Banner all Networks :" + std::string(bannerValue));
  engine::logInfo(kTag, "Inter all Networks :" + std::string(interValue));
  engine::logInfo(kTag, "Reward all Networks :" + std::string(rewardValue));
  fill(bannerAds, bannerValue);
  fill(intersitialAds, interValue);
  fill(rewardedAds, rewardValue);
}

bool AdsController::isCheckTimeShowInter() const {
  const double t = now();
  // Both clocks count for either kind. With intervals of 90 s for next and 30 s for replay and
  // both clocks at 0, a next request at 40 s passes on the replay clock.
  if (t - lastTimeShowAdsNext >= TimeShowAdNext()) return true;
  if (t - lastTimeShowAdsReplay >= TimeShowAdReplay()) return true;
  // Below both intervals the stored awake flag can still let a request through, but only until
  // startShow is set.
  if (startShow) return false;
  return OpenAdsOnAwake() == 1;
}

bool AdsController::ShowIntersitial(bool isNext, AdEvent onClosed) {
  const double t = now();
  engine::logInfo(kTag, "Time quang cao tiep theo : " + std::to_string(t - lastTimeShowAdsNext));
  engine::logInfo(kTag, "Time quang cao tiep theo : " + std::to_string(t - lastTimeShowAdsReplay));
  // The first request of each kind, at start and after every interstitial shown, only
  // restarts that kind's clock.
  if (isNext && !isCheckCountNext) {
    engine::logInfo(kTag, " Khong chạy quảng cao Next Đâu     ");
    isCheckCountNext = true;
    // With a next interval of 90 s, a first request at 10 s moves this clock to 10, so it passes
    // the test from 100 s on.
    lastTimeShowAdsNext = t;
    invokeClosed(onClosed);
    return false;
  }
  if (!isNext && !isCheckCountReplay) {
    engine::logInfo(kTag, " Khong chạy quảng cao Replay Đâu     ");
    isCheckCountReplay = true;
    lastTimeShowAdsReplay = t;
    invokeClosed(onClosed);
    return false;
  }
  if (!isCheckTimeShowInter()) {
    invokeClosed(onClosed);
    return false;
  }
  // Set before an adapter is tried, so a request that passes pacing but finds no ad still uses up
  // the awake allowance.
  startShow = true;
  // A copy: an adapter's answer may change the configuration, and with it the list.
  const std::vector<Network> networks = intersitialAds;
  for (const Network& n : networks) {
    AdsNetwork::AdsNetworkController* a = n.get();
    // An adapter that refuses must leave onClosed uninvoked, because the next adapter or the
    // fallback after the loop will answer with it.
    if (!a || !a->ShowIntersitial(onClosed)) continue;
    engine::logInfo(kTag, " CHay quang cao duoc roi nek ");
    // Both kinds reset whichever one was shown, so the next request of each is swallowed again.
    // The time was taken before the show, so the interval runs from the request and not from the
    // close.
    lastTimeShowAdsNext = t;
    lastTimeShowAdsReplay = t;
    isCheckCountNext = false;
    isCheckCountReplay = false;
    return true;
  }
  // Clocks and skip flags stay untouched, so a request that passed on an interval can be tried
  // again at once.
  invokeClosed(onClosed);
  return false;
}

bool AdsController::ShowRewarded(AdEvent onCompletedEvent, AdEvent onClosed) {
  engine::logInfo(kTag, "rewardedAds List  :" + std::to_string(rewardedAds.size()));
  const std::vector<Network> networks = rewardedAds;
  for (const Network& n : networks) {
    AdsNetwork::AdsNetworkController* a = n.get();
    if (a && a->ShowRewarded(onCompletedEvent, onClosed)) return true;
  }
  // Rewarded videos have no pacing. On false the caller still owes its own player an answer.
  return false;
}

void AdsController::update() {
  const engine::Clock& clock = world().clock();
  // A time scale of 0 freezes the countdown even though it counts unscaled time. Nothing in this
  // class clears isBannerShowed, so one shown banner ends the automatic attempts.
  if (clock.timeScale() == 0 || bannerAds.empty() || isBannerShowed) return;
  if (!Bridge::BridgeController::canShowAds(world().settings())) return;
  timeWaitShowBanner -= clock.unscaledDeltaTime();
  if (timeWaitShowBanner > 0) return;
  CallShowBanner();
  // Restarted whether or not a banner appeared; after a success the check at the top stops further
  // attempts.
  timeWaitShowBanner = kBannerRetry;
}

void AdsController::CallShowBanner() {
  ShowBanner();
  engine::logInfo(kTag, "Call show banner");
}

void AdsController::ShowBanner() {
  for (size_t i = 0; i < bannerAds.size(); ++i) {
    AdsNetwork::AdsNetworkController* a = bannerAds[i].get();
    const bool ready = a && a->IsBannerReady();
    engine::logInfo(kTag,
                    std::string("Banner da san sang chua :   ") + AdsNetwork::trueFalse(ready));
    if (!ready) continue;
    isBannerShowed = true;
    a->ShowBanner();
    // The shown adapter leaves the list first, so the loop below reaches only the remaining
    // entries. Erasing shifts the indices, which is why the function returns without going on with
    // i.
    bannerAds.erase(bannerAds.begin() + static_cast<std::ptrdiff_t>(i));
    for (const Network& other : bannerAds)
      if (AdsNetwork::AdsNetworkController* o = other.get()) o->HideBanner();
    return;
  }
}

void AdsController::LoadBanner() {
  // Each listed network is asked, so several may become ready; ShowBanner() then picks the first
  // ready one in list order.
  for (const Network& n : bannerAds)
    if (AdsNetwork::AdsNetworkController* a = n.get()) a->RequestBanner();
}

void AdsController::HideBanner() {
  for (const Network& n : bannerAds)
    if (AdsNetwork::AdsNetworkController* a = n.get()) a->HideBanner();
}

void AdsController::ShowNative(engine::ObjectHandle registerIconObject,
                               engine::ObjectHandle registerMainImgObject,
                               engine::ObjectHandle registerCallActionObject,
                               std::function<void(const NativeAdsModel&)> nativeDone,
                               std::function<void()> nativeFail) {
  AdsNetwork::AdmobController* admob = Admob();
  if (!admob) {
    // Nobody else serves native ads: the view hears the failure rather than nothing.
    engine::logInfo(kTag, "no AdMob adapter; no native ad");
    if (nativeFail) nativeFail();
    return;
  }
  // Callbacks and handles are stored before InitNative(), since the adapter reads them when the
  // answer comes. It holds one set, so a new request replaces an unanswered one.
  admob->nativeDone = std::move(nativeDone);
  admob->nativeFail = std::move(nativeFail);
  admob->registerIconObject = registerIconObject;
  admob->registerMainImgObject = registerMainImgObject;
  admob->registerCallActionObject = registerCallActionObject;
  admob->InitNative();
}

}  // namespace Veldra::Services

// AdsController: the one facade for advertising. Per ad kind an ordered list of network
// adapters from the remote configuration; interstitial pacing; the automatic banner.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/component_ref.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"
#include "services/ad_event.h"
#include "services/ad_type.h"
#include "services/ads_network_controller.h"
#include "services/native_ads_model.h"

namespace Veldra::AdsNetwork {
class AdmobController;
class ApplovinController;
class FanController;
class UnityAdsController;
}  // namespace Veldra::AdsNetwork

namespace Veldra::Services {

/// Lives on a child of the service object; the adapters live on its own children.
class AdsController : public engine::Component, public engine::SingleInstance<AdsController> {
 public:
  using Network = engine::ComponentRef<AdsNetwork::AdsNetworkController>;

  /// Seconds between automatic banner attempts.
  static constexpr float kBannerRetry = 5;
  /// Stored interval lengths when no configuration ever set them.
  static constexpr float kDefaultInterval = 90;

  AdsController();
  void awake() override;
  /// The automatic banner.
  void update() override;

  // Pacing state, in seconds of game time.
  double lastTimeShowAdsNext = 0;
  double lastTimeShowAdsReplay = 0;
  /// False: the next request of that kind is swallowed.
  bool isCheckCountNext = false;
  bool isCheckCountReplay = false;
  /// Set once the first request passed the interval test; stays set for the run.
  bool startShow = false;

  std::vector<Network> bannerAds;
  std::vector<Network> intersitialAds;
  std::vector<Network> rewardedAds;

  /// Real seconds to the next automatic banner attempt.
  float timeWaitShowBanner = kBannerRetry;
  /// A banner has been shown in this run.
  bool isBannerShowed = false;

  // Stored values ("TimeShowAdNext", "TimeShowAdReplay": seconds, default 90;
  // "OpenAdsOnAwake": 1 on, default 0), read from the store at every use.
  float TimeShowAdNext() const;
  void setTimeShowAdNext(float seconds);
  float TimeShowAdReplay() const;
  void setTimeShowAdReplay(float seconds);
  int OpenAdsOnAwake() const;
  void setOpenAdsOnAwake(int value);

  /// Stores the intervals and flag, restarts both clocks and rebuilds the three lists from
  /// network lists such as "ADMOB-UNITY".
  void SetAdsData(std::string_view bannerValue, std::string_view interValue,
                  std::string_view rewardValue, float _timeShowAdsNext, float _timeShowAdsReplay,
                  int openAdsOnAwake);
  AdType GetType(std::string_view input) const { return adTypeOf(input); }

  /// Shows an interstitial if pacing allows and a network has one ready. `onClosed` runs
  /// exactly once in every outcome: at once when nothing is shown, else when the ad closes.
  bool ShowIntersitial(bool isNext, AdEvent onClosed);
  /// Shows the first ready rewarded video; false, and nothing invoked, when none is ready.
  bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onClosed);
  void LoadBanner();
  void ShowBanner();
  void HideBanner();
  void CallShowBanner();
  /// Asks the AdMob adapter for a native ad; exactly one of the callbacks follows.
  void ShowNative(engine::ObjectHandle registerIconObject,
                  engine::ObjectHandle registerMainImgObject,
                  engine::ObjectHandle registerCallActionObject,
                  std::function<void(const NativeAdsModel&)> nativeDone,
                  std::function<void()> nativeFail);
  /// The interval test: either kind's interval passes any request.
  bool isCheckTimeShowInter() const;

  // The adapters on this object or its children, null when absent.
  AdsNetwork::AdmobController* Admob() const;
  AdsNetwork::ApplovinController* appLovin() const;
  AdsNetwork::FanController* FacebookAudienceNetwork() const;
  AdsNetwork::UnityAdsController* UnityAds() const;

 private:
  double now() const;
  /// The adapter for `type`, or null when it has none or none is present.
  AdsNetwork::AdsNetworkController* adapterFor(AdType type) const;
  void fill(std::vector<Network>& list, std::string_view value) const;
  static void invokeClosed(const AdEvent& onClosed) { invokeEvent(onClosed); }
};

}  // namespace Veldra::Services

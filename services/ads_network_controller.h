// The adapter interface the ads facade walks, and the base component of every adapter: one
// SDK of ours behind it, its notifications taken once a frame on the game thread.
#pragma once

#include <memory>
#include <string>

#include "engine/object/component.h"
#include "services/ad_event.h"
#include "services/ad_sdk.h"

namespace Veldra::AdsNetwork {

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  /// Starts loading a banner (AppLovin: loading and showing one).
  virtual void RequestBanner() = 0;
  virtual bool IsBannerReady() = 0;
  /// True when a banner is now shown.
  virtual bool ShowBanner() = 0;
  virtual bool IsInterReady() = 0;
  /// True when an interstitial is being shown; `onCloseEvent` then runs once when it closes.
  virtual bool ShowIntersitial(AdEvent onCloseEvent) = 0;
  virtual bool IsRewardedReady() = 0;
  /// True when a rewarded video is being shown; `onCompletedEvent` runs when it pays,
  /// `onCloseEvent` when it closes (which closes count differs per network).
  virtual bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) = 0;
  virtual void HideBanner() = 0;
};

/// Defaults do nothing and answer false. Readiness queries have no side effects; show calls
/// keep the events of the request they accept (the latest accepted one wins) and decline,
/// keeping nothing, when nothing is ready.
class AdsNetworkController : public engine::Component, public IAdNetwork {
 public:
  /// `sdk` may be null: no SDK on this build, nothing is ever ready. `tag` heads its log lines.
  AdsNetworkController(std::unique_ptr<AdSdk> sdk, std::string tag);

  void RequestBanner() override {}
  bool IsBannerReady() override { return false; }
  bool ShowBanner() override { return false; }
  bool IsInterReady() override { return false; }
  bool ShowIntersitial(AdEvent) override { return false; }
  bool IsRewardedReady() override { return false; }
  bool ShowRewarded(AdEvent, AdEvent) override { return false; }
  void HideBanner() override {}

  /// Takes the SDK's notifications of the frame.
  void update() override;

  const std::string& tag() const { return tag_; }
  /// The SDK behind this adapter, or null.
  AdSdk* sdk() const { return sdk_.get(); }

  AdEvent onRewardedComplete;
  AdEvent onRewardClose;
  AdEvent onIntersitialClose;

 protected:
  /// Starts the SDK with `appId`; false (nothing started) without one.
  bool startSdk(std::string_view appId);
  /// Interstitial request: logs readiness, shows when ready and keeps `onClose`.
  bool showInterstitialOn(bool ready, std::string_view placement, AdEvent onClose);
  /// Rewarded request: logs readiness, shows when ready and keeps both events.
  bool showRewardedOn(bool ready, std::string_view placement, AdEvent onCompleted, AdEvent onClose);
  /// The reward, when a request is waiting for one: both interval clocks of the facade
  /// restart, so no interstitial follows a video too soon, then the reward is paid.
  void rewardPath();
  /// The interstitial's close, once.
  void closeInterstitial() { invokeOnce(onIntersitialClose); }
  /// The rewarded video's close, once; its reward, if never paid, is dropped with it.
  void closeRewarded();
  void load(AdFormat format, std::string_view placement);

  // One notification each, on the game thread, in the order loaded, failed, ended.
  virtual void onLoaded(AdFormat) {}
  virtual void onLoadFailed(AdFormat, int /*code*/) {}
  virtual void onEnded(AdFormat, ShowEnd) {}
  /// False holds every pending notification for a later frame.
  virtual bool takeNotificationsNow() { return true; }

  std::shared_ptr<AdSdkSignals> signals_ = std::make_shared<AdSdkSignals>();

 private:
  std::unique_ptr<AdSdk> sdk_;
  std::string tag_;
  bool started_ = false;
};

/// "True" or "False", as the readiness lines print it.
inline const char* trueFalse(bool b) {
  return b ? "True" : "False";
}

}  // namespace Veldra::AdsNetwork

// BridgeController: the only way game code reaches the services. Adds its own gates in front
// of the ads facade (the "CanShowAds" flag, a minimum campaign level for interstitials) and
// broadcasts native-ad requests to the views that listen.
#pragma once

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/component_ref.h"
#include "engine/object/single_instance.h"
#include "services/ad_event.h"

namespace engine {
class SettingsStore;
}

namespace Veldra::Bridge {

/// An action with any number of listeners, each owned by a component: a listener whose
/// component is gone is dropped when the action is next invoked.
template <class... Args>
class NativeAction {
 public:
  void add(engine::Component& owner, std::function<void(Args...)> fn) {
    listeners_.push_back({engine::ComponentRef<engine::Component>(owner), std::move(fn)});
  }
  void invoke(Args... args) {
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    // A copy: a listener may add another while it runs.
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now)
      if (l.owner) l.fn(args...);
  }
  size_t size() const { return listeners_.size(); }

 private:
  struct Listener {
    engine::ComponentRef<engine::Component> owner;
    std::function<void(Args...)> fn;
  };
  std::vector<Listener> listeners_;
};

class BridgeController : public engine::Component, public engine::SingleInstance<BridgeController> {
 public:
  /// Interstitials wait until the stored campaign progress ("LevelCampaign", the highest
  /// unlocked level from 0) reaches this. The build's setting at start; a configuration
  /// that names one replaces it.
  int minInterstitialLevel = 6;

  NativeAction<> ACTION_SHOW_NATIVE;
  NativeAction<> ACTION_HIDE_NATIVE;
  NativeAction<int> ACTION_LOAD_NATIVE;

  /// Where the community links go once that service is there; until then they only log.
  std::function<void()> openStorePage;
  std::function<void()> shareScreenshot;
  std::function<void()> openFacebookPage;
  std::function<void()> openInstagramPage;

  /// A second copy removes itself; the first lives across screens.
  void awake() override;

  // Stored flags (1 on, anything else off), read at every use.
  bool CanShowAds() const;
  void setCanShowAds(bool on);
  bool IsRewardRateGame() const;
  void setIsRewardRateGame(bool on);
  bool IsFreeContinue() const;
  void setIsFreeContinue(bool on);
  /// "CanShowAds" of `store` (on when absent), for readers that have no bridge at hand.
  static bool canShowAds(const engine::SettingsStore* store);

  bool isCheckInternetAccess();
  void ShowBannerAd();
  void HideBannerAD();
  /// `onClosed` runs exactly once in every outcome; true while an interstitial is shown.
  bool ShowIntersitialAd(bool isNext, AdEvent onClosed);
  /// Not gated by any flag; true while a rewarded video is shown.
  bool ShowRewardedAd(AdEvent onRewarded, AdEvent onClosed);
  void ShowNative();
  void HideNative();
  void LoadNative(int id);
  // Each reward event runs before its action and whatever the action's outcome.
  void RateGame(AdEvent onRateRewarded);
  void ShareGame(AdEvent onShareRewarded);
  void ShowFacebook(AdEvent onOpenFBRewarded);
  void ShowInstagram(AdEvent onInstaRewarded);
  void ShowTwitter(AdEvent onTwitterRewarded);
  void PublishHighScore(int score);
  void ShowLeaderBoard();
  void Moregames();
  void CheckTutComplete(bool value);
};

}  // namespace Veldra::Bridge

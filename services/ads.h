// What the game asks of advertising: an interstitial between battles and rewarded videos.
#pragma once

#include <functional>
#include <memory>

namespace Veldra {

/// How a rewarded video request ended.
enum class RewardResult {
  Rewarded,     // watched to the end: pay the reward
  NotRewarded,  // closed before the end
  NoVideo,      // none ready: the caller says so and pays nothing
};

/// Both calls answer exactly once, on the game thread. When nothing is shown they answer at
/// once, inside the call, so a button's continuation runs in the same frame as the press.
class Ads {
 public:
  virtual ~Ads() = default;
  /// Shows an interstitial if one is due (`isNext`: moving on to the next level rather than
  /// playing again), then calls `onClosed` when the player is back.
  virtual void showInterstitial(bool isNext, std::function<void()> onClosed) = 0;
  /// Plays a rewarded video and calls `onResult` with how it ended.
  virtual void showRewardedVideo(std::function<void(RewardResult)> onResult) = 0;
};

/// No network configured: no interstitial, no video.
class NoAds : public Ads {
 public:
  void showInterstitial(bool isNext, std::function<void()> onClosed) override;
  void showRewardedVideo(std::function<void(RewardResult)> onResult) override;
};

/// The advertising of the process: through the services' bridge when it exists (BridgeAds),
/// which answers as NoAds while there is none.
Ads& ads();
/// Replaces the advertising (tests); null puts the services' one back.
void setAds(std::unique_ptr<Ads> replacement);

}  // namespace Veldra

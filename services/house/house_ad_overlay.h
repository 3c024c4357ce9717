// The house network's panels, drawn above every screen: a full-screen interstitial with a
// close button after a countdown, a rewarded video that pays only when watched to its end,
// and a banner strip. Counted in real time, so a paused game still counts down.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "services/ad_sdk.h"

namespace engine {
class World;
}

namespace Veldra::House {

/// Above every screen's canvases, the tutorial's and the screen cover's included.
inline constexpr int kHouseAdSortOrder = 100;

class HouseAdOverlay : public engine::Component {
 public:
  using Ended = std::function<void(AdsNetwork::ShowEnd)>;

  /// The overlay of `world`, made (and kept across screens) on first use.
  static HouseAdOverlay& in(engine::World& world);

  HouseAdOverlay();

  /// An interstitial or rewarded panel is up; only one at a time.
  bool busy() const { return !panel_.isNull(); }
  /// Puts up the interstitial `image` (a picture name); its close button comes after
  /// `closeAfter` seconds. `ended` runs once, with Completed, when it is closed. False when
  /// another panel is up.
  bool showInterstitial(const std::string& image, double closeAfter, std::string link, Ended ended);
  /// Puts up the rewarded video `image` playing for `duration` seconds. Closed before the end:
  /// Skipped; after it: Completed. False when another panel is up.
  bool showRewarded(const std::string& image, double duration, std::string link, Ended ended);
  /// The overlay of `world` if one was made.
  static HouseAdOverlay* find(engine::World& world);

  /// Shows `image` in the banner strip for `owner`, replacing any; the strip goes by itself
  /// once nothing holds the owner any more.
  void showBanner(std::weak_ptr<const void> owner, const std::string& image, std::string link);
  /// Takes the strip down when `owner`'s banner is the one up.
  void hideBanner(const void* owner);
  bool bannerShown() const { return !banner_.isNull(); }

  // The parts on screen, for tests and scripts (null handles when down).
  engine::ObjectHandle panel() const { return panel_; }
  engine::ObjectHandle closeButton() const { return close_; }
  /// The panel up has run its countdown or its video to the end.
  bool ranToEnd() const { return busy() && elapsed_ + 1e-9 >= length_; }
  engine::ObjectHandle banner() const { return banner_; }
  /// The countdown ("5") or the reward line ("Reward in 7 s") on the panel up.
  std::string panelLine() const;
  /// The close button's caption on a rewarded panel ("CLOSE", then "Collect").
  std::string closeCaption() const;

  void update() override;

 private:
  enum class Kind { None, Interstitial, Rewarded };
  void close();
  void refresh();

  Kind kind_ = Kind::None;
  double elapsed_ = 0;
  double length_ = 0;  // closeAfter or duration
  Ended ended_;
  engine::ObjectHandle panel_;
  engine::ObjectHandle close_;
  engine::ObjectHandle line_;
  engine::ObjectHandle creative_;
  engine::ObjectHandle fill_;
  engine::ObjectHandle banner_;
  const void* bannerOwner_ = nullptr;
  std::weak_ptr<const void> bannerLife_;
  int shownSecond_ = -1;
  bool finished_ = false;
};

}  // namespace Veldra::House

// The screen changes of a screen with a UI: where to go (with the tutorial bookkeeping the way
// out does first), the covered wait before the load, pause, and the way on after a result panel.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"

namespace game {

enum class Destination { Menu, Campaign, BirdHunt, ComingSoon };

/// The destination of the screens' old numbering: 0 menu, 1 campaign, 2 bird hunt, 3 the
/// coming-soon panel; none for any other.
std::optional<Destination> destinationOf(int index);

/// On the screen's UI object; the screen builder sets the handles, which may be null.
class ScreenFlow : public engine::Component, public engine::SingleInstance<ScreenFlow> {
 public:
  /// Covers the screen while it changes (an Image, which fades in).
  engine::ObjectHandle cover;
  /// Shown for a destination the game does not have yet.
  engine::ObjectHandle comingSoonPanel;
  /// The screen's way on to its next level in place (the battle's): true when it went on.
  /// Without one, or when it did not, "next" plays the campaign again.
  std::function<bool()> nextLevel;

  void awake() override;
  /// Time scale 1; a screen that starts under its cover lifts it.
  void start() override;

  /// Leaves for `to` after its tutorial bookkeeping; ComingSoon only shows the panel.
  void go(Destination to);
  /// Routine: time scale 1, cover, tracks stopped, 0.5 s, then the background load.
  engine::Routine loadScene(std::string screen);
  /// Time scale 0 when `paused`, else 1.
  void pause(bool paused);
  /// After a result panel: `next` goes on to the next level, otherwise plays again; behind an
  /// interstitial once the upgrades tutorial is over.
  void showAds(bool next);

 private:
  void runContinuation(bool next);

  std::function<void()> continueNext_;
  std::function<void()> continueReplay_;
};

/// Leaves for `to` through this screen's flow; false when the screen has none.
bool goTo(Destination to);

}  // namespace game

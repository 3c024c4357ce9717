// The two advertisements the game asks for: the interstitial between battles and the
// rewarded video.
#pragma once

#include <functional>

namespace game {

/// Asks for an interstitial; `onClosed` runs exactly once, also when none is shown.
void showInterstitial(bool isNext, std::function<void()> onClosed);
/// Asks for a rewarded video; `onRewarded` runs only when the reward is earned, `onNoVideo`
/// when none was ready. False when that was known at once.
bool showRewarded(std::function<void()> onRewarded, std::function<void()> onNoVideo = {});

}  // namespace game

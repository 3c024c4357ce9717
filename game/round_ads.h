// What a battle or a hunt asks of the ads and the cross-promotion: a rewarded video for the
// double gold, the native ad loaded at the start and shown at the end, and the promotion video.
// None of it changes play: without the services nothing shows.
#pragma once

#include <functional>

namespace game {

/// A rewarded video; `done(true)` only when the reward was earned. With none to show the
/// player, who pressed for one, is told so on the notice line.
void showRewardedVideo(std::function<void(bool rewarded)> done);
void prepareNativeAd();
void askPromotion();
void revealNativeAd();

}  // namespace game

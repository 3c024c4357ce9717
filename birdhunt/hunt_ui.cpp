// The hunt's calls into the screen's UI parts: the same doors the campaign battle uses.
#include "birdhunt/hunt_ui.h"

#include "campaign/battle_ui.h"

namespace birdhunt::hunt_ui {

void playSound(int index) {
  campaign::battle_ui::playSound(index);
}

void backToMenu() {
  campaign::battle_ui::reset(game::Destination::Menu);
}

void enemyCoinEffect(int coin, engine::Vec2 at) {
  campaign::battle_ui::enemyCoinEffect(coin, at);
}

bool cardCoins(engine::GameObject* panel, engine::GameObject* spot, int amount, float delay,
               bool fromZero) {
  return campaign::battle_ui::cardCoins(panel, spot, amount, delay, fromZero);
}

void showRewardedVideo(std::function<void(bool rewarded)> done) {
  campaign::battle_ui::showRewardedVideo(std::move(done));
}

void playHuntTrack() {
  campaign::battle_ui::playBattleTrack();
}

void prepareNativeAd() {
  campaign::battle_ui::prepareNativeAd();
}

void askPromotion() {
  campaign::battle_ui::askPromotion();
}

void revealNativeAd() {
  campaign::battle_ui::revealNativeAd();
}

}  // namespace birdhunt::hunt_ui

// The hunt's calls into the shared UI controller and what stands behind it: the same doors
// the campaign battle uses.
#include "birdhunt/hunt_ui.h"

#include <memory>

#include "engine/log.h"
#include "game/ad_requests.h"
#include "game/sound.h"
#include "services/cross_promotion_controller_scene.h"
#include "ui/result_card.h"
#include "ui/ui_controller.h"

namespace birdhunt::hunt_ui {

namespace {

ui::UIController* controller() {
  return ui::UIController::instance;
}

Veldra::CrossPromotion::CrossPromotionControllerScene* promotion() {
  return Veldra::CrossPromotion::CrossPromotionControllerScene::instance;
}

}  // namespace

void playSound(int index) {
  if (ui::UIController* c = controller()) c->onMusic(index);
}

void backToMenu() {
  if (ui::UIController* c = controller()) {
    c->reset(0);
    return;
  }
  engine::logError("CAMPAIGN", "no UI controller on this screen to change screens with");
}

void enemyCoinEffect(int coin, engine::Vec2 at) {
  if (ui::UIController* c = controller()) c->enemyCoinEffect(coin, at);
}

bool cardCoins(engine::GameObject* panel, engine::GameObject* spot, int amount, float delay,
               bool fromZero) {
  return ui::cardCoins(panel, spot, amount, delay, fromZero);
}

void showRewardedVideo(std::function<void(bool rewarded)> done) {
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
  // Pressed for a video: say so when there is none, as the battle does.
  game::showRewarded([shared] { (*shared)(true); },
                     [shared] {
                       engine::logInfo("ADS", "no rewarded video available");
                       if (ui::UIController* c = controller())
                         c->setNoticationText("No video available", 2);
                       (*shared)(false);
                     });
}

void playHuntTrack() {
  game::stopTracks();
  if (ui::UIController* c = controller()) c->onSound(1);
}

void prepareNativeAd() {
  if (auto* promo = promotion()) promo->loadNative();
}

void askPromotion() {
  if (auto* promo = promotion()) promo->showVideoCrossPromotion(1);
}

void revealNativeAd() {
  if (auto* promo = promotion()) promo->showNative();
}

}  // namespace birdhunt::hunt_ui

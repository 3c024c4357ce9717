// The battle's calls into the shared UI controller and what stands behind it.
#include "campaign/battle_ui.h"

#include "campaign/star_fx_controller.h"
#include "core/prefaps_list.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "game/ad_requests.h"
#include "game/sound.h"
#include "game/tutorial_steps.h"
#include "services/cross_promotion_controller_scene.h"
#include "ui/result_card.h"
#include "ui/ui_controller.h"

namespace campaign::battle_ui {

namespace {

ui::UIController* controller() {
  return ui::UIController::instance;
}

engine::GameObject* uiObject(engine::ObjectHandle ui::UIController::*field) {
  ui::UIController* c = controller();
  return c ? c->world().get(c->*field) : nullptr;
}

}  // namespace

void showHealthFigure(engine::World& /*world*/, engine::Vec2 character, int amount) {
  if (ui::UIController* c = controller())
    c->showFigure(c->dameListText, character + engine::Vec2{0, 9.5f},
                  amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount));
}

bool showHeadShot(engine::World& /*world*/, engine::Vec2 at) {
  ui::UIController* c = controller();
  return c && c->showFigure(c->headShotListText, at, "HEADSHOT!");
}

void playSound(int index) {
  if (ui::UIController* c = controller()) c->onMusic(index);
}

void vibrate(int milliseconds) {
  if (ui::UIController* c = controller()) c->onVibrate(milliseconds);
}

void enemyCoinEffect(int coin, engine::Vec2 at) {
  if (ui::UIController* c = controller()) c->enemyCoinEffect(coin, at);
}

engine::GameObject* winPanel() {
  return uiObject(&ui::UIController::winPanel);
}

engine::GameObject* deadPanel() {
  return uiObject(&ui::UIController::deadPanel);
}

engine::GameObject* gemEarnNotice() {
  return uiObject(&ui::UIController::noticationGemEarn);
}

engine::GameObject* pauseButton() {
  return uiObject(&ui::UIController::pauseButton);
}

void revealStars(int stars) {
  engine::GameObject* panel = winPanel();
  if (auto* fx = panel ? panel->getComponentInChildren<StarFxController>() : nullptr)
    fx->ea = stars;
}

bool cardCoins(engine::GameObject* panel, engine::GameObject* spot, int amount, float delay,
               bool fromZero) {
  return ui::cardCoins(panel, spot, amount, delay, fromZero);
}

void reset(int screen) {
  if (ui::UIController* c = controller()) {
    c->reset(screen);
    return;
  }
  engine::logError("CAMPAIGN", "no UI controller on this screen to change screens with");
}

void setTutorial(int step) {
  game::setTutorial(step);
}

void startUpgradesTutorial(int step) {
  // Its overlays are the menu's; the battle marks where it stands, and the menu picks it up.
  if (game::currentTutorialStep(game::kUpgradesTutorial) != step) return;
  game::setUpgradesTutorial(step);
  engine::logInfo("TUTORIAL", "upgrades tutorial starts at step " + std::to_string(step));
}

void showRewardedVideo(std::function<void(bool rewarded)> done) {
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
  // The player pressed for a video: tell them when there is none, as the free-diamonds panel does.
  const auto noVideo = [shared] {
    engine::logInfo("ADS", "no rewarded video available");
    if (ui::UIController* c = controller()) c->setNoticationText("No video available", 2);
    (*shared)(false);
  };
  game::showRewarded([shared] { (*shared)(true); }, noVideo);
}

void prepareNativeAd() {
  if (auto* promo = Veldra::CrossPromotion::CrossPromotionControllerScene::instance)
    promo->loadNative();
}

void askPromotion() {
  if (auto* promo = Veldra::CrossPromotion::CrossPromotionControllerScene::instance)
    promo->showVideoCrossPromotion(1);
}

void revealNativeAd() {
  if (auto* promo = Veldra::CrossPromotion::CrossPromotionControllerScene::instance)
    promo->showNative();
}

void playBattleTrack() {
  game::stopTracks();
  if (ui::UIController* c = controller()) c->onSound(1);
}

}  // namespace campaign::battle_ui

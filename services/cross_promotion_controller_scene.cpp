// Where the promotion shows on a screen, and when.
#include "services/cross_promotion_controller_scene.h"

#include "core/dont_destroy_onload.h"
#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/object/wiring.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/image.h"
#include "services/bridge_controller.h"
#include "services/cross_promotion_controller.h"
#include "services/open_link.h"
#include "services/promo_video_player.h"

namespace Veldra::CrossPromotion {

namespace {

// Optional: without the promotion service (offline tests' screens) nothing is promoted.
CrossPromotionController* service() {
  return CrossPromotionController::instance;
}
bool promotionOn() {
  return service() && service()->EnableCrossPromotion;
}
void hide(engine::GameObject* o) {
  if (o) o->setActive(false);
}
// Puts a downloaded picture on the object's image; hidden while there is none yet.
void showPicture(engine::GameObject* o, const PromoImage& picture) {
  if (!o) return;
  engine::Image* image = o->getComponent<engine::Image>();
  // An object without an Image, or a picture still downloading, turns the object off, so no empty
  // frame shows. A download that finishes later does not turn it on by itself; the show method has
  // to be called again.
  if (!image || !picture.ready()) {
    o->setActive(false);
    return;
  }
  image->sprite = picture.name;
  o->setActive(true);
}
}  // namespace

void CrossPromotionControllerScene::awake() {
  claimInstance();
}

void CrossPromotionControllerScene::start() {
  invoke("init", kInitDelay, [this] { init(); });
}

void CrossPromotionControllerScene::init() {
  if (!promotionOn()) {
    hideBannerCrossPromotion();
    hideIconCrossPromotion();
    hideVideoCrossPromotion();
    return;
  }
  showIconCrossPromotion();
  const engine::SettingsStore* store = world().settings();
  core::DontDestroyOnload* launch =
      engine::required<core::DontDestroyOnload>("CrossPromotionControllerScene::init");
  // The start video plays once a run, and never during the first-play tutorial.
  if (store && store->has("TutorialFinish") && store->has("TutorialFinishEarn") && launch &&
      launch->startGame == 0 && world().screens().current() == "Menu") {
    showVideoCrossPromotion(0);
    launch->startGame = 1;
  }
}

void CrossPromotionControllerScene::showIconCrossPromotion() {
  if (promotionOn()) showPicture(icon, service()->appIcon);
}

void CrossPromotionControllerScene::showBannerCrossPromotion() {
  if (promotionOn()) showPicture(banner, service()->appBanner);
}

PromoVideoPlayer* CrossPromotionControllerScene::player() const {
  return video ? video->getComponent<PromoVideoPlayer>() : nullptr;
}

// Needs a non-null `video`; both callers test it first. The address is set before play() so that
// the player starts on the new clip and not on the previous one.
void CrossPromotionControllerScene::playVideo(const std::string& url) {
  video->setActive(true);
  if (PromoVideoPlayer* p = player()) {
    p->url = url;
    p->play();
  }
}

void CrossPromotionControllerScene::showVideoCrossPromotion(int i) {
  // The icon must be ready too, although the video does not use it; until then the call returns
  // and leaves the objects as they are.
  if (!promotionOn() || !video || !service()->appIcon.ready()) return;
  if (service()->GetVideoURL().empty()) {
    // The start address gates both videos.
    hide(video);
    return;
  }
  if (i != 0) {
    // The name is the key hideVideoCrossPromotion() cancels by. If the two strings differed, a
    // video hidden during the wait would still appear when the 2.5 seconds ran out.
    invoke("showVideoCrossPromotionDelay", kEndVideoDelay,
           [this] { showVideoCrossPromotionDelay(); });
    return;
  }
  if (videoBG) videoBG->setActive(true);
  playVideo(service()->GetVideoURL());
}

void CrossPromotionControllerScene::showVideoCrossPromotionDelay() {
  // Tested again because the service or the object may have gone during the delay.
  if (!service() || !video) return;
  playVideo(service()->GetVideoURLEndGame());
}

void CrossPromotionControllerScene::hideIconCrossPromotion() {
  hide(icon);
}
void CrossPromotionControllerScene::hideBannerCrossPromotion() {
  hide(banner);
}
void CrossPromotionControllerScene::hideVideoCrossPromotion() {
  cancelInvoke("showVideoCrossPromotionDelay");
  hide(video);
  hide(videoBG);
}

void CrossPromotionControllerScene::onclickCrossPromotion() {
  if (!service()) return;
  // A bare package id is no address; the store opens it as a market link.
  const std::string link = !service()->QuickLink.empty() ? service()->QuickLink
                           : service()->AndroidAppPackage.empty()
                               ? std::string()
                               : "market://details?id=" + service()->AndroidAppPackage;
  if (link.empty()) return;
  if (openLink)
    openLink(link);
  else
    Services::openLink(link);
}

// Optional: with no ads bridge there is no native ad to load, show or hide.
void CrossPromotionControllerScene::loadNative() {
  if (Bridge::BridgeController* b = Bridge::BridgeController::instance) b->LoadNative(0);
}
void CrossPromotionControllerScene::showNative() {
  if (Bridge::BridgeController* b = Bridge::BridgeController::instance) b->ShowNative();
}
void CrossPromotionControllerScene::hideNative() {
  if (Bridge::BridgeController* b = Bridge::BridgeController::instance) b->HideNative();
}

}  // namespace Veldra::CrossPromotion

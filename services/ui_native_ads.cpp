// Filling, sizing and showing one native-ad view.
#include "services/ui_native_ads.h"

#include "engine/log.h"
#include "engine/object/component_ref.h"
#include "engine/object/game_object.h"
#include "engine/render/image_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/ads_controller.h"
#include "services/bridge_controller.h"
#include "services/service_controller.h"

namespace Veldra::CrossPromotion {

namespace {
// Bridge broadcasts drive a view that keeps two separate flags: `success`, an ad has been filled
// in, and `showing`, the screen wants it visible. Loading goes through the ads facade and is
// answered by callbacks, while showing reveals the parts only once an ad is there, so the two
// requests may come in either order. A load for another slot hides the view and forgets its ad. A
// failed load turns off the view's own object and brings up the fallback, if one is set.
constexpr const char* kTag = "NATIVE";

engine::ObjectHandle handleOf(const engine::GameObject* o) {
  return o ? o->handle() : engine::ObjectHandle{};
}
void activate(engine::Component* c) {
  if (c) c->gameObject().setActive(true);
}
void activate(engine::GameObject* o) {
  if (o) o->setActive(true);
}
// An empty name leaves the picture the image already has.
void setPicture(engine::Image* image, const std::string& name) {
  if (image && !name.empty()) image->sprite = name;
}
}  // namespace

// In a 200x200 box, a 400x200 picture has aspect 2 and becomes 200x100; a 200x400 one has aspect
// 0.5 and becomes 100x200. Squares take the height branch. A zero or negative side gives the whole
// box, which also avoids dividing by zero.
engine::Vec2 fitNativeImage(engine::Vec2 picture, float maxWidth, float maxHeght) {
  if (picture.x <= 0 || picture.y <= 0) return {maxWidth, maxHeght};
  const float aspect = picture.x / picture.y;
  if (picture.x > picture.y) return {maxWidth, maxWidth / aspect};
  return {aspect * maxHeght, maxHeght};
}

void UINativeAds::awake() {
  // Optional: with no bridge the view waits for no native ad.
  Bridge::BridgeController* bridge = Bridge::BridgeController::instance;
  engine::logInfo(kTag, std::string("BridgeController   : ") + (bridge ? "present" : "none"));
  if (!bridge) return;
  // Owned by this view: a view gone with its screen drops out of the lists.
  bridge->ACTION_SHOW_NATIVE.add(*this, [this] { ShowNative(); });
  bridge->ACTION_HIDE_NATIVE.add(*this, [this] { Hide(); });
  // Only this broadcast carries a slot id, which LoadNative compares with the view's own; show and
  // hide act whatever the slot.
  bridge->ACTION_LOAD_NATIVE.add(*this, [this](int id) { LoadNative(id); });
}

void UINativeAds::start() {
  if (!showOnStart) return;
  LoadNative(idNative);
  ShowNative();
}

void UINativeAds::LoadNative(int id) {
  if (id != idNative) {
    // Hide() must run before `success` is cleared, because it turns the children off only while
    // `success` is set.
    Hide();
    success = false;
    return;
  }
  // A filled slot keeps its ad and makes no second request until a load for another id clears it.
  if (success) return;
  // Optional: without the services the native ad fails, as offline.
  Services::ServiceController* services = Services::ServiceController::instance;
  Services::AdsController* ads = services ? services->Advertisement() : nullptr;
  if (!ads) {
    OnNativeFail();
    return;
  }
  // The answer may come after the view is gone, so the callbacks test this reference instead of
  // capturing `this`.
  engine::ComponentRef<UINativeAds> self(*this);
  ads->ShowNative(
      handleOf(registerIconObject), handleOf(registerMainImgObject),
      handleOf(registerCallActionObject),
      [self](const Services::NativeAdsModel& m) {
        if (self) self->OnNativeDone(m);
      },
      [self] {
        if (self) self->OnNativeFail();
      });
  engine::logInfo(kTag, "NATIVE ----- load");
}

void UINativeAds::OnNativeDone(const Services::NativeAdsModel& model) {
  engine::logInfo(kTag, "NATIVE ----- load success");
  success = true;
  if (header && !model.title.empty()) header->text = model.title;
  if (body && !model.body.empty()) body->text = model.body;
  if (txtAction && !model.callToActionText.empty()) txtAction->text = model.callToActionText;
  if (mainImg && !model.mainImg.empty() && !isBannerShape) {
    mainImg->sprite = model.mainImg;
    // A picture of unknown size counts as 0x0, so fitNativeImage gives it the whole box.
    const auto px = engine::images().size(model.mainImg);
    if (auto* rt = mainImg->gameObject().getComponent<engine::RectTransform>())
      rt->sizeDelta = fitNativeImage(px.value_or(engine::Vec2{}), maxWidth, maxHeght);
  }
  setPicture(icon, model.iconAds);
  setPicture(adChoiceRawImg, model.adChoice);
  setPicture(actionImg, model.callToActionButton);
  // Completes a ShowNative() that came before the ad did and could only set `showing`.
  if (showing) ShowNative();
}

void UINativeAds::ShowNative() {
  engine::logInfo(
      kTag, "NATIVE ----- load " + std::to_string(idNative) + "-- " + (success ? "True" : "False"));
  showing = true;
  if (!success) return;
  activate(header);
  activate(body);
  if (!isBannerShape) activate(mainImg);
  activate(icon);
  activate(adChoiceRawImg);
  activate(actionImg);
  if (!gameObject().children().empty()) gameObject().children().front()->setActive(true);
  activate(adsChoice);
  activate(adsIcon);
  activate(bg);
}

void UINativeAds::Hide() {
  // With no ad filled in, the children stay as they are and only the wish to show is dropped.
  if (success) {
    for (engine::GameObject* child : gameObject().children()) child->setActive(false);
    engine::logInfo(kTag, "NATIVE ----- hide");
  }
  showing = false;
}

// Runs within LoadNative() itself when there is no ads facade, otherwise from the failure
// callback.
void UINativeAds::OnNativeFail() {
  if (objectShowWhenFail) objectShowWhenFail->setActive(true);
  gameObject().setActive(false);
}

}  // namespace Veldra::CrossPromotion

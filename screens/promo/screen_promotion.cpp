// Where the promotion sits on the menu and on the battle screens.
#include "engine/object/component.h"
#include "engine/object/component_ref.h"
#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "screens/promo/promo_views.h"
#include "services/cross_promotion_controller_scene.h"
#include "services/ui_native_ads.h"

namespace screens::promo {

using Veldra::CrossPromotion::CrossPromotionControllerScene;

namespace {
// The settings panel asks for the banner each time it opens: it may have arrived since.
class BannerOnOpen : public engine::Component {
 public:
  explicit BannerOnOpen(CrossPromotionControllerScene& scene) : scene_(scene) {}
  void onEnable() override {
    if (scene_) scene_->showBannerCrossPromotion();
  }

 private:
  engine::ComponentRef<CrossPromotionControllerScene> scene_;
};
}  // namespace

void buildMenuBarPromotion(engine::GameObject& root, engine::GameObject& canvas) {
  auto& scene = addPromotion(root);
  // Beside the settings button.
  buildPromoIcon(canvas, {0, 0}, {215, 88}, scene);
  // Under the coming-soon card, above the bottom bar.
  auto& native = buildNativeView(canvas, {700, 268}, 0, true);
  native.showOnStart = true;
}

void buildMenuOverlayPromotion(engine::GameObject& root, engine::GameObject& canvas,
                               engine::GameObject* settingPanel) {
  engine::GameObject* holder = root.find("CrossPromotion");
  auto* scene = holder ? holder->getComponent<CrossPromotionControllerScene>() : nullptr;
  if (!scene) return;
  // Beside the settings card, inside its dim layer: below it is the house banner's strip.
  if (settingPanel) {
    buildPromoBanner(*settingPanel, {680, 0}, {440, 110}, *scene);
    settingPanel->addComponent<BannerOnOpen>(*scene);
  }
  buildPromoVideo(canvas, *scene);
}

void buildBattlePromotion(engine::GameObject& root, engine::GameObject& panelCanvas) {
  auto& scene = addPromotion(root);
  // Either side of the result card (860 wide, centred), over the panels' dim layer: the
  // end video leaves the result and its buttons in sight.
  buildNativeView(panelCanvas, {700, 0}, 0, false);
  buildPromoVideo(panelCanvas, scene, {-700, 0}, 0.5f);
}

}  // namespace screens::promo

// The cross-promotion and native-ad pieces of the screens: the promoted game's icon and
// banner, its video panel, and native-ad views, with the per-screen promotion component.
#pragma once

#include "engine/math.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"

namespace Veldra::CrossPromotion {
class CrossPromotionControllerScene;
class UINativeAds;
}  // namespace Veldra::CrossPromotion

namespace screens::promo {

/// The promotion component of a screen, under `root`; its objects are set by the builders
/// below (each may be left out).
Veldra::CrossPromotion::CrossPromotionControllerScene& addPromotion(engine::GameObject& root);

/// The promoted game's icon, a button that opens its store link; hidden until shown.
engine::GameObject& buildPromoIcon(engine::GameObject& parent, engine::Vec2 anchor,
                                   engine::Vec2 offset,
                                   Veldra::CrossPromotion::CrossPromotionControllerScene& scene);
/// The promoted game's banner, a button too; hidden until shown.
engine::GameObject& buildPromoBanner(engine::GameObject& parent, engine::Vec2 pos,
                                     engine::Vec2 size,
                                     Veldra::CrossPromotion::CrossPromotionControllerScene& scene);
/// The video backdrop and panel, over everything built before; both hidden. The panel is
/// centred on `at` and `k` times its full size.
void buildPromoVideo(engine::GameObject& canvas,
                     Veldra::CrossPromotion::CrossPromotionControllerScene& scene,
                     engine::Vec2 at = {0, 20}, float k = 1);

/// A native-ad view for slot `id`: a full card with the main picture, or a banner-shaped strip
/// without it. Its content stays hidden until the bridge asks it to show.
Veldra::CrossPromotion::UINativeAds& buildNativeView(engine::GameObject& parent, engine::Vec2 pos,
                                                     int id, bool bannerShape);

}  // namespace screens::promo

namespace screens::promo {

/// The menu's promotion, in two steps so each piece sits at its depth: with the menu's own
/// widgets, the icon under the settings button and a banner-shaped native ad in the bottom
/// bar; with the overlays, the banner under the settings card and the video panel.
void buildMenuBarPromotion(engine::GameObject& root, engine::GameObject& canvas);
void buildMenuOverlayPromotion(engine::GameObject& root, engine::GameObject& canvas,
                               engine::GameObject* settingPanel);
/// A battle's promotion on its panel canvas: the result panels' native ad beside their card
/// and the end-of-battle video.
void buildBattlePromotion(engine::GameObject& root, engine::GameObject& panelCanvas);

}  // namespace screens::promo

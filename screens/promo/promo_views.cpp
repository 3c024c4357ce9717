// Promotion and native-ad trees, in the battle panels' look: cream and dark cards, gold
// frames, ribbons and chunky buttons, with an "AD" badge on everything that advertises.
#include "screens/promo/promo_views.h"

#include <string>

#include "engine/object/component_ref.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/campaign/hud_widgets.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "services/cross_promotion_controller_scene.h"
#include "services/promo_video_player.h"
#include "services/ui_native_ads.h"

namespace screens::promo {

namespace {
using Veldra::CrossPromotion::CrossPromotionControllerScene;
using Veldra::CrossPromotion::PromoVideoPlayer;
using Veldra::CrossPromotion::UINativeAds;

// Builds the object trees for promotions and native ads and hands their parts to the components
// that run them. The icon, banner and video builders fill fields of one
// CrossPromotionControllerScene, so addPromotion has to come first; a native view stands apart and
// carries its own UINativeAds. What advertises starts inactive, and clicks on the promoted game's
// pieces go back to the scene component. Coordinates are relative to the parent's middle unless an
// anchor is passed, with y growing downwards.
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kInk = engine::Color::rgb(0x5a3a1e);

// The small gold "AD" tag every advert carries.
engine::GameObject& adBadge(engine::GameObject& parent, engine::Vec2 pos, float size = 64) {
  // The badge is 1.3 times as wide as it is high, with lettering at 0.46 of the height: size 40
  // gives 52 by 40 and a font size of 18.4.
  engine::GameObject& b =
      uiImage(parent, "AdBadge", pos, {size * 1.3f, size}, kWhite, "Sprites\\UI\\Badge");
  battle::label(b, "Text", {0, -2}, {size * 1.3f, size}, "AD", size * 0.46f, palette::kCream, 3);
  return b;
}

// Returns the text component and not its object, because callers either keep its address in the
// view or set its text at once. The text starts empty.
engine::Text& leftText(engine::GameObject& parent, const char* name, engine::Vec2 pos,
                       engine::Vec2 size, float fontSize, engine::Color color) {
  engine::GameObject& o = uiText(parent, name, pos, size, "", fontSize, color);
  auto* t = o.getComponent<engine::Text>();
  t->alignment = engine::TextAlign::Left;
  return *t;
}
}  // namespace

// The object's name matters: buildMenuOverlayPromotion runs in a later build step and finds this
// component again by looking up "CrossPromotion" under the same root.
CrossPromotionControllerScene& addPromotion(engine::GameObject& root) {
  return root.world().create("CrossPromotion", &root).addComponent<CrossPromotionControllerScene>();
}

engine::GameObject& buildPromoIcon(engine::GameObject& parent, engine::Vec2 anchor,
                                   engine::Vec2 offset, CrossPromotionControllerScene& scene) {
  // The object shows the downloaded picture; its frame, tag and caption go with it.
  engine::GameObject& holder = battle::anchored(parent, "PromoIcon", anchor, offset, {108, 108});
  holder.addComponent<engine::Image>().preserveAspect = true;
  uiImage(holder, "Frame", {0, 0}, {132, 132}, kWhite, "Sprites\\UI\\FrameGold");
  adBadge(holder, {50, -50}, 40);
  battle::label(holder, "Caption", {0, 84}, {200, 36}, "NEW GAME", 26, palette::kGold, 3);
  auto& button = holder.addComponent<engine::Button>();
  button.pressedScale = 0.92f;
  // The click handler lives as long as the button, so it holds a checked reference to the
  // component; once that no longer resolves, a click does nothing.
  engine::ComponentRef<CrossPromotionControllerScene> s(scene);
  button.onClick = [s] {
    if (s) s->onclickCrossPromotion();
  };
  scene.icon = &holder;
  holder.setActive(false);
  return holder;
}

engine::GameObject& buildPromoBanner(engine::GameObject& parent, engine::Vec2 pos,
                                     engine::Vec2 size, CrossPromotionControllerScene& scene) {
  engine::GameObject& b = uiImage(parent, "PromoBanner", pos, size, kWhite);
  b.getComponent<engine::Image>()->preserveAspect = true;
  auto& button = b.addComponent<engine::Button>();
  button.pressedScale = 0.96f;
  engine::ComponentRef<CrossPromotionControllerScene> s(scene);
  button.onClick = [s] {
    if (s) s->onclickCrossPromotion();
  };
  // Keeps the badge in the top right corner at whatever size is asked for: a 440 by 110 banner
  // puts its centre at (180, -29).
  adBadge(b, {size.x / 2 - 40, -size.y / 2 + 26}, 40);
  scene.banner = &b;
  b.setActive(false);
  return b;
}

void buildPromoVideo(engine::GameObject& canvas, CrossPromotionControllerScene& scene,
                     engine::Vec2 at, float k) {
  // Created before the panel and as its sibling, so that it lies beneath the panel while dimming
  // what was built earlier.
  engine::GameObject& backdrop = uiStretch(canvas, "PromoVideoBG");
  auto& shade = backdrop.addComponent<engine::Image>();
  shade.color = {0.04f, 0.07f, 0.16f, 0.7f};
  // Takes the touches that miss the panel, so they do not reach the widgets underneath. It has no
  // action of its own.
  shade.raycastTarget = true;

  // Positions and sizes in the panel are multiplied by k, so a new piece needs the factor too. The
  // battle's 0.5 at x -700 gives a panel 470 wide, from -935 to -465, clear of the result card's
  // edge at -430.
  engine::GameObject& panel = uiImage(canvas, "PromoVideo", at, engine::Vec2{940, 700} * k, kWhite,
                                      "Sprites\\UI\\PanelDark");
  panel.getComponent<engine::Image>()->raycastTarget = true;
  engine::ComponentRef<CrossPromotionControllerScene> s(scene);
  auto open = [s] {
    if (s) s->onclickCrossPromotion();
  };
  // The clip's picture, 256 x 144 painted three times over.
  engine::GameObject& frame = uiImage(panel, "Frame", engine::Vec2{0, -20} * k,
                                      engine::Vec2{808, 466} * k, kWhite, "Sprites\\UI\\FrameGold");
  // Leaves 20 of the gold frame showing at the sides and 17 above and below, before scaling.
  engine::GameObject& screen = uiImage(frame, "Screen", {0, 0}, engine::Vec2{768, 432} * k, kWhite);
  screen.getComponent<engine::Image>()->preserveAspect = true;
  screen.addComponent<engine::Button>().onClick = open;
  // Screen and still fill the same rectangle. The still is the one active at first, and each has
  // its own button with the same handler, so a click works whichever is showing.
  screen.setActive(false);
  // What shows while the clip downloads, or when it cannot be played.
  engine::GameObject& still =
      uiImage(frame, "Still", {0, 0}, engine::Vec2{768, 432} * k, palette::kNightSky);
  engine::GameObject& picture =
      uiImage(still, "Picture", engine::Vec2{0, -40} * k, engine::Vec2{700, 260} * k, kWhite);
  picture.getComponent<engine::Image>()->preserveAspect = true;
  battle::label(still, "Caption", engine::Vec2{0, 160} * k, engine::Vec2{740, 60} * k,
                "Sky Archers - watch on the store", 40 * k, palette::kCream, 4);
  still.addComponent<engine::Button>().onClick = open;

  engine::GameObject& ribbon =
      uiImage(panel, "Ribbon", engine::Vec2{0, -330} * k, engine::Vec2{620, 136} * k, kWhite,
              "Sprites\\UI\\RibbonBlue");
  battle::label(ribbon, "Title", engine::Vec2{0, -12} * k, engine::Vec2{520, 90} * k, "SKY ARCHERS",
                56 * k, palette::kCream, 5);
  adBadge(panel, engine::Vec2{-400, -290} * k, 64 * k);
  battle::iconButton(panel, "Close", "Sprites\\UI\\ButtonClose", engine::Vec2{430, -310} * k,
                     engine::Vec2{110, 110} * k,
                     [s] {
                       if (s) s->hideVideoCrossPromotion();
                     })
      .getComponent<engine::Button>()
      ->backKey = true;
  battle::wideButton(panel, "Get", "Sprites\\UI\\ButtonGreen", engine::Vec2{0, 280} * k,
                     engine::Vec2{380, 100} * k, "GET IT", open);

  // The player sits on the panel itself and gets both surfaces, so it can swap the still for the
  // clip's picture.
  auto& player = panel.addComponent<PromoVideoPlayer>();
  player.screen = screen.getComponent<engine::Image>();
  player.still = &still;
  player.stillImage = picture.getComponent<engine::Image>();
  // The scene needs both objects, since neither is the other's parent and switching one leaves the
  // other as it was.
  scene.video = &panel;
  scene.videoBG = &backdrop;
  backdrop.setActive(false);
  panel.setActive(false);
}

// The root stays active and carries the component, while the visible parts hang under Content,
// which starts hidden. Hiding the ad therefore does not switch off the view that has to show it
// again.
UINativeAds& buildNativeView(engine::GameObject& parent, engine::Vec2 pos, int id,
                             bool bannerShape) {
  const engine::Vec2 size = bannerShape ? engine::Vec2{360, 150} : engine::Vec2{420, 600};
  engine::GameObject& root = uiNode(parent, "NativeAd" + std::to_string(id), pos, size);
  auto& view = root.addComponent<UINativeAds>();
  view.idNative = id;
  view.isBannerShape = bannerShape;
  // 0: everything the ad shows, hidden until it shows.
  engine::GameObject& content =
      uiImage(root, "Content", {0, 0}, size, kWhite, "Sprites\\UI\\PanelCream");
  content.getComponent<engine::Image>()->raycastTarget = true;
  // The card's rows are measured down from its top edge, -300 for a height of 600; the strip uses
  // this only for its badge.
  const float top = -size.y / 2;
  // The strip leaves mainImg, body, adChoiceRawImg and registerMainImgObject at their defaults, so
  // code that works on a view has to allow for those being unset.
  if (bannerShape) {
    engine::GameObject& icon = uiImage(content, "Icon", {-120, -6}, {96, 96}, kWhite);
    icon.getComponent<engine::Image>()->preserveAspect = true;
    view.icon = icon.getComponent<engine::Image>();
    view.header = &leftText(content, "Header", {50, -34}, {210, 44}, 32, kInk);
    // A strip this small has no room for the body; the sponsor line stands in for it.
    engine::Text& sponsored =
        leftText(content, "Sponsored", {50, 4}, {210, 30}, 22, engine::Color::rgb(0x8a6a4a));
    sponsored.text = "Sponsored";
    engine::GameObject& action =
        uiImage(content, "Action", {50, 48}, {180, 46}, kWhite, "Sprites\\UI\\ButtonGreen");
    view.actionImg = action.getComponent<engine::Image>();
    view.txtAction = battle::label(action, "Text", {0, -2}, {170, 40}, "", 24, palette::kCream, 2)
                         .getComponent<engine::Text>();
    view.registerIconObject = &icon;
    view.registerCallActionObject = &action;
  } else {
    engine::GameObject& icon = uiImage(content, "Icon", {-140, top + 80}, {96, 96}, kWhite);
    icon.getComponent<engine::Image>()->preserveAspect = true;
    view.icon = icon.getComponent<engine::Image>();
    view.header = &leftText(content, "Header", {50, top + 62}, {260, 46}, 34, kInk);
    engine::Text& sponsored = leftText(content, "Sponsored", {50, top + 102}, {260, 30}, 22,
                                       engine::Color::rgb(0x8a6a4a));
    sponsored.text = "Sponsored";
    engine::GameObject& main = uiImage(content, "Main", {0, top + 250}, {380, 200}, kWhite);
    view.mainImg = main.getComponent<engine::Image>();
    // These limits repeat the size of the Main image above; change them together.
    view.maxWidth = 380;
    view.maxHeght = 200;
    // Main ends at y 50, the body runs from 55 to 155 and the action button starts at 178, so a
    // taller body soon meets the button.
    view.body = &leftText(content, "Body", {0, top + 405}, {370, 100}, 24, kInk);
    view.body->wrap = true;
    engine::GameObject& action =
        uiImage(content, "Action", {0, top + 520}, {300, 84}, kWhite, "Sprites\\UI\\ButtonGreen");
    view.actionImg = action.getComponent<engine::Image>();
    view.txtAction = battle::label(action, "Text", {0, -4}, {280, 70}, "", 36, palette::kCream, 3)
                         .getComponent<engine::Text>();
    engine::GameObject& choice =
        uiImage(content, "AdChoices", {size.x / 2 - 30, top + 26}, {32, 32}, kWhite);
    view.adChoiceRawImg = choice.getComponent<engine::Image>();
    view.registerIconObject = &icon;
    view.registerMainImgObject = &main;
    view.registerCallActionObject = &action;
  }
  // Added last so that it lies over the icon, which it overlaps in the strip: the badge's centre
  // is (-144, -51) and the icon's top edge is at -54.
  engine::GameObject& badge = adBadge(content, {-size.x / 2 + 36, top + 24}, 40);
  view.adsIcon = &badge;
  view.bg = &content;
  content.setActive(false);
  return view;
}

}  // namespace screens::promo

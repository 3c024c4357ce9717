// Native-ad views: slots, sizing, showing before or after the ad arrives, and failures.
#include "services/ui_native_ads.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/services/services_fixture.h"

namespace servicestest {
namespace {

using Veldra::CrossPromotion::fitNativeImage;
using Veldra::CrossPromotion::UINativeAds;

// A wide picture takes the box's width and its height follows: 400x200 in 200x200 gives 200x100.
// The height may then pass the box, as 600x314 in 300x120 gives 300x157. A tall picture takes the
// height instead: 100x300 in 200x200 gives 200 high and 100 * 200 / 300 = 66.667 wide.
TEST(NativeImageFit, KeepsTheAspectInsideTheBox) {
  struct Case {
    engine::Vec2 picture, box, shown;
  };
  const Case cases[] = {
      {{400, 200}, {200, 200}, {200, 100}}, {{100, 300}, {200, 200}, {66.667f, 200}},
      {{300, 300}, {200, 200}, {200, 200}}, {{600, 314}, {300, 120}, {300, 157}},
      {{0, 0}, {200, 200}, {200, 200}},  // size unknown: the box
  };
  for (const Case& c : cases) {
    const engine::Vec2 got = fitNativeImage(c.picture, c.box.x, c.box.y);
    EXPECT_NEAR(got.x, c.shown.x, 0.01) << c.picture.x << "x" << c.picture.y;
    EXPECT_NEAR(got.y, c.shown.y, 0.01) << c.picture.x << "x" << c.picture.y;
  }
}

class NativeViews : public ServicesTest {
 protected:
  NativeViews() {
    admob().native.title = "Sky Archers";
    admob().native.body = "Shoot the birds out of an evening sky.";
    admob().native.callToActionText = "INSTALL";
    admob().native.mainImg = "Sprites\\House\\NativeMain";  // 600 x 314
    admob().native.iconAds = "Sprites\\House\\NativeIcon";
    admob().native.adChoice = "Sprites\\House\\AdChoices";
    // configure() runs the first frame if none has run, so the networks are started before the
    // lists arrive. The three lists are empty, but configWith() names ADMOB for native ads, which
    // is why the scripted AdMob ad above is the one served.
    configure(configWith("", "", ""));
    // Inactive from the start, so finding it active later can only mean that a view switched it
    // on.
    fallback = &world.create("Fallback");
    fallback->setActive(false);
  }

  // Builds a view with its widgets under one "Content" child. Set further fields on the result
  // before the next frame, because the view starts and subscribes during that frame.
  UINativeAds& view(int id, bool bannerShape = false) {
    engine::GameObject& root = world.create("Native" + std::to_string(id));
    engine::GameObject& content = world.create("Content", &root);
    auto& v = root.addComponent<UINativeAds>();
    v.idNative = id;
    v.isBannerShape = bannerShape;
    v.header = &world.create("Header", &content).addComponent<engine::Text>();
    v.body = &world.create("Body", &content).addComponent<engine::Text>();
    v.txtAction = &world.create("Action", &content).addComponent<engine::Text>();
    engine::GameObject& main = world.create("Main", &content);
    // The view writes the fitted picture size to this component, and the first test reads it back.
    main.addComponent<engine::RectTransform>();
    v.mainImg = &main.addComponent<engine::Image>();
    v.icon = &world.create("Icon", &content).addComponent<engine::Image>();
    v.registerIconObject = &v.icon->gameObject();
    v.registerMainImgObject = &main;
    v.registerCallActionObject = &v.txtAction->gameObject();
    v.objectShowWhenFail = fallback;
    // Only the content is off. The root stays active so that the view can start and hear the
    // bridge while nothing is visible.
    content.setActive(false);
    return v;
  }
  static bool contentShown(const UINativeAds& v) {
    // Relies on "Content" being the first child that view() gives the root.
    return v.gameObject().children().front()->activeSelf();
  }

  engine::GameObject* fallback = nullptr;
};

TEST_F(NativeViews, OnlyTheNamedSlotLoadsAndOthersHide) {
  UINativeAds& zero = view(0);
  UINativeAds& one = view(1);
  frame();  // both start and subscribe
  bridge().LoadNative(0);
  frame();
  EXPECT_TRUE(zero.success);
  EXPECT_FALSE(one.success);
  EXPECT_EQ(zero.header->text, "Sky Archers");
  EXPECT_EQ(zero.txtAction->text, "INSTALL");
  EXPECT_EQ(zero.icon->sprite, "Sprites\\House\\NativeIcon");
  const engine::Vec2 size =
      zero.mainImg->gameObject().getComponent<engine::RectTransform>()->sizeDelta;
  EXPECT_NEAR(size.x, 200, 0.01);
  // 600x314 fitted to a width of 200 gives a height of 200 * 314 / 600, about 104.67.
  EXPECT_NEAR(size.y, 200 * 314 / 600.f, 0.01);
  EXPECT_FALSE(contentShown(zero)) << "loaded is not shown";

  bridge().ShowNative();
  EXPECT_TRUE(contentShown(zero));
  EXPECT_TRUE(zero.mainImg->gameObject().activeSelf());
  EXPECT_FALSE(contentShown(one)) << "nothing to show";
  // The view remembers that it was asked to show although it holds no ad; that is what lets a late
  // ad appear by itself, as the next test checks.
  EXPECT_TRUE(one.showing);

  // Loading the slot again keeps the ad it holds.
  admob().native.title = "Another game";
  // Had the slot been fetched again, the header would now read "Another game".
  bridge().LoadNative(0);
  frame();
  EXPECT_EQ(zero.header->text, "Sky Archers");

  // Another slot: this view empties.
  bridge().LoadNative(2);
  // Neither view has slot 2. No frame is run before these checks, so the view must empty itself
  // within the LoadNative() call.
  EXPECT_FALSE(zero.success);
  EXPECT_FALSE(zero.showing);
  EXPECT_FALSE(contentShown(zero));

  bridge().HideNative();
  EXPECT_FALSE(one.showing);
}

TEST_F(NativeViews, AnAdArrivingAfterTheRevealShowsItself) {
  // In manual mode the load stays open until completeLoad(), which lets the reveal come first.
  admob().load[Script::index(AdFormat::Native)] = ScriptedAdSdk::Load::Manual;
  UINativeAds& v = view(0);
  frame();
  bridge().LoadNative(0);
  bridge().ShowNative();
  frame();
  EXPECT_FALSE(contentShown(v));
  admob().completeLoad(AdFormat::Native);
  frame();
  frame();
  EXPECT_TRUE(v.success);
  EXPECT_TRUE(contentShown(v));
}

TEST_F(NativeViews, ABannerShapedViewLeavesOutTheMainPicture) {
  UINativeAds& v = view(0, true);
  // Switched off as a banner layout would have it. Showing the content must not turn the picture
  // back on, and loading must leave its sprite empty.
  v.mainImg->gameObject().setActive(false);
  frame();
  bridge().LoadNative(0);
  frame();
  bridge().ShowNative();
  EXPECT_TRUE(contentShown(v));
  EXPECT_FALSE(v.mainImg->gameObject().activeSelf());
  EXPECT_TRUE(v.mainImg->sprite.empty());
}

TEST_F(NativeViews, AFailedLoadPutsTheFallbackInItsPlace) {
  admob().load[Script::index(AdFormat::Native)] = ScriptedAdSdk::Load::Fail;
  UINativeAds& v = view(0);
  frame();
  bridge().LoadNative(0);
  frame();
  frame();
  // A failure hides the whole view, not just its content, and the fallback takes its place without
  // ShowNative() being called.
  EXPECT_FALSE(v.gameObject().activeSelf());
  EXPECT_TRUE(fallback->activeSelf());
}

TEST_F(NativeViews, AMenuViewLoadsAndShowsItselfOnStart) {
  UINativeAds& menu = view(0, true);
  // Set before the first frame, since the view acts on it when it starts. Both views have slot 0,
  // yet `quiet` stays empty: the menu view's own load is not broadcast to the others.
  menu.showOnStart = true;
  UINativeAds& quiet = view(0);
  frame();
  frame();
  EXPECT_TRUE(menu.success);
  EXPECT_TRUE(contentShown(menu));
  EXPECT_FALSE(quiet.success) << "the others wait for the bridge";
}

TEST_F(NativeViews, AViewGoneWithItsScreenLeavesTheBroadcasts) {
  UINativeAds& v = view(0);
  frame();
  EXPECT_EQ(bridge().ACTION_SHOW_NATIVE.size(), 1u);
  // `v` is a reference to a component of this object, so it must not be used after the next frame.
  v.gameObject().destroy();
  frame();
  bridge().ShowNative();
  bridge().LoadNative(0);
  frame();
  // The counts are read after both broadcasts have run with the view gone: neither may call into
  // it, and its subscriptions must have been dropped by then.
  EXPECT_EQ(bridge().ACTION_SHOW_NATIVE.size(), 0u);
  EXPECT_EQ(bridge().ACTION_LOAD_NATIVE.size(), 0u);
}

}  // namespace
}  // namespace servicestest

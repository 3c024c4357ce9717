// The house panels as a player meets them: pressed through the engine's pointer input, timed
// in real time, covering every screen beneath them.
#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "services/house/house_ad_overlay.h"
#include "tests/services/house_fixture.h"

namespace housetest {
namespace {

using Veldra::AdsNetwork::ShowEnd;
using Veldra::House::HouseAdOverlay;

// Plays interstitials, rewarded videos and banners on the overlay of the test's own world and
// checks what the player sees and what is reported back. Each panel is shown with the callback
// from record(), so its endings gather in `ends`, where a test can check both the kind of ending
// and how many came. Time moves only by the frames a test steps, and presses go in through tap(),
// which needs its target active. Panels go one at a time, so a test closes one before it opens the
// next.
class HousePanelsTest : public HouseTest {
 protected:
  HousePanelsTest() : overlay(HouseAdOverlay::in(world)) {}

  HouseAdOverlay::Ended record() {
    return [this](ShowEnd e) { ends.push_back(e); };
  }
  // A handle that no longer resolves counts as not shown, and so does a button hidden by a parent.
  bool closeShown() {
    engine::GameObject* x = world.get(overlay.closeButton());
    return x && x->activeInHierarchy();
  }
  /// A screen beneath: a full-screen button that counts its presses.
  int* screenButton() {
    engine::GameObject& canvas = world.create("Screen");
    canvas.addComponent<engine::Canvas>().sortOrder = 3;
    engine::GameObject& b = world.create("Beneath", &canvas);
    // Stretched over the whole screen, so a press that the ad lets through is counted wherever it
    // lands.
    b.addComponent<engine::RectTransform>().setStretch();
    b.addComponent<engine::Image>().raycastTarget = true;
    b.addComponent<engine::Button>().onClick = [this] { ++pressedBeneath; };
    return &pressedBeneath;
  }

  HouseAdOverlay& overlay;
  std::vector<ShowEnd> ends;
  int pressedBeneath = 0;
};

TEST_F(HousePanelsTest, TheInterstitialClosesOnlyAfterItsCountdownAndEndsOnce) {
  ASSERT_TRUE(overlay.showInterstitial("Sprites\\House\\AdInterstitial", 5, "", record()));
  frame();
  EXPECT_EQ(overlay.panelLine(), "5");
  EXPECT_FALSE(closeShown());
  // With the first frame about 2.52 s have gone, so 2.48 s remain and the line rounds up to 3.
  seconds(2.5f);
  EXPECT_EQ(overlay.panelLine(), "3");
  // Brings the total to about 4.82 s of 5; the 0.3 s further down crosses the limit.
  seconds(2.3f);
  EXPECT_FALSE(closeShown()) << "no way out before closeAfter";
  EXPECT_TRUE(ends.empty());
  seconds(0.3f);
  ASSERT_TRUE(closeShown());
  EXPECT_EQ(overlay.panelLine(), "") << "the countdown gives way to the button";
  tap(overlay.closeButton());
  EXPECT_EQ(ends, std::vector<ShowEnd>{ShowEnd::Completed});
  EXPECT_FALSE(overlay.busy());
  // A second ending delivered late would turn up in these extra frames.
  seconds(1);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(HousePanelsTest, APausedGameStillCountsDown) {
  // Scaled game time now stands still, so the countdown has to run on the unscaled frame time.
  world.clock().setTimeScale(0);
  ASSERT_TRUE(overlay.showInterstitial("Sprites\\House\\AdInterstitial", 2, "", record()));
  seconds(2.1f);
  EXPECT_TRUE(closeShown());
  ASSERT_TRUE(overlay.showRewarded("x", 1, "", record()) == false) << "one panel at a time";
  tap(overlay.closeButton());
  EXPECT_EQ(ends, std::vector<ShowEnd>{ShowEnd::Completed});
}

TEST_F(HousePanelsTest, APanelTakesThePressesMeantForTheScreenBeneath) {
  int* beneath = screenButton();
  std::vector<std::string> opened;
  Veldra::House::setHouseLinkOpener([&](const std::string& url) { opened.push_back(url); });
  // A countdown of 0 lets the close button be pressed later in the test without waiting.
  ASSERT_TRUE(
      overlay.showInterstitial("Sprites\\House\\AdInterstitial", 0, "http://h/page", record()));
  frame();
  engine::GameObject* panel = world.get(overlay.panel());
  ASSERT_NE(panel, nullptr);
  // The dim corner and the creative both belong to the ad.
  const engine::Vec2 corner =
      engine::CanvasScale::fit(world.input().screenSize()).toPixels({20, 20});
  frame([corner](engine::Input& in) { in.mouseDown(corner); });
  frame([corner](engine::Input& in) { in.mouseUp(corner); });
  // Two presses have now landed on the panel but one address is expected: the corner swallows its
  // press, the creative opens the link.
  tap(panel->findDeep("Creative")->handle());
  EXPECT_EQ(*beneath, 0);
  EXPECT_EQ(opened, std::vector<std::string>{"http://h/page"});
  tap(overlay.closeButton());
  tap(world.find("Beneath")->handle());
  EXPECT_EQ(*beneath, 1) << "the screen takes presses again once the ad is gone";
}

TEST_F(HousePanelsTest, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
  struct Case {
    float watch;
    const char* line;
    const char* caption;
    ShowEnd end;
  };
  // One frame runs before `watch`, so 3 s leaves about 6.98 s, shown as 7, and 9.9 s leaves about
  // 0.08 s, shown as 1. Only the third case passes the full 10 s.
  for (const Case& c : {Case{3, "Reward in 7 s", "CLOSE", ShowEnd::Skipped},
                        Case{9.9f, "Reward in 1 s", "CLOSE", ShowEnd::Skipped},
                        Case{10.1f, "Reward earned!", "Collect", ShowEnd::Completed}}) {
    SCOPED_TRACE(c.watch);
    ends.clear();
    ASSERT_TRUE(overlay.showRewarded("Sprites\\House\\AdRewarded", 10, "", record()));
    frame();
    EXPECT_TRUE(closeShown()) << "a video can be left at once";
    seconds(c.watch);
    EXPECT_EQ(overlay.panelLine(), c.line);
    EXPECT_EQ(overlay.closeCaption(), c.caption);
    tap(overlay.closeButton());
    EXPECT_EQ(ends, std::vector<ShowEnd>{c.end});
  }
}

TEST_F(HousePanelsTest, TheBannerStaysUntilItsOwnNetworkHidesIt) {
  // The numbers inside do not matter: a banner's owner is told apart by its address, and its
  // lifetime is what the end of the test relies on.
  auto first = std::make_shared<int>(0);
  auto second = std::make_shared<int>(0);
  overlay.showBanner(first, "Sprites\\House\\AdBanner", "");
  frame();
  ASSERT_TRUE(overlay.bannerShown());
  overlay.hideBanner(second.get());
  EXPECT_TRUE(overlay.bannerShown()) << "another network's hide leaves it";
  // A banner takes presses only on itself: the screen's middle is still the screen's.
  int* beneath = screenButton();
  tap(world.find("Beneath")->handle());
  EXPECT_EQ(*beneath, 1);
  overlay.hideBanner(first.get());
  frame();
  EXPECT_FALSE(overlay.bannerShown());
  EXPECT_EQ(world.find("HouseBanner"), nullptr);
  // A network that goes away takes its banner with it.
  overlay.showBanner(second, "Sprites\\House\\AdBanner", "");
  frame();
  // Drops the test's last reference to the owner. The banner can go only if the overlay does not
  // keep the owner alive itself.
  second.reset();
  frame();
  EXPECT_FALSE(overlay.bannerShown());
}

}  // namespace
}  // namespace housetest

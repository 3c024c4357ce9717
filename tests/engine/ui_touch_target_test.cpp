// Tests of buttons' touch targets: small buttons take presses over a fingertip-sized square,
// their own area still wins, and nothing under a covering panel is reached through it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_input.h"
#include "tests/engine/ui_fixture.h"

namespace {

using engine::Vec2;

class TouchTargetTest : public enginetest::UiFixture, public ::testing::Test {
 protected:
  engine::Button& button(const std::string& name, engine::Rect r, int& clicks,
                         engine::GameObject* parent = nullptr) {
    engine::GameObject& o = node(name, r, parent);
    o.addComponent<engine::Image>();
    auto& b = o.addComponent<engine::Button>();
    b.onClick = [&clicks] { ++clicks; };
    return b;
  }
  std::string hitAt(Vec2 p) {
    engine::UiHit hit = engine::raycastUi(world, {1920, 1080}, p);
    return hit.object ? hit.object->name() : "";
  }
  void tap(Vec2 p) {
    down(p);
    up(p);
  }
};

TEST(TouchTarget, FortyEightDpAtTheSmallestWindow) {
  // 48 window points at 640 wide, on a 1920-wide canvas.
  EXPECT_FLOAT_EQ(engine::kMinTouchTarget * engine::kSmallestWindow.x / 1920.f, 48);
  const engine::Rect grown = engine::touchRect({100, 100, 40, 200});
  EXPECT_FLOAT_EQ(grown.w, engine::kMinTouchTarget);
  EXPECT_FLOAT_EQ(grown.h, 200);
  EXPECT_FLOAT_EQ(grown.x + grown.w / 2, 120);
}

TEST_F(TouchTargetTest, ASmallButtonTakesAPressBesideItsPicture) {
  int clicks = 0;
  button("Small", {500, 500, 60, 60}, clicks);
  // 60 units left of its centre: outside the picture, inside the 144 square.
  tap({470, 530});
  EXPECT_EQ(clicks, 1);
  tap({400, 530});
  EXPECT_EQ(clicks, 1) << "beyond the square nothing is hit";
  // Pressed beside it and released far off: no click, as for any button.
  down({470, 530});
  up({900, 900});
  EXPECT_EQ(clicks, 1);
}

TEST_F(TouchTargetTest, OwnAreasWinAndTheNearestGrownOneTakesTheGap) {
  int left = 0, right = 0, wide = 0;
  button("Left", {500, 500, 60, 60}, left);
  button("Right", {600, 500, 60, 60}, right);
  button("Wide", {300, 600, 400, 100}, wide);
  EXPECT_EQ(hitAt({575, 530}), "Left");   // 45 from Left's centre, 55 from Right's
  EXPECT_EQ(hitAt({585, 530}), "Right");  // 55 and 45
  // Inside Wide's own area, though Left's grown square reaches there.
  EXPECT_EQ(hitAt({530, 610}), "Wide");
}

TEST_F(TouchTargetTest, ACoveringPanelKeepsTheButtonsUnderIt) {
  int under = 0, onPanel = 0;
  button("Under", {500, 500, 60, 60}, under);
  engine::GameObject& panel = node("Panel", {0, 0, 1920, 1080});
  panel.addComponent<engine::Image>().raycastTarget = true;
  button("OnPanel", {900, 500, 60, 60}, onPanel, &panel);
  EXPECT_EQ(hitAt({470, 530}), "Panel");
  EXPECT_EQ(hitAt({870, 530}), "OnPanel");
}

}  // namespace

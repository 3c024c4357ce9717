// Tests of TweenRectPositionToNoneReset: where the object starts, the exact end after an
// overshooting curve, no way back, and a fresh run on every enabling.
#include "components/tween_rect_position_to_none_reset.h"

#include <gtest/gtest.h>

#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "tests/components/tween_fixture.h"

namespace {

using components::TweenRectPositionToNoneReset;
using componenttest::TweenFixture;
using engine::Vec3;

// Runs a slide from valueFrom to valueTo and checks where the object stands at chosen frames. The
// fixture prepares a hidden panel with a 0.25 s wait and a 0.5 s tween and binds both events to
// the recorder; a test then shows the panel and steps the world. The start value is applied on
// showing, before any frame, while movement begins after the wait. The last test uses no rect and
// moves a plain transform.
class SlideTest : public TweenFixture {
 protected:
  SlideTest() : panel(hidden("Panel")) {
    rect = &panel.addComponent<engine::RectTransform>();
    // Neither this position nor the one in the transform is an end of the slide, so the tests can
    // tell that showing the panel replaces both.
    rect->anchoredPosition = {40, 50};
    panel.transform().localPosition = {7, 8, 9};
    slide = &panel.addComponent<TweenRectPositionToNoneReset>();
    slide->valueFrom = {0, -300, 0};
    slide->valueTo = {0, 0, 0};
    slide->tweenTime = 0.5f;
    slide->waitTime = 0.25f;
    slide->easeType = engine::easeByName("easeOutBack");
    record(*slide);
  }
  engine::GameObject& panel;
  engine::RectTransform* rect;
  TweenRectPositionToNoneReset* slide;
};

TEST_F(SlideTest, APanelSlidesInPastItsPlaceAndSettlesExactlyOnIt) {
  panel.setActive(true);
  EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{0, -300}));
  EXPECT_EQ(panel.transform().localPosition.z, 0) << "depth goes with the position";
  run(0.25);
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"started"});
  float highest = -300;
  // 32 frames are the 0.5 s of the tween. The peak is taken over each frame, because a curve that
  // passes its end and returns leaves no trace in the final value.
  for (int i = 0; i < 32; ++i) {
    frames(1);
    highest = std::max(highest, rect->anchoredPosition.y);
  }
  EXPECT_GT(highest, 0) << "the curve overshoots";
  EXPECT_EQ(slide->localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"started", "completed"}));
  run(1);
  EXPECT_EQ(slide->localPosition(), (Vec3{0, 0, 0})) << "not moved back";
}

TEST_F(SlideTest, EveryEnablingStartsAgainFromValueFrom) {
  panel.setActive(true);
  run(1);
  panel.setActive(false);
  panel.setActive(true);
  EXPECT_EQ(rect->anchoredPosition, (engine::Vec2{0, -300}));
  // 0.5 s is the wait plus half of the tween, so the panel must be on its way; the next 0.25 s
  // finishes it.
  run(0.5);
  EXPECT_GT(rect->anchoredPosition.y, -300);
  run(0.25);
  EXPECT_EQ(slide->localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(recorder->count("completed"), 2);
}

TEST_F(TweenFixture, AWorldObjectMovesItsTransformInAllThreeAxes) {
  engine::GameObject& rock = hidden("Rock");
  auto& slide = rock.addComponent<TweenRectPositionToNoneReset>();
  slide.waitTime = 0;
  slide.tweenTime = 0.5f;
  slide.valueFrom = {2, 4, 1};
  slide.valueTo = {6, -4, 3};
  rock.setActive(true);
  run(0.25);
  // Halfway in time is halfway in value on each axis: (2 + 6) / 2 = 4, (4 - 4) / 2 = 0 and (1 + 3)
  // / 2 = 2.
  EXPECT_EQ(rock.transform().localPosition, (Vec3{4, 0, 2}));
  run(0.25);
  EXPECT_EQ(rock.transform().localPosition, (Vec3{6, -4, 3}));
}

}  // namespace

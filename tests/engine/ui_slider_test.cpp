// Tests of sliders and scroll bars: dragging sets the value, and the parts follow it.
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/scroll_bar.h"
#include "engine/ui/ui_layout.h"
#include "tests/engine/ui_fixture.h"

namespace {

using engine::Rect;
using engine::Slider;
using engine::UiDirection;
using engine::Vec2;

/// A 400x40 slider at (100, 500) with a fill and a 20-wide handle as children.
class UiSlider : public enginetest::UiFixture, public ::testing::Test {
 protected:
  // Both parts stretch over the slider's height through anchorMax.y = 1, and the handle's x pivot
  // of 0.5 puts its middle, not its left edge, on the value point.
  UiSlider() : object(node("Volume", {100, 500, 400, 40})) {
    slider = &object.addComponent<Slider>();
    slider->onValueChanged = [this](float v) { changes.push_back(v); };
    fill = &node("Fill", {0, 0, 0, 0}, &object);
    fill->getComponent<engine::RectTransform>()->anchorMax.y = 1;
    handle = &node("Handle", {0, 0, 20, 0}, &object);
    auto* h = handle->getComponent<engine::RectTransform>();
    h->anchorMax.y = 1;
    h->pivot = {0.5f, 0};
    slider->fill = fill->handle();
    slider->handle = handle->handle();
  }
  Rect rectOf(engine::GameObject& o) { return *engine::uiRect(o, {1920, 1080}); }

  engine::GameObject& object;
  Slider* slider;
  engine::GameObject* fill;
  engine::GameObject* handle;
  std::vector<float> changes;
};

struct DragCase {
  const char* name;
  float press;
  std::vector<Vec2> moves;
  // Values expected from onValueChanged, in order; a move that leaves the value as it was adds no
  // entry.
  std::vector<float> changes;
};

class UiSliderDrag : public UiSlider, public ::testing::WithParamInterface<DragCase> {};

TEST_P(UiSliderDrag, ValueFollowsThePointer) {
  down({GetParam().press, 520});
  for (Vec2 m : GetParam().moves) move(m);
  // Releases where the pointer last was, so the release itself cannot bring in a new value.
  up(GetParam().moves.empty() ? Vec2{GetParam().press, 520} : GetParam().moves.back());
  EXPECT_EQ(changes, GetParam().changes);
  ASSERT_FALSE(changes.empty());
  EXPECT_FLOAT_EQ(slider->value(), changes.back());
}

// The value is (x - 100) / 400, clamped to 0..1: x 200 gives 0.25 and 400 gives 0.75, while 900
// would give 2 and becomes 1. The last case moves only in y, so nothing more is reported.
INSTANTIATE_TEST_SUITE_P(
    UiSliderDrags, UiSliderDrag,
    ::testing::Values(DragCase{"pressSetsIt", 300, {}, {0.5f}},
                      DragCase{"dragFollows", 200, {{400, 520}}, {0.25f, 0.75f}},
                      DragCase{"clampedPastTheEnds", 300, {{900, 520}, {0, 900}}, {0.5f, 1, 0}},
                      DragCase{"offTheTrackSideways", 300, {{300, 900}}, {0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiSlider, FillAndHandleFollowTheValue) {
  slider->setValue(0.75f);
  EXPECT_EQ(rectOf(*fill), (Rect{100, 500, 300, 40}));
  Rect h = rectOf(*handle);
  EXPECT_FLOAT_EQ(h.x + h.w / 2, 400);
  EXPECT_FLOAT_EQ(h.w, 20);
}

TEST_F(UiSlider, PartsAreLaidOutWhenItStarts) {
  slider->setValueWithoutNotify(0.5f);
  fill->getComponent<engine::RectTransform>()->anchorMax.x = 1;  // as a builder might leave it
  // Starting the slider has to lay the fill out again: 0.5 of 400 is 200, where the stretched
  // anchor would leave it 400 wide.
  world.step(1.f / 60);
  EXPECT_EQ(rectOf(*fill).w, 200);
}

TEST_F(UiSlider, SetValueClampsAndNotifiesOnlyChanges) {
  // 2 is clamped to 1 and reported; the second call changes nothing and NaN is ignored, so one
  // entry is left.
  slider->setValue(2);
  slider->setValue(1);
  slider->setValue(std::nanf(""));
  slider->setValueWithoutNotify(0.25f);
  EXPECT_EQ(changes, std::vector<float>{1});
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_EQ(rectOf(*fill).w, 100) << "the quiet change still moves the parts";
}

TEST_F(UiSlider, LockedSliderKeepsItsValue) {
  slider->interactable = false;
  down({300, 520});
  move({400, 520});
  up({400, 520});
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(world.input().pointer().up) << "the press still belonged to the UI";
}

// The area spans x 120 to 480, so 120 is value 0 and 300 is 180 / 360 = 0.5. Measured on the
// slider's own rectangle, the press at 120 would give 0.05.
TEST_F(UiSlider, HandleParentIsTheSlideArea) {
  engine::GameObject& area = node("Area", {20, 0, 360, 40}, &object);
  handle->setParent(&area);
  down({120, 520});
  EXPECT_FLOAT_EQ(slider->value(), 0);
  move({300, 520});
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

// Y grows downwards, so the value counts up from the bottom edge: (900 - 800) / 400 = 0.25, and
// the fill takes the lowest 100 px.
TEST_F(UiSlider, BottomToTop) {
  auto* rt = object.getComponent<engine::RectTransform>();
  rt->sizeDelta = {40, 400};  // now (100, 500) to (140, 900)
  slider->direction = UiDirection::BottomToTop;
  fill->getComponent<engine::RectTransform>()->anchorMax = {1, 0};
  fill->getComponent<engine::RectTransform>()->sizeDelta = {0, 0};
  down({120, 800});
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_EQ(rectOf(*fill), (Rect{100, 800, 40, 100}));
}

/// A 400x40 horizontal track at (100, 500) whose handle covers a quarter of it.
class UiScrollBar : public enginetest::UiFixture, public ::testing::Test {
 protected:
  UiScrollBar() : track(node("Track", {100, 500, 400, 40})) {
    bar = &track.addComponent<engine::ScrollBar>();
    handle = &node("Handle", {0, 0, 0, 0}, &track);
    handle->getComponent<engine::RectTransform>()->anchorMax.y = 1;
    bar->handle = handle->handle();
    // A quarter of 400 makes the handle 100 px wide and leaves 300 px of travel for the values 0
    // to 1.
    bar->setSize(0.25f);
  }
  Rect handleRect() { return *engine::uiRect(*handle, {1920, 1080}); }

  engine::GameObject& track;
  engine::ScrollBar* bar;
  engine::GameObject* handle;
};

// The press is 50 px into the handle and that offset is kept, so moving to 250 shifts the handle
// by 100 of its 300 px of travel, a value of 1/3.
TEST_F(UiScrollBar, HandleIsDraggedWhereItWasGrabbed) {
  EXPECT_EQ(handleRect(), (Rect{100, 500, 100, 40}));
  down({150, 520});
  EXPECT_FLOAT_EQ(bar->value(), 0) << "grabbing the handle must not move it";
  move({250, 520});
  EXPECT_NEAR(bar->value(), 1.f / 3, 1e-5);
  EXPECT_EQ(handleRect(), (Rect{200, 500, 100, 40}));
  move({900, 520});
  EXPECT_FLOAT_EQ(bar->value(), 1);
  EXPECT_EQ(handleRect(), (Rect{400, 500, 100, 40}));
}

// 300 lies outside the handle (100 to 200), so its left edge goes to 300 - 50 = 250, which is 150
// of the 300 px of travel.
TEST_F(UiScrollBar, PressOnTheTrackCentresTheHandle) {
  down({300, 520});
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  Rect h = handleRect();
  EXPECT_FLOAT_EQ(h.x + h.w / 2, 300);
}

// At size 1 the travel is 400 - 400 = 0, so there is no distance to turn into a value and it stays
// 0.
TEST_F(UiScrollBar, FullSizeHandleCannotMove) {
  bar->setSize(1);
  down({300, 520});
  move({450, 520});
  EXPECT_FLOAT_EQ(bar->value(), 0);
  EXPECT_EQ(handleRect(), (Rect{100, 500, 400, 40}));
}

TEST_F(UiScrollBar, TopToBottom) {
  track.getComponent<engine::RectTransform>()->sizeDelta = {40, 400};
  bar->direction = UiDirection::TopToBottom;
  auto* rt = handle->getComponent<engine::RectTransform>();
  // The handle now stretches across the track's width, and value 1 puts its top at 500 + 300 =
  // 800.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  bar->setValue(1);
  EXPECT_EQ(handleRect(), (Rect{100, 800, 40, 100}));
}

}  // namespace

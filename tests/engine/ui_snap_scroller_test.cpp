// Tests of the snapping scroller through real pointer events: drag, glide, snap, hand-off,
// arrows, scaling and clipping.
#include "engine/ui/snap_scroller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_draw.h"
#include "tests/engine/recording_renderer.h"
#include "tests/engine/ui_fixture.h"

namespace {

using engine::Button;
using engine::ScrollAxis;
using engine::SnapScroller;
using engine::Vec2;

constexpr float kDt = 1.f / 60.f;
constexpr int kCards = 7;
constexpr float kSpacing = 300;

/// A 1000x400 viewport centred on the canvas at x 960; seven 200x300 card buttons 300 apart in
/// its panel, card 0 on the centre mark. Card i is centred when the panel sits at -300 i.
class SnapScrollerTest : public enginetest::UiFixture, public ::testing::Test {
 protected:
  // On the canvas the panel starts at x 460, so card i spans x 860 + 300 i to 1060 + 300 i and y
  // 390 to 690, and the mark's centre is at x 960. A press at (1110, 380), which many tests use,
  // falls in the gap right of the centred card and above the cards' top edge, so it lands on the
  // viewport and not on a button.
  SnapScrollerTest()
      : viewport(node("Viewport", {460, 340, 1000, 400})),
        panel(node("Panel", {0, 0, 1000, 400}, &viewport)),
        mark(node("Center", {400, 0, 200, 400}, &viewport)) {
    for (int i = 0; i < kCards; ++i) {
      engine::GameObject& card =
          node("Card_" + std::to_string(i), {400 + kSpacing * i, 50, 200, 300}, &panel);
      card.addComponent<engine::Image>().sprite = "Sprites/Card";
      auto& b = card.addComponent<Button>();
      b.onClick = [this, i] { clicked.push_back(i); };
      cards.push_back(&card);
    }
  }

  void make(float coefficient = 0, float minCoefficient = 0, int start = 0,
            ScrollAxis axis = ScrollAxis::Horizontal) {
    // On a second call the new scroller is built before the assignment destroys the old one, so
    // the old destructor runs after the new constructor and must not undo what that set up.
    scroller = std::make_unique<SnapScroller>(axis, *panel.getComponent<engine::RectTransform>(),
                                              cards, *mark.getComponent<engine::RectTransform>(),
                                              coefficient, minCoefficient, start);
    // Hooked up before start() so that the starting card is recorded too: the first test expects
    // {0, 1} although the card changes once.
    scroller->onCurrentChanged = [this](int i) { changes.push_back(i); };
    scroller->start();
  }

  // One frame as the game runs it: input, the world, then the owner updates the scroller.
  void tick(const std::function<void(engine::Input&)>& feed = {}) {
    frame(feed);
    // The last test drops the scroller in the middle of a press and goes on sending events, so
    // there may be none to update.
    if (scroller) scroller->update(kDt);
  }
  void press(Vec2 p) {
    tick([&](engine::Input& in) { in.mouseDown(p); });
  }
  void drag(Vec2 p) {
    tick([&](engine::Input& in) { in.mouseMove(p); });
  }
  void release(Vec2 p) {
    tick([&](engine::Input& in) { in.mouseUp(p); });
  }
  // Runs whole frames with no new input until the time is reached, so a press that is down stays
  // held where it is.
  void wait(float seconds) {
    for (float t = 0; t < seconds; t += kDt) tick();
  }
  float position() const { return panel.getComponent<engine::RectTransform>()->anchoredPosition.x; }
  float scaleOf(int i) const { return cards[static_cast<size_t>(i)]->transform().localScale.x; }

  engine::GameObject& viewport;
  engine::GameObject& panel;
  engine::GameObject& mark;
  std::vector<engine::GameObject*> cards;
  std::unique_ptr<SnapScroller> scroller;
  std::vector<int> clicked;
  std::vector<int> changes;
};

TEST_F(SnapScrollerTest, DragFollowsTheFingerThenSnapsToTheNearest) {
  make();
  // Between two cards, on the viewport itself.
  const Vec2 from{1110, 380};
  press(from);
  drag({1010, 380});
  EXPECT_FLOAT_EQ(position(), -100);
  drag({850, 380});
  EXPECT_FLOAT_EQ(position(), -260);
  // Card 1 is now 40 px from the mark and card 0 is 260 px away, so the current card changes
  // during the drag, before the release.
  EXPECT_EQ(scroller->current(), 1);
  EXPECT_FALSE(scroller->settled());
  wait(0.3f);  // held still: no speed left on release
  EXPECT_FLOAT_EQ(position(), -260);
  release({850, 380});
  tick();
  // One frame after the release frame, the 40 px snap is still under way.
  float early = position();
  EXPECT_LT(early, -260) << "snap should ease, not jump";
  EXPECT_GT(early, -300);
  wait(0.4f);
  EXPECT_FLOAT_EQ(position(), -300);
  EXPECT_TRUE(scroller->settled());
  EXPECT_EQ(scroller->current(), 1);
  // Card 1 was reported during the drag; settling on it does not report it again.
  EXPECT_EQ(changes, (std::vector<int>{0, 1}));
}

struct GestureCase {
  const char* name;
  float perFrame;  // finger travel per frame, reference px (negative: to the left)
  int frames;
  bool holdBeforeRelease;
  int start;
  int landsOn;
};

class SnapGesture : public SnapScrollerTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(SnapGesture, LandsOnTheExpectedCard) {
  const GestureCase& c = GetParam();
  make(0, 0, c.start);
  Vec2 at{1110, 380};
  press(at);
  for (int i = 0; i < c.frames; ++i) {
    at.x += c.perFrame;
    drag(at);
  }
  if (c.holdBeforeRelease) wait(0.3f);
  release(at);
  // Long enough for the longest glide in the table and the snap that follows it.
  wait(3);
  EXPECT_TRUE(scroller->settled());
  EXPECT_EQ(scroller->current(), c.landsOn);
  EXPECT_FLOAT_EQ(position(), -kSpacing * c.landsOn);
  EXPECT_TRUE(clicked.empty());
}

// The panel starts at -300 x start. Ten frames of -13 drag 130 px, short of the 150 px half way,
// while -17 drags 170 px and reaches card 1. The flicks drag 45 px, still nearest to card 2, so it
// is their speed that turns the card: 15 px a frame does, 10 does not. The -40 fling leaves the
// finger at -240, nearest to card 1, yet lands on card 2. The -120 fling is held at card 6, the
// last one.
INSTANTIATE_TEST_SUITE_P(
    SnapGestures, SnapGesture,
    ::testing::Values(
        // Slow drags land on whatever is nearest.
        GestureCase{"slowLessThanHalf", -13, 10, true, 0, 0},
        GestureCase{"slowPastHalf", -17, 10, true, 0, 1},
        GestureCase{"slowBackPastHalf", 17, 10, true, 3, 2},
        // A short quick flick still turns one card, either way.
        GestureCase{"flickLeft", -15, 3, false, 2, 3},
        GestureCase{"flickRight", 15, 3, false, 2, 1},
        GestureCase{"slowNudgeStays", -10, 3, false, 2, 2},
        // A hard fling glides on beyond the finger (240 px dragged), and stops at the ends.
        GestureCase{"flingGlidesPastTheDrag", -40, 6, false, 0, 2},
        GestureCase{"flingStopsAtTheEnd", -120, 8, false, 2, 6},
        GestureCase{"flingPastTheStart", 120, 8, false, 2, 0},
        GestureCase{"flickAtTheStartStays", 15, 3, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapScrollerTest, ReleasedFlingKeepsMovingWithoutTheFinger) {
  make();
  Vec2 at{1110, 380};
  press(at);
  for (int i = 0; i < 6; ++i) drag(at = {at.x - 40, at.y});
  release(at);
  // release() has already run one update, so this is the position after the release frame, not at
  // the last drag.
  float atRelease = position();
  tick();
  float a = position();
  tick();
  float b = position();
  EXPECT_LT(a, atRelease);
  EXPECT_LT(b, a);
  // Positions fall as the list moves left, so both differences are step lengths. The second may
  // not exceed the first, apart from a small allowance for rounding.
  EXPECT_LT(a - b, atRelease - a + 1e-3f) << "the glide should slow down";
}

TEST_F(SnapScrollerTest, PressCatchesAGlidingList) {
  make();
  Vec2 at{1110, 380};
  press(at);
  for (int i = 0; i < 6; ++i) drag(at = {at.x - 60, at.y});
  release(at);
  tick();
  // Scrolling is sideways and y 380 is above the cards, so this press reaches the viewport
  // wherever the list has glided to.
  press({1110, 380});
  float caught = position();
  wait(0.3f);
  EXPECT_FLOAT_EQ(position(), caught);
  release({1110, 380});
  wait(1);
  EXPECT_TRUE(scroller->settled());
  // Which card is nearest depends on where the glide was caught, so the position is checked
  // against current() and not against a fixed card.
  EXPECT_FLOAT_EQ(position(), -kSpacing * scroller->current());
}

struct HandOffCase {
  const char* name;
  std::vector<Vec2> moves;  // after a press on card 0's centre (960, 540)
  Vec2 releaseAt;
  int clicks;
  float positionBeforeRelease;
};

class SnapHandOff : public SnapScrollerTest, public ::testing::WithParamInterface<HandOffCase> {};

TEST_P(SnapHandOff, ButtonsClickOnTapsAndGiveUpDrags) {
  const HandOffCase& c = GetParam();
  make();
  press({960, 540});
  for (Vec2 m : c.moves) drag(m);
  // Checked before the release, because the release frame updates the scroller and may already
  // start the snap.
  EXPECT_FLOAT_EQ(position(), c.positionBeforeRelease);
  release(c.releaseAt);
  EXPECT_EQ(static_cast<int>(clicked.size()), c.clicks);
  EXPECT_FALSE(cards[0]->getComponent<Button>()->pressed());
}

// Offsets of 10 and 15 px leave the press with the button, while 60 px along the axis hands it to
// the list. Once taken over, the whole distance counts: 760 - 960 = -200, including the first 10
// px that moved nothing. Dragging back to the start returns the list to 0 but does not bring the
// click back. Moves of 60 and 120 px across the axis are no scroll, and the release on the card
// still clicks.
INSTANTIATE_TEST_SUITE_P(
    SnapHandOffs, SnapHandOff,
    ::testing::Values(
        HandOffCase{"tap", {}, {960, 540}, 1, 0},
        HandOffCase{"jitterUnderTheThreshold", {{950, 545}, {975, 535}}, {965, 540}, 1, 0},
        // The list scrolls from where the press began, not from where it was taken over.
        HandOffCase{"dragAlong", {{950, 540}, {900, 540}, {760, 540}}, {760, 540}, 0, -200},
        HandOffCase{"dragAlongAndBack", {{900, 540}, {960, 540}}, {960, 540}, 0, 0},
        HandOffCase{"acrossTheAxisStaysWithTheButton", {{960, 600}, {965, 420}}, {960, 540}, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapScrollerTest, DragTakenFromAButtonSnapsLikeAnyDrag) {
  make();
  press({960, 540});
  drag({900, 540});
  drag({760, 540});
  // Holding still takes away the speed of the last 140 px move, so only the distance decides: -200
  // is 100 px from card 1 and 200 px from card 0.
  wait(0.3f);
  release({760, 540});
  wait(1);
  EXPECT_EQ(scroller->current(), 1);
  EXPECT_TRUE(clicked.empty());
  // The next tap lands on the card now on the centre.
  press({960, 540});
  release({960, 540});
  EXPECT_EQ(clicked, (std::vector<int>{1}));
}

struct StepCase {
  const char* name;
  int start;
  std::vector<int> steps;
  int landsOn;
};

class SnapSteps : public SnapScrollerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SnapSteps, ArrowsStepOneCardAndClamp) {
  const StepCase& c = GetParam();
  make(0, 0, c.start);
  for (int s : c.steps) scroller->scrollBy(s);
  // No frame runs between the steps, so each one has to count from the target and not from the
  // current card: {1, 1} from card 0 gives 2, not 1.
  EXPECT_EQ(scroller->target(), c.landsOn);
  wait(0.5f);
  EXPECT_TRUE(scroller->settled());
  EXPECT_EQ(scroller->current(), c.landsOn);
  EXPECT_FLOAT_EQ(position(), -kSpacing * c.landsOn);
}

// Card 4 plus 5 would be 9 and is held at 6. A start of 9 becomes card 0 and not the last card,
// which is why one step from it lands on 1.
INSTANTIATE_TEST_SUITE_P(SnapStepCases, SnapSteps,
                         ::testing::Values(StepCase{"next", 0, {1}, 1},
                                           StepCase{"previous", 3, {-1}, 2},
                                           StepCase{"twoQuickPresses", 0, {1, 1}, 2},
                                           StepCase{"noWrapAtTheEnd", 6, {1}, 6},
                                           StepCase{"noWrapAtTheStart", 0, {-1}, 0},
                                           StepCase{"clampedFarStep", 4, {5}, 6},
                                           StepCase{"outOfRangeStartIsTheFirst", 9, {1}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// snapTo(4) heads for -300 x 4 = -1200 over several frames, while jumpTo() places the panel within
// the call: its results are checked without a tick.
TEST_F(SnapScrollerTest, SnapEasesAndJumpDoesNot) {
  make();
  scroller->snapTo(4);
  tick();
  EXPECT_LT(position(), 0);
  EXPECT_GT(position(), -1200);
  wait(0.5f);
  EXPECT_FLOAT_EQ(position(), -1200);
  scroller->jumpTo(1);
  EXPECT_FLOAT_EQ(position(), -300);
  EXPECT_TRUE(scroller->settled());
  EXPECT_EQ(scroller->current(), 1);
  scroller->jumpTo(-3);
  EXPECT_EQ(scroller->current(), 0);
}

struct ScaleCase {
  const char* name;
  float coefficient, minCoefficient;
  float offset;               // how far the finger has dragged the list to the left
  std::vector<float> scales;  // cards 0..3
};

class SnapScale : public SnapScrollerTest, public ::testing::WithParamInterface<ScaleCase> {};

// A card's scale is 1 - coefficient x its distance from the mark in card spacings, but never below
// the floor.
TEST_P(SnapScale, ScaleFallsWithDistanceDownToTheFloor) {
  const ScaleCase& c = GetParam();
  make(c.coefficient, c.minCoefficient);
  press({1110, 380});
  drag({1110 - c.offset, 380});
  for (size_t i = 0; i < c.scales.size(); ++i)
    EXPECT_NEAR(scaleOf(static_cast<int>(i)), c.scales[i], 1e-4) << "card " << i;
}

// At rest with 0.2, card 2 is two spacings away and gets 1 - 0.4 = 0.6; card 3 would get 0.4 and
// is held at the floor of 0.5. Dragged by 150 px, cards 0 and 1 are both half a spacing away, so
// both get 0.9. A floor of -1 counts as 0, or card 2 would be mirrored at a scale of -1.
INSTANTIATE_TEST_SUITE_P(
    SnapScales, SnapScale,
    ::testing::Values(ScaleCase{"atRest", 0.2f, 0.5f, 0, {1, 0.8f, 0.6f, 0.5f}},
                      ScaleCase{"floorReachedEarly", 0.5f, 0.7f, 0, {1, 0.7f, 0.7f, 0.7f}},
                      ScaleCase{"halfway", 0.2f, 0.5f, 150, {0.9f, 0.9f, 0.7f, 0.5f}},
                      ScaleCase{"negativeFloorIsZero", 1, -1, 0, {1, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A coefficient of 0 means the scales are not written at all. Working them out would give 1 for
// each card and overwrite the 1.5 set here.
TEST_F(SnapScrollerTest, NoCoefficientLeavesScalesAlone) {
  cards[2]->transform().localScale = {1.5f, 1.5f, 1};
  make(0, 0.5f);
  scroller->snapTo(1);
  wait(0.5f);
  EXPECT_FLOAT_EQ(scaleOf(2), 1.5f);
  EXPECT_FLOAT_EQ(scaleOf(0), 1);
}

TEST_F(SnapScrollerTest, CardsOutsideTheViewportAreNeitherDrawnNorPressed) {
  make();
  // The viewport spans x 460..1460: cards 0 and 1 show, card 2 starts on its right edge.
  enginetest::RecordingRenderer rec;
  auto drawnCards = [&] {
    rec.calls.clear();
    engine::drawUi(world, rec);
    // Clip calls are left out of the count, which leaves one call for each visible card.
    return std::count_if(rec.calls.begin(), rec.calls.end(), [](const enginetest::DrawCall& c) {
      return c.kind != enginetest::DrawCall::Kind::Clip;
    });
  };
  EXPECT_EQ(drawnCards(), 2) << "cards 0 and 1";
  press({1760, 540});  // card 3, off the viewport
  release({1760, 540});
  EXPECT_TRUE(clicked.empty());
  scroller->jumpTo(3);
  tick();
  press({960, 540});
  release({960, 540});
  EXPECT_EQ(clicked, (std::vector<int>{3}));
  // With card 3 centred, card 1 ends at x 460 and card 5 starts at x 1460, so both only touch the
  // viewport's edges and are not drawn.
  EXPECT_EQ(drawnCards(), 3) << "cards 2 to 4";
}

TEST_F(SnapScrollerTest, VerticalListScrollsDownTheColumn) {
  // The same cards stacked 300 apart downwards in a tall viewport.
  viewport.getComponent<engine::RectTransform>()->sizeDelta = {400, 1000};
  viewport.getComponent<engine::RectTransform>()->anchoredPosition = {760, 40};
  // The viewport's top is at y 40, so the mark spans y 440 to 640 and card i is centred at y 540 +
  // 300 i.
  mark.getComponent<engine::RectTransform>()->anchoredPosition = {0, 400};
  mark.getComponent<engine::RectTransform>()->sizeDelta = {400, 200};
  for (int i = 0; i < kCards; ++i) {
    auto* rt = cards[static_cast<size_t>(i)]->getComponent<engine::RectTransform>();
    rt->anchoredPosition = {100, 400 + kSpacing * i};
    rt->sizeDelta = {200, 200};
  }
  // Built only after the nodes have been moved, so the scroller starts from the finished column.
  make(0, 0, 0, ScrollAxis::Vertical);
  press({960, 640});
  drag({960, 600});
  drag({960, 440});
  // The finger has gone up 200 px in total, so card 1, at -300, is nearer than card 0, and the
  // hold leaves no speed to carry the list further.
  wait(0.3f);
  release({960, 440});
  wait(1);
  EXPECT_EQ(scroller->current(), 1);
  EXPECT_FLOAT_EQ(panel.getComponent<engine::RectTransform>()->anchoredPosition.y, -300);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(SnapScrollerTest, ANewScrollerTakesOverTheViewport) {
  make();
  press({1110, 380});
  make(0, 0, 2);  // rebuilt mid-press, as a reopened panel does
  // The start index places the panel at once: -300 x 2, with no frame run since the rebuild.
  EXPECT_FLOAT_EQ(position(), -600);
  drag({900, 380});
  release({900, 380});
  EXPECT_FLOAT_EQ(position(), -600) << "the old press belongs to no scroller";
  press({1110, 380});
  drag({810, 380});
  EXPECT_FLOAT_EQ(position(), -900);
  // Dropped while the press is still down: the events that follow still reach the viewport and
  // must not call into the destroyed scroller.
  scroller.reset();
  drag({700, 380});  // the viewport outlives the scroller
  release({700, 380});
  EXPECT_FLOAT_EQ(position(), -900);
}

}  // namespace

// Tests of TweenShake: the lead-in before it shakes, what each type shakes, the rest it comes
// back to, loops, and types that do nothing.
#include "components/tween_shake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/random.h"
#include "engine/ui/rect_transform.h"
#include "tests/components/tween_fixture.h"

namespace {

using components::TweenShake;
using componenttest::TweenFixture;

// Shakes a box and measures how far each quantity strays from its rest pose. The fixture gives the
// box a known pose and a shake with a wait, then binds the recorder; watch() steps frames and
// collects the largest deviations, and expectAtRest() demands the exact pose again. A test sets
// the type or loop while the box is hidden and then shows it, which starts the run. The last test
// does the same for the anchored position of a UI element.
class ShakeTest : public TweenFixture {
 protected:
  ShakeTest() : box(hidden("Box")) {
    // The shared random source is seeded so that each run of a test shakes the same way.
    engine::random().seed(11);
    // The rest pose avoids zeros and equal scales: a shake that returned to 0 or to a uniform
    // scale of 1 would be caught. The constants in watch() and expectAtRest() repeat these numbers
    // and must change with them.
    box.transform().localPosition = {1, 2, 0};
    box.transform().localRotation = 10;
    box.transform().localScale = {2, 3, 1};
    shake = &box.addComponent<TweenShake>();
    shake->waitTime = 0.25f;
    shake->tweenTime = 0.5f;
    shake->amount = {0.5f, 0.25f, 30};
    record(*shake);
  }
  /// How far the box strays from rest over `frames`, per quantity.
  struct Reach {
    float x = 0, y = 0, rotation = 0, scale = 0;
  };
  Reach watch(int n) {
    Reach r;
    for (int i = 0; i < n; ++i) {
      frames(1);
      const engine::Transform& t = box.transform();
      r.x = std::max(r.x, std::abs(t.localPosition.x - 1));
      r.y = std::max(r.y, std::abs(t.localPosition.y - 2));
      r.rotation = std::max(r.rotation, std::abs(t.localRotation - 10));
      // Scale is measured relative to rest, so a localScale.x of 2.5 counts as 0.25. Dividing x by
      // 2 and y by 3 must give the same factor, or the box was stretched.
      r.scale = std::max(r.scale, std::abs(t.localScale.x / 2 - 1));
      EXPECT_FLOAT_EQ(t.localScale.x / 2, t.localScale.y / 3) << "the aspect is kept";
    }
    return r;
  }
  void expectAtRest() {
    const engine::Transform& t = box.transform();
    EXPECT_EQ(t.localPosition, (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(t.localRotation, 10);
    EXPECT_EQ(t.localScale, (engine::Vec3{2, 3, 1}));
  }
  engine::GameObject& box;
  TweenShake* shake;
};

TEST_F(ShakeTest, EachTypeShakesOneQuantityWithinItsAmountAndComesBackToRest) {
  struct Case {
    int type;
    bool x, y, rotation, scale;  // which of them move
  };
  for (Case c : {Case{0, true, true, false, false}, Case{1, false, false, true, false},
                 Case{2, false, false, false, true}}) {
    SCOPED_TRACE(c.type);
    shake->type = c.type;
    box.setActive(true);
    // The lead-in of 0.2 s comes before the wait.
    Reach before = watch(static_cast<int>((TweenShake::kLeadIn + 0.25f) * 64));
    // The reaches are absolute values, so they cannot cancel out and a sum of 0 means that each
    // one is 0.
    EXPECT_EQ(before.x + before.y + before.rotation + before.scale, 0);
    EXPECT_TRUE(recorder->calls.empty());
    // The lead-in and wait take 0.45 s, or 28.8 frames. The 28 frames watched above stop just
    // short of that, and this 29th frame crosses it.
    frames(1);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"started"});

    // 32 frames are the full 0.5 s of the shake, so the last one must also have restored the pose
    // and fired the completion.
    Reach r = watch(32);
    EXPECT_EQ(r.x > 0, c.x);
    EXPECT_EQ(r.y > 0, c.y);
    EXPECT_EQ(r.rotation > 0, c.rotation);
    EXPECT_EQ(r.scale > 0, c.scale);
    EXPECT_LE(r.x, 0.5f);
    EXPECT_LE(r.y, 0.25f);
    EXPECT_LE(r.rotation, 30);
    EXPECT_LE(r.scale, 0.5f);
    expectAtRest();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"started", "completed"}));
    // Hiding the box and clearing the calls gives the next type a fresh showing and an empty
    // record.
    box.setActive(false);
    recorder->calls.clear();
  }
}

TEST_F(ShakeTest, AnUnknownTypeDoesNothingAtAll) {
  shake->type = 3;
  box.setActive(true);
  // 128 frames are 2 s, well past the 0.95 s that a known type needs from showing to completion.
  Reach r = watch(128);
  EXPECT_EQ(r.x + r.y + r.rotation + r.scale, 0);
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_FALSE(world.tweens().isTweening(box.handle()));
}

TEST_F(ShakeTest, ALoopTypeKeepsShakingAndNeverCompletes) {
  shake->loopType = engine::Loop::Restart;
  box.setActive(true);
  run(3);
  EXPECT_TRUE(world.tweens().isTweening(box.handle()));
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"started"});
  // Hidden and shown again: the running shake gives way, the box is back at rest first.
  box.setActive(false);
  box.setActive(true);
  // No frame is stepped after the box is shown, so the pose has to be restored by the enabling
  // itself and not by the next update.
  expectAtRest();
}

TEST_F(TweenFixture, AUiElementShakesItsAnchoredPosition) {
  engine::random().seed(4);
  engine::GameObject& button = hidden("Button");
  auto& rect = button.addComponent<engine::RectTransform>();
  rect.anchoredPosition = {100, 200};
  auto& shake = button.addComponent<TweenShake>();
  shake.waitTime = 0;
  shake.tweenTime = 0.25f;
  // A zero y amount must leave y at exactly 200 in each frame, which the loop checks while x
  // moves.
  shake.amount = {12, 0, 0};
  button.setActive(true);
  float reach = 0;
  // The lead-in and the tween together last 0.45 s, or 28.8 frames, so 40 frames cover the whole
  // shake and its return to rest.
  for (int i = 0; i < 40; ++i) {
    frames(1);
    reach = std::max(reach, std::abs(rect.anchoredPosition.x - 100));
    EXPECT_EQ(rect.anchoredPosition.y, 200);
  }
  EXPECT_GT(reach, 0);
  EXPECT_LE(reach, 12);
  EXPECT_EQ(rect.anchoredPosition, (engine::Vec2{100, 200}));
}

}  // namespace

// Tests of TweenAlphaTo: which elements fade, the timing of a run and its two events, runs
// started again by enabling, loops, curves and the clock it runs on.
#include "components/tween_alpha_to.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "engine/tween/fadeable.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/components/tween_fixture.h"

namespace {

using components::TweenAlphaTo;
using componenttest::TweenFixture;

// An element that fades itself: reached through the interface, not through its colour.
class Glow : public engine::Component, public engine::Fadeable {
 public:
  // Both accessors work on level and leave color alone, which lets a test tell whether the fade
  // went through the interface.
  float alpha() const override { return level; }
  void setAlpha(float a) override { level = a; }
  float level = 0.3f;
  engine::Color color{1, 1, 1, 1};
};

// A panel with a canvas group, two texts, an image, a sprite and a self-fading element.
class AlphaTest : public TweenFixture {
 protected:
  // The panel starts hidden so that a test can still change the fade's settings; setActive(true)
  // then begins the run. The six elements are added before the first enabling, because later ones
  // are not picked up.
  AlphaTest() : panel(hidden("Panel")) {
    group = &panel.addComponent<engine::CanvasGroup>();
    title = &panel.addComponent<engine::Text>();
    title->color = {0.2f, 0.4f, 0.6f, 1};
    body = &panel.addComponent<engine::Text>();
    image = &panel.addComponent<engine::Image>();
    sprite = &panel.addComponent<engine::SpriteRenderer>();
    glow = &panel.addComponent<Glow>();
    fade = &panel.addComponent<TweenAlphaTo>();
    fade->valueFrom = 1;
    fade->valueTo = 0;
    fade->waitTime = 0.25f;
    fade->tweenTime = 0.5f;
    record(*fade);
  }
  /// Every faded element at `a`.
  void expectAlpha(float a) {
    EXPECT_FLOAT_EQ(group->alpha, a);
    EXPECT_FLOAT_EQ(title->color.a, a);
    EXPECT_FLOAT_EQ(body->color.a, a);
    EXPECT_FLOAT_EQ(image->color.a, a);
    EXPECT_FLOAT_EQ(sprite->color.a, a);
    EXPECT_FLOAT_EQ(glow->level, a);
  }

  engine::GameObject& panel;
  engine::CanvasGroup* group;
  engine::Text* title;
  engine::Text* body;
  engine::Image* image;
  engine::SpriteRenderer* sprite;
  Glow* glow;
  TweenAlphaTo* fade;
};

TEST_F(AlphaTest, EveryElementFadesTogetherAfterTheWaitAndReportsOnce) {
  panel.setActive(true);
  EXPECT_EQ(fade->elementCount(), 6u);
  // valueFrom is applied on enabling, before any frame and before the wait is over.
  expectAlpha(1);
  // Stops one frame short of the 0.25 s wait, so the next frame is the one that must report the
  // start.
  run(0.25 - componenttest::kFrame);
  expectAlpha(1);
  EXPECT_TRUE(recorder->calls.empty());

  frames(1);
  ASSERT_EQ(recorder->calls, std::vector<std::string>{"started"});
  EXPECT_DOUBLE_EQ(recorder->times[0], 0.25);
  run(0.25);
  // 0.25 s into a fade of 0.5 s is halfway from 1 to 0.
  expectAlpha(0.5f);
  EXPECT_EQ(title->color.r, 0.2f) << "colour channels stay";
  EXPECT_EQ(glow->color.a, 1) << "a Fadeable is reached through the interface only";

  run(0.25);
  expectAlpha(0);
  ASSERT_EQ(recorder->calls, (std::vector<std::string>{"started", "completed"}));
  // The end is due at the wait plus the fade, 0.25 + 0.5 = 0.75.
  EXPECT_DOUBLE_EQ(recorder->times[1], 0.75);
  run(1);
  EXPECT_EQ(recorder->count("completed"), 1);
}

TEST_F(AlphaTest, ElementsAddedAfterCreationAreLeftAlone) {
  panel.setActive(true);
  // Added once the panel is enabled, so it keeps its 0.8 while the title, halfway through its
  // fade, is at 0.5.
  auto& late = panel.addComponent<engine::Text>();
  late.color.a = 0.8f;
  run(0.5);
  EXPECT_FLOAT_EQ(late.color.a, 0.8f);
  EXPECT_FLOAT_EQ(title->color.a, 0.5f);
}

TEST_F(AlphaTest, EnablingAgainStartsAFreshRunThatAloneReports) {
  panel.setActive(true);
  // The first run has started and is halfway. It would end at 0.75, but the panel is enabled again
  // at 0.625, and the new run replaces it: one "completed" arrives, at 0.625 + 0.75 = 1.375.
  run(0.5);
  panel.setActive(false);
  run(0.125);
  panel.setActive(true);
  expectAlpha(1);
  run(0.75);
  expectAlpha(0);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"started", "started", "completed"}));
  EXPECT_DOUBLE_EQ(recorder->times.back(), 0.625 + 0.75);
}

TEST_F(AlphaTest, ARunLeftDisabledStillEnds) {
  panel.setActive(true);
  run(0.5);
  // Disabling does not stop the run: the remaining 0.25 s pass with the panel off, and the values
  // and the event still arrive.
  panel.setActive(false);
  run(0.25);
  EXPECT_EQ(recorder->count("completed"), 1);
  expectAlpha(0);
}

TEST_F(AlphaTest, AutoPlayOnAnObjectCreatedEnabledRunsOnce) {
  // autoPlay and enabling are both reasons to start, yet a single run may be reported.
  fade->autoPlay = true;
  panel.setActive(true);
  run(2);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"started", "completed"}));
}

TEST_F(AlphaTest, LoopsNeverComplete) {
  struct Case {
    engine::Loop loop;
    float alphaAfterTwoRuns;  // at the end of the second run
  };
  for (Case c : {Case{engine::Loop::Restart, 0}, Case{engine::Loop::PingPong, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.loop));
    fade->loopType = c.loop;
    fade->waitTime = 0;
    panel.setActive(true);
    // With no wait and legs of 0.5 s, 0.75 s is one and a half legs, where both kinds of loop pass
    // 0.5.
    run(0.75);
    // Halfway through the second leg: a fresh run down, or the way back up.
    EXPECT_FLOAT_EQ(title->color.a, 0.5f);
    // Checked one frame before the second leg ends, because a restarting loop jumps back to 1 at
    // the boundary; the tolerance covers the missing frame.
    run(0.25 - componenttest::kFrame);
    EXPECT_NEAR(title->color.a, c.alphaAfterTwoRuns, 0.05f);
    run(3);
    EXPECT_EQ(recorder->count("completed"), 0);
    EXPECT_EQ(recorder->count("started"), 1);
    // Switching off and clearing the record lets the next loop type begin with a fresh run and an
    // empty list.
    panel.setActive(false);
    recorder->calls.clear();
  }
}

TEST_F(AlphaTest, TheCurveIsChosenByName) {
  fade->easeType = engine::easeByName("easeInQuad");
  fade->waitTime = 0;
  panel.setActive(true);
  run(0.25);
  // InQuad at 0.5 is 0.25, so the alpha is 0.75, where a linear fade would give 0.5.
  EXPECT_FLOAT_EQ(title->color.a, 1 - engine::evaluateEase(engine::Ease::InQuad, 0.5f));
}

TEST_F(AlphaTest, RealTimeFadesRunWhileTheGameIsPaused) {
  for (bool real : {false, true}) {
    SCOPED_TRACE(real);
    fade->ignoreTimescale = real;
    world.clock().setTimeScale(0);
    panel.setActive(true);
    run(1);
    // At time scale 0 the game clock never gets through the wait, so the alpha stays at 1; on real
    // time the 0.75 s run is over within the second.
    EXPECT_FLOAT_EQ(title->color.a, real ? 0.f : 1.f);
    panel.setActive(false);
  }
}

TEST_F(TweenFixture, AnObjectWithNothingToFadeStillReports) {
  engine::GameObject& empty = hidden("Empty");
  auto& fade = empty.addComponent<TweenAlphaTo>();
  fade.waitTime = 0;
  fade.tweenTime = 0.25f;
  // Recording begins before the object is enabled, since without a wait the start may be reported
  // right away.
  record(fade);
  empty.setActive(true);
  run(0.25);
  EXPECT_EQ(fade.elementCount(), 0u);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"started", "completed"}));
}

}  // namespace

// Tests of frame timing: fixed steps per frame without drift, stall capping and pausing.
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/world.h"
#include "tests/engine/lifecycle_recorder.h"

namespace {

using engine::Clock;

TEST(Clock, SixtyFramesASecondGiveExactlyOneFixedStepEachFrame) {
  Clock clock;
  for (int i = 0; i < 100000; ++i) ASSERT_EQ(clock.beginFrame(1 / 60.f), 1) << "frame " << i;
  EXPECT_NEAR(clock.time(), 100000 / 60.0, 1e-2);
}

TEST(Clock, ThirtyFramesASecondGiveExactlyTwoFixedStepsEachFrame) {
  Clock clock;
  for (int i = 0; i < 100000; ++i) ASSERT_EQ(clock.beginFrame(1 / 30.f), 2) << "frame " << i;
}

struct RateCase {
  const char* name;
  float frame;
  float timeScale;
  int frames;
  int fixedSteps;  // expected total, give or take one
};

class ClockRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(ClockRates, FixedStepsFollowGameTimeOverManyFrames) {
  const RateCase& c = GetParam();
  Clock clock;
  clock.setTimeScale(c.timeScale);
  long total = 0;
  for (int i = 0; i < c.frames; ++i) {
    int n = clock.beginFrame(c.frame);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 8);
    total += n;
  }
  EXPECT_NEAR(total, c.fixedSteps, 1);
  EXPECT_NEAR(clock.time(), c.frame * c.timeScale * c.frames, 1e-3 * c.frames * c.frame);
  EXPECT_NEAR(clock.realTime(), c.frame * c.frames, 1e-3 * c.frames * c.frame);
}

INSTANTIATE_TEST_SUITE_P(ClockFrameRates, ClockRates,
                         ::testing::Values(RateCase{"fps120", 1 / 120.f, 1, 12000, 6000},
                                           RateCase{"fps144", 1 / 144.f, 1, 14400, 6000},
                                           RateCase{"fps50", 1 / 50.f, 1, 5000, 6000},
                                           RateCase{"fps45", 1 / 45.f, 1, 4500, 6000},
                                           RateCase{"halfSpeed", 1 / 60.f, 0.5f, 6000, 3000},
                                           RateCase{"doubleSpeed", 1 / 60.f, 2, 6000, 12000},
                                           RateCase{"paused", 1 / 60.f, 0, 6000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Clock, StallIsCappedAndItsBacklogDropped) {
  Clock clock;
  clock.beginFrame(1 / 60.f);
  int stalled = clock.beginFrame(5.f);
  EXPECT_GT(stalled, 1);
  EXPECT_LE(stalled, 8) << "a stall must not run hundreds of physics steps";
  EXPECT_LE(clock.deltaTime(), 0.25f + 1e-6f);
  // Ordinary frames after the stall are back to one step each, with no catching up.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(clock.beginFrame(1 / 60.f), 1) << "frame " << i;
}

TEST(Clock, PauseStopsGameTimeAndFixedStepsButNotRealTime) {
  Clock clock;
  clock.beginFrame(1 / 60.f);
  const double gameBefore = clock.time(), realBefore = clock.realTime();
  clock.setTimeScale(0);
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(clock.beginFrame(1 / 60.f), 0);
    EXPECT_EQ(clock.deltaTime(), 0.f);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 1 / 60.f);
  }
  EXPECT_EQ(clock.time(), gameBefore);
  EXPECT_NEAR(clock.realTime() - realBefore, 1.0, 1e-5);
  EXPECT_EQ(clock.frameCount(), 61u);

  clock.setTimeScale(-3);
  EXPECT_EQ(clock.timeScale(), 0.f) << "no running backwards";
}

TEST(Clock, WorldRunsTheDueFixedStepsBeforeUpdate) {
  enginetest::Log log;
  engine::World world;
  world.create("obj").addComponent<enginetest::Recorder>(log, "r", enginetest::kEveryHook);
  std::vector<float> hookSteps;
  world.setFixedStepHook([&](float dt) { hookSteps.push_back(dt); });
  world.step(1 / 30.f);
  EXPECT_EQ(enginetest::entriesOf(log, "r.fixedUpdate").size(), 2u);
  EXPECT_EQ(log.back(), "r.lateUpdate");
  EXPECT_EQ(log[log.size() - 2], "r.update");
  EXPECT_EQ(hookSteps, (std::vector<float>{1 / 60.f, 1 / 60.f}));

  log.clear();
  world.clock().setTimeScale(0);
  world.step(1 / 30.f);
  EXPECT_EQ(log, (enginetest::Log{"r.update", "r.lateUpdate"})) << "paused: no fixed steps";
}

}  // namespace

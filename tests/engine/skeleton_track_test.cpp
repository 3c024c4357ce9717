// Tests of the animation track: queued clips, delays, loops, callbacks and refused calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/animation_state.h"
#include "tests/engine/skeleton_test_rig.h"

namespace {

using engine::AnimationState;

// "attack" lasts 0.5 s with a "shoot" event at 0.25; "idle" lasts 2 s; "swing" 1 s.
struct QueueCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* label;
  bool attackLoops;
  // Counted from the start of "attack", not from the moment of queueing. 0 means the end of the
  // clip or, for a loop, the end of the cycle it is in.
  float delay;    // of the queued "idle"
  float queueAt;  // seconds into "attack" when "idle" is queued
  // Must not be less than queueAt, since the test plays the difference after queueing.
  float time;     // seconds since "attack" started
  const char* playing;
};

class SkeletonTrackQueue : public ::testing::TestWithParam<QueueCase> {};

// The same timeline in one long update and in frames of 1/100 s.
TEST_P(SkeletonTrackQueue, SwitchesWhenTheQueuedClipIsDue) {
  const QueueCase& c = GetParam();
  // A step of 0 stands for one long update. Both ways must agree, so a switch may not depend on
  // where frame borders fall.
  for (float step : {0.f, 0.01f}) {
    AnimationState state(skeletontest::testRig());
    auto advance = [&](float seconds) {
      if (step == 0) return state.update(seconds);
      // Adding 0.5 rounds to the nearest frame. 0.49f / 0.01f may come out just under 49, and a
      // plain cast would then lose a frame.
      int frames = static_cast<int>(seconds / step + 0.5f);
      for (int i = 0; i < frames; ++i) state.update(step);
    };
    ASSERT_TRUE(state.setAnimation(0, "attack", c.attackLoops));
    advance(c.queueAt);
    ASSERT_TRUE(state.addAnimation(0, "idle", true, c.delay));
    // Plays the rest of the timeline: queued at 1.2 and checked at 1.49 leaves 0.29 s, or 29
    // frames.
    advance(c.time - c.queueAt);
    EXPECT_EQ(state.currentName(), c.playing) << (step == 0 ? "one update" : "frames");
  }
}

// Most times sit 0.01 s before or after the switch, because sums of float frames need not land on
// it exactly. Queued at 1.2 s, a looping "attack" is in its third cycle, from 1.0 to 1.5, so
// "idle" is due at 1.5. In "DelayAlreadyPast" the due time of 0.2 is over when "idle" is queued at
// 0.3, so it starts with the next update.
INSTANTIATE_TEST_SUITE_P(
    SkeletonTrack, SkeletonTrackQueue,
    ::testing::Values(QueueCase{"AtTheEndNotBefore", false, 0, 0, 0.49f, "attack"},
                      QueueCase{"AtTheEnd", false, 0, 0, 0.51f, "idle"},
                      QueueCase{"DelayTwiceTheDurationNotBefore", false, 1, 0, 0.99f, "attack"},
                      QueueCase{"DelayTwiceTheDuration", false, 1, 0, 1.01f, "idle"},
                      QueueCase{"DelayCutsShort", false, 0.2f, 0, 0.21f, "idle"},
                      QueueCase{"LoopEndsItsFirstCycle", true, 0, 0, 0.51f, "idle"},
                      QueueCase{"LoopEndsTheCycleItIsInNotBefore", true, 0, 1.2f, 1.49f, "attack"},
                      QueueCase{"LoopEndsTheCycleItIsIn", true, 0, 1.2f, 1.51f, "idle"},
                      QueueCase{"LoopWithDelayTwiceTheDurationNotBefore", true, 1, 0, 0.99f,
                                "attack"},
                      QueueCase{"LoopWithDelayTwiceTheDuration", true, 1, 0, 1.01f, "idle"},
                      QueueCase{"DelayAlreadyPast", true, 0.2f, 0.3f, 0.31f, "idle"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SkeletonTrack, LeftoverTimeCarriesIntoTheNextClipAndQueuesChain) {
  AnimationState state(skeletontest::testRig());
  state.setAnimation(0, "attack", false);
  state.addAnimation(0, "swing", false, 0);
  state.addAnimation(0, "idle", true, 0);
  // The playing clip is not counted as queued.
  EXPECT_EQ(state.queuedCount(), 2u);
  state.update(0.6f);
  EXPECT_EQ(state.currentName(), "swing");
  // "attack" takes 0.5 of the 0.6 s, and the remaining 0.1 is played in "swing" within the same
  // update.
  EXPECT_NEAR(state.currentElapsed(), 0.1f, 1e-5f);
  state.update(0.95f);  // swing ends at 1.5 s
  EXPECT_EQ(state.currentName(), "idle");
  // 1.55 s have been played and "swing" ran from 0.5 to 1.5, which leaves 0.05 for "idle".
  EXPECT_NEAR(state.currentElapsed(), 0.05f, 1e-5f);
  EXPECT_EQ(state.queuedCount(), 0u);
}

TEST(SkeletonTrack, SetAnimationDropsTheQueueAndAddOnAnEmptyTrackStartsAtOnce) {
  AnimationState state(skeletontest::testRig());
  EXPECT_EQ(state.currentName(), "");
  // With nothing playing there is no clip to wait for, so the delay of 5 has no effect.
  state.addAnimation(0, "swing", false, 5);
  EXPECT_EQ(state.currentName(), "swing");
  state.addAnimation(0, "idle", true, 0);
  state.setAnimation(0, "attack", false);
  EXPECT_EQ(state.queuedCount(), 0u);
  // Far past the end of "attack". If "idle" were still queued, it would have taken over by now.
  state.update(3);
  EXPECT_EQ(state.currentName(), "attack") << "a finished clip stays current";
  EXPECT_FLOAT_EQ(state.currentClipTime(), 0.5f) << "on its last frame";
}

using Calls = std::vector<std::string>;

// Expected calls are written as "event clip" or "done clip" in the order they fire, so one list
// checks both callbacks and their order against each other.
struct CallbackCase {
  const char* label;
  const char* clip;
  bool loop;
  float seconds;  // played in one update, then again in frames of 1/100 s
  Calls calls;
};

class SkeletonTrackCallbacks : public ::testing::TestWithParam<CallbackCase> {};

TEST_P(SkeletonTrackCallbacks, FireInTimeOrderOnce) {
  const CallbackCase& c = GetParam();
  for (bool frames : {false, true}) {
    // Each pass gets a new state, so that neither time nor calls carry over from the other one.
    AnimationState state(skeletontest::testRig());
    Calls calls;
    state.setOnComplete(
        [&](std::string_view clip) { calls.push_back("done " + std::string(clip)); });
    // The views are copied into strings, because the list is read after the callback has returned.
    state.setOnEvent([&](std::string_view clip, std::string_view event) {
      calls.push_back(std::string(event) + " " + std::string(clip));
    });
    // The callbacks are set first, so an event at time 0 such as "begin" cannot be missed.
    state.setAnimation(0, c.clip, c.loop);
    if (frames) {
      for (int i = 0; i < static_cast<int>(c.seconds * 100 + 0.5f); ++i) state.update(0.01f);
    } else {
      state.update(c.seconds);
    }
    EXPECT_EQ(calls, c.calls) << (frames ? "frames" : "one update");
  }
}

// In 1.3 s a looping "attack" shoots at 0.25, 0.75 and 1.25 and completes at 0.5 and 1.0. At the
// end of a looping "cue" the order is the last event, then completion, then the first event of the
// new cycle.
INSTANTIATE_TEST_SUITE_P(
    SkeletonTrack, SkeletonTrackCallbacks,
    ::testing::Values(
        CallbackCase{"OnceAndDone", "attack", false, 3, {"shoot attack", "done attack"}},
        CallbackCase{"BeforeItsEvent", "attack", false, 0.2f, {}},
        CallbackCase{
            "EveryCycleOfALoop",
            "attack",
            true,
            1.3f,
            {"shoot attack", "done attack", "shoot attack", "done attack", "shoot attack"}},
        // Events on the first and last instant of a clip each fire once per cycle.
        CallbackCase{"EdgesOfTheClip", "cue", false, 1.2f, {"begin cue", "end cue", "done cue"}},
        CallbackCase{
            "EdgesOfALoop", "cue", true, 1.5f, {"begin cue", "end cue", "done cue", "begin cue"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SkeletonTrack, CallbacksMayChangeTheTrack) {
  AnimationState state(skeletontest::testRig());
  // Replaces the clip from inside update(), while the track is still working through that update's
  // time.
  state.setOnComplete([&](std::string_view clip) {
    if (clip == "attack") state.setAnimation(0, "idle", true);
  });
  state.setAnimation(0, "attack", false);
  state.update(0.6f);
  EXPECT_EQ(state.currentName(), "idle");
  // Unlike a queued clip, one set from a callback does not get the 0.1 s left over from "attack".
  EXPECT_FLOAT_EQ(state.currentElapsed(), 0) << "it starts from the next update";
  state.update(0.1f);
  EXPECT_NEAR(state.currentElapsed(), 0.1f, 1e-6f);
}

TEST(SkeletonTrack, FrozenTrackFiresNothing) {
  AnimationState state(skeletontest::testRig());
  int calls = 0;
  state.setOnComplete([&](std::string_view) { ++calls; });
  state.setAnimation(0, "attack", false);
  state.addAnimation(0, "idle", true, 0);
  // At a scale of 0 the 5 s count for nothing, so "attack" neither ends nor hands over to "idle".
  state.setTimeScale(0);
  state.update(5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(state.currentName(), "attack");
  state.setTimeScale(-3);
  // A negative scale is stored as 0, which freezes the track.
  EXPECT_EQ(state.timeScale(), 0) << "no playing backwards";
}

TEST(SkeletonTrack, DurationsByName) {
  AnimationState state(skeletontest::testRig());
  EXPECT_FLOAT_EQ(state.duration("attack"), 0.5f);
  EXPECT_FLOAT_EQ(state.duration("idle"), 2);
  ::testing::internal::CaptureStderr();
  // An unknown clip has a duration of 0 and is logged, so callers that need to tell it from an
  // empty clip must check the name first.
  EXPECT_FLOAT_EQ(state.duration("dance"), 0);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("duration: no clip 'dance'"),
            std::string::npos);
}

struct RefusedCase {
  const char* label;
  int track;
  const char* clip;
  const char* error;
};

class SkeletonTrackRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SkeletonTrackRefuses, AndKeepsPlaying) {
  const RefusedCase& c = GetParam();
  AnimationState state(skeletontest::testRig());
  // Gives the track something to lose: a refused call must leave both this clip and the empty
  // queue as they were.
  state.setAnimation(0, "swing", true);
  ::testing::internal::CaptureStderr();
  bool set = state.setAnimation(c.track, c.clip, false);
  bool added = state.addAnimation(c.track, c.clip, false, 0);
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(set);
  EXPECT_FALSE(added);
  EXPECT_EQ(state.currentName(), "swing");
  EXPECT_EQ(state.queuedCount(), 0u);
  // The prefix holds the rig's name and the refused call. It is checked for setAnimation(); for
  // addAnimation() the test looks at the result and the queue.
  EXPECT_NE(log.find("SKELETON: error: tester: setAnimation"), std::string::npos) << log;
  EXPECT_NE(log.find(c.error), std::string::npos) << log;
}

// "OtherTrack" asks for a clip that does exist, so the track number is the one thing that can be
// refused.
INSTANTIATE_TEST_SUITE_P(
    SkeletonTrack, SkeletonTrackRefuses,
    ::testing::Values(RefusedCase{"UnknownClip", 0, "dance", "no clip 'dance'"},
                      RefusedCase{"OtherTrack", 1, "idle", "only track 0 exists"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

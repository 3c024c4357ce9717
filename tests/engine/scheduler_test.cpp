// Tests of delayed calls and routines: their waits, stopping, and their object going away.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace {

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::World;
using Log = std::vector<std::string>;

// Drives a World by hand, one step() per frame, and reads counters and text logs to see what ran
// and in which frame. SchedulerTest owns a world with one object and one Probe, and its tests
// queue work through that component, step, then compare. With frames of 1/60 s, waits turn into
// exact frame counts, so half a second is 30 frames. A routine runs to its first wait inside
// startRoutine, so its first effect shows before any step. The parameterised RoutineWaits cases
// check one wait kind each against the frame number in which it resumes.
constexpr float kFrame = 1 / 60.f;

void stepFrames(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.step(kFrame);
}

// A component with a named operation and routines that touch its own members, so a resume
// after it is freed shows up under the address sanitizer.
class Probe : public engine::Component {
 public:
  Probe() {
    // Calls made with invoke("ping", delay) and no callable find this operation by its name.
    addOperation("ping", [this](const engine::Value&) { pings++; });
  }
  // Counts once inside startRoutine and once more in each frame that resumes it, so after a start
  // and n frames ticks is n + 1.
  Routine ticker() {
    for (;;) {
      ticks++;
      // The stop comes from inside the running routine, which still goes on to the co_await below;
      // it is the resume after that wait which must not happen.
      if (ticks == stopAtTick) stopRoutine(selfId);
      co_await NextFrame{};
    }
  }
  // The increment after the wait must not be reached, because by the next frame the probe that
  // holds ticks has been freed.
  Routine destroyThenTouch() {
    gameObject().destroy();
    co_await NextFrame{};
    ticks++;
  }
  int pings = 0;
  int ticks = 0;
  // Counting starts at 0 and goes up, so -1 matches no tick and the ticker runs on.
  int stopAtTick = -1;
  // Filled from startRoutine's return value, which arrives after the first tick has already run; a
  // self-stop therefore needs stopAtTick of 2 or more.
  uint64_t selfId = 0;
};

class SchedulerTest : public ::testing::Test {
 protected:
  // Must stay ahead of obj and probe, whose initialisers call into it.
  World world;
  GameObject& obj = world.create("obj");
  Probe& probe = obj.addComponent<Probe>();
};

// ---- delayed calls ----

TEST_F(SchedulerTest, InvokeRunsOnceWhenItsGameSecondsHavePassed) {
  probe.invoke("ping", 0.5f);
  EXPECT_TRUE(probe.isInvoking("ping"));
  // 29 frames make about 0.483 s, just short of the delay; the single step after them reaches 0.5
  // s.
  stepFrames(world, 29);
  EXPECT_EQ(probe.pings, 0) << "not before half a second";
  world.step(kFrame);
  EXPECT_EQ(probe.pings, 1);
  EXPECT_FALSE(probe.isInvoking("ping"));
  // A further second of frames shows that the call does not repeat.
  stepFrames(world, 60);
  EXPECT_EQ(probe.pings, 1);
}

TEST_F(SchedulerTest, CancelInvokeByNameLeavesTheOthers) {
  Log ran;
  // With a callable given, the name only serves to find the call again in cancelInvoke and
  // isInvoking.
  probe.invoke("a", 0.1f, [&] { ran.push_back("a"); });
  probe.invoke("b", 0.1f, [&] { ran.push_back("b"); });
  probe.invoke("c", 0.1f, [&] { ran.push_back("c"); });
  probe.cancelInvoke("a");
  EXPECT_FALSE(probe.isInvoking("a"));
  EXPECT_TRUE(probe.isInvoking("b"));
  // Ten frames are about 0.167 s, past the 0.1 s at which all three would have run.
  stepFrames(world, 10);
  EXPECT_EQ(ran, (Log{"b", "c"}));

  probe.invoke("d", 0.1f, [&] { ran.push_back("d"); });
  probe.invoke("e", 0.1f, [&] { ran.push_back("e"); });
  // Without a name, both of the component's waiting calls are dropped.
  probe.cancelInvoke();
  stepFrames(world, 10);
  EXPECT_EQ(ran, (Log{"b", "c"}));
}

TEST_F(SchedulerTest, InvokeWaitsWhileThePauseHoldsGameTime) {
  probe.invoke("ping", 0.5f);
  stepFrames(world, 15);
  // 15 frames have used 0.25 s of the delay. The 600 paused frames must add nothing, so 15 more
  // are needed afterwards: 14 that leave it waiting and one that fires it.
  world.clock().setTimeScale(0);
  stepFrames(world, 600);
  EXPECT_EQ(probe.pings, 0);
  world.clock().setTimeScale(1);
  stepFrames(world, 14);
  EXPECT_EQ(probe.pings, 0);
  world.step(kFrame);
  EXPECT_EQ(probe.pings, 1);
}

TEST_F(SchedulerTest, DueCallsRunByTimeThenByCreation) {
  Log ran;
  // Created first but due last, so running in creation order alone would put it at the front of
  // the log.
  probe.invoke("late", 0.2f, [&] { ran.push_back("late"); });
  probe.invoke("first", 0.1f, [&] { ran.push_back("first"); });
  probe.invoke("second", 0.1f, [&] { ran.push_back("second"); });
  world.step(0.25f);  // all three fall due in one frame
  EXPECT_EQ(ran, (Log{"first", "second", "late"}));
}

TEST_F(SchedulerTest, CallMadeByADueCallWaitsForTheNextFrame) {
  Log ran;
  // A delay of 0 is due in the next step. The inner call is also due at once but is added while
  // due calls are being run, so it must not join that same pass; otherwise a call that re-queues
  // itself with no delay could keep a frame from ending.
  probe.invoke("outer", 0, [&] {
    ran.push_back("outer");
    probe.invoke("inner", 0, [&] { ran.push_back("inner"); });
  });
  world.step(kFrame);
  EXPECT_EQ(ran, (Log{"outer"}));
  world.step(kFrame);
  EXPECT_EQ(ran, (Log{"outer", "inner"}));
}

TEST_F(SchedulerTest, InvokesGoWithTheirComponent) {
  probe.invoke("ping", 0.1f);
  obj.destroy();
  // Carries out the requested removal without stepping, so the count below shows that removal
  // itself dropped the call.
  world.flushDestroyed();
  EXPECT_EQ(world.scheduler().pendingInvokes(), 0u);
  stepFrames(world, 30);  // a call on the freed component would trip the sanitizer
}

TEST_F(SchedulerTest, NothingRunsForAnObjectOnItsWayOut) {
  // Another component removes our object in the very frame our call and routine fall due.
  GameObject& killer = world.create("killer");
  Probe& other = killer.addComponent<Probe>();
  // Queued before the probe's own call with the same delay, so by creation order it runs first and
  // the object is already marked when "late" comes up.
  other.invoke("kill", 0.1f, [&] { obj.destroy(); });
  int ran = 0;
  probe.invoke("late", 0.1f, [&] { ++ran; });
  // The counter is passed as a parameter and not captured: the lambda object is a temporary that
  // is gone after this statement, while parameters are kept in the coroutine's own frame.
  probe.startRoutine([](int& count) -> Routine {
    co_await engine::WaitSeconds{0.1f};
    ++count;
  }(ran));
  // One step of 0.2 s makes the kill, the call and the routine's wait all due together.
  world.step(0.2f);
  EXPECT_EQ(ran, 0);
}

TEST_F(SchedulerTest, ManyCallsCancelledAndDueKeepTheirOrder) {
  Log ran;
  // Delays fall as i rises, from 3 s for n0 to 0.01 s for n299, so due order is the reverse of
  // creation order. The gap of 0.01 s is shorter than a frame, so some frames have two calls to
  // put in order.
  for (int i = 0; i < 300; ++i)
    probe.invoke("n" + std::to_string(i), 0.01f * static_cast<float>(300 - i),
                 [&ran, i] { ran.push_back(std::to_string(i)); });
  // Drops the multiples of 3 from 0 to 297, which is 100 calls, and leaves 200 waiting.
  for (int i = 0; i < 300; i += 3) probe.cancelInvoke("n" + std::to_string(i));
  EXPECT_EQ(world.scheduler().pendingInvokes(), 200u);
  stepFrames(world, 200);  // 3.3 s: past the last call
  Log expected;
  // Walks from the shortest delay to the longest and skips the cancelled names.
  for (int i = 299; i >= 0; --i)
    if (i % 3) expected.push_back(std::to_string(i));
  EXPECT_EQ(ran, expected);
  EXPECT_EQ(world.scheduler().pendingInvokes(), 0u);
}

// Records its frame hooks next to what the scheduler runs for it.
class PhaseWatch : public engine::Component {
 public:
  // Asks for the two frame hooks that the class overrides.
  PhaseWatch() { useHooks(engine::kHookUpdate | engine::kHookLateUpdate); }
  void update() override { log.push_back("update"); }
  void lateUpdate() override { log.push_back("lateUpdate"); }
  Routine nextFrame() {
    co_await NextFrame{};
    log.push_back("routine");
  }
  Log log;
};

TEST(SchedulerPhase, DelayedCallsThenRoutinesRunBetweenUpdateAndLateUpdate) {
  World world;
  auto& watch = world.create("obj").addComponent<PhaseWatch>();
  watch.startRoutine(watch.nextFrame());
  // Both the zero delay and the next-frame wait end in the single step below, so one log shows the
  // order of all four phases.
  watch.invoke("call", 0, [&] { watch.log.push_back("invoke"); });
  world.step(kFrame);
  EXPECT_EQ(watch.log, (Log{"update", "invoke", "routine", "lateUpdate"}));
}

// ---- routines: what they wait for ----

template <class Wait>
Routine resumeOnce(Wait wait, const engine::Clock& clock, int& resumedAt) {
  // The wait is a by-value parameter and so lives in the coroutine frame; the clock and the result
  // are references that must outlive the stepping.
  co_await wait;
  resumedAt = static_cast<int>(clock.frameCount());
}

// The wait kinds are different types, so each case hides its own behind a function that builds a
// fresh routine.
struct WaitCase {
  const char* name;
  std::function<Routine(const engine::Clock&, int&)> make;
  float timeScale;
  int resumedAt;  // frame number, -1 for not within 200 frames
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheExpectedFrame) {
  const WaitCase& c = GetParam();
  World world;
  Probe& probe = world.create("obj").addComponent<Probe>();
  // Set before the routine starts, so the whole wait passes at the case's speed.
  world.clock().setTimeScale(c.timeScale);
  int resumedAt = -1;
  // Started before the first step, so a result of 30 means the 30th step.
  probe.startRoutine(c.make(world.clock(), resumedAt));
  stepFrames(world, 200);
  EXPECT_EQ(resumedAt, c.resumedAt);
}

INSTANTIATE_TEST_SUITE_P(
    RoutineCases, RoutineWaits,
    ::testing::Values(
        WaitCase{"GameSeconds",
                 [](const engine::Clock& k, int& at) {
                   return resumeOnce(engine::WaitSeconds{0.5f}, k, at);
                 },
                 1, 30},
        WaitCase{"GameSecondsAtHalfSpeed",
                 [](const engine::Clock& k, int& at) {
                   // Each frame adds only 1/120 s of game time, so half a second takes 60 frames.
                   return resumeOnce(engine::WaitSeconds{0.5f}, k, at);
                 },
                 0.5f, 60},
        WaitCase{"GameSecondsPaused",
                 [](const engine::Clock& k, int& at) {
                   // Game time stands still at scale 0, so resumedAt keeps its initial -1.
                   return resumeOnce(engine::WaitSeconds{0.5f}, k, at);
                 },
                 0, -1},
        WaitCase{"RealSecondsPaused",
                 [](const engine::Clock& k, int& at) {
                   // Real time passes at 1/60 s a frame whatever the scale, so the pause changes
                   // nothing and frame 30 is expected.
                   return resumeOnce(engine::WaitRealSeconds{0.5f}, k, at);
                 },
                 0, 30},
        WaitCase{"NextFrame",
                 [](const engine::Clock& k, int& at) { return resumeOnce(NextFrame{}, k, at); }, 1,
                 1},
        WaitCase{"NextFramePaused",
                 [](const engine::Clock& k, int& at) { return resumeOnce(NextFrame{}, k, at); }, 0,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts a routine from its update in a chosen frame.
class StartsInUpdate : public engine::Component {
 public:
  explicit StartsInUpdate(int frame) : frame_(frame) { useHooks(engine::kHookUpdate); }
  void update() override {
    // The equality holds in one frame only, so one routine is started.
    if (static_cast<int>(world().clock().frameCount()) == frame_) startRoutine(run());
  }
  Routine run() {
    log.push_back("first@" + std::to_string(world().clock().frameCount()));
    co_await NextFrame{};
    log.push_back("next@" + std::to_string(world().clock().frameCount()));
  }
  Log log;

 private:
  int frame_;
};

// Starts a routine from start(), which runs before the same frame's update phase.
class StartsInStart : public StartsInUpdate {
 public:
  // No frame is numbered -1, so the inherited update() starts nothing and start() is the sole
  // source of the routine.
  StartsInStart() : StartsInUpdate(-1) {}
  void start() override { startRoutine(run()); }
};

TEST(Routine, NextFrameResumesInTheFollowingFrameNotTheSameOne) {
  World world;
  auto& fromUpdate = world.create("a").addComponent<StartsInUpdate>(3);
  auto& fromStart = world.create("b").addComponent<StartsInStart>();
  stepFrames(world, 5);
  EXPECT_EQ(fromUpdate.log, (Log{"first@3", "next@4"}));
  // start() runs in the first step, ahead of that step's routine phase, yet the wait must hold
  // until frame 2.
  EXPECT_EQ(fromStart.log, (Log{"first@1", "next@2"}));
}

Routine endOfFrameThenNext(const engine::Clock& clock, Log& log) {
  co_await engine::EndOfFrame{};
  log.push_back("end@" + std::to_string(clock.frameCount()));
  co_await NextFrame{};
  log.push_back("next@" + std::to_string(clock.frameCount()));
}

TEST_F(SchedulerTest, EndOfFrameResumesAtEndFrameOnly) {
  Log log;
  // Uses up frame 1, so the two steps after the start are frames 2 and 3 and the resume is logged
  // as end@3.
  world.step(kFrame);
  probe.startRoutine(endOfFrameThenNext(world.clock(), log));
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_TRUE(log.empty()) << "frames that are not ended do not resume it";
  world.endFrame();
  EXPECT_EQ(log, (Log{"end@3"}));
  world.endFrame();
  EXPECT_EQ(log, (Log{"end@3"})) << "a next-frame wait is not an end-of-frame one";
  world.step(kFrame);
  EXPECT_EQ(log, (Log{"end@3", "next@4"}));
}

Routine untilFlag(const bool& flag, int& resumed) {
  // The lambda refers to the caller's bool, so the test can change it while the routine is
  // waiting.
  co_await engine::WaitUntil{[&flag] { return flag; }};
  resumed++;
}

TEST_F(SchedulerTest, WaitUntilResumesInTheFirstFrameItHolds) {
  bool flag = false;
  int resumed = 0;
  probe.startRoutine(untilFlag(flag, resumed));
  stepFrames(world, 20);
  EXPECT_EQ(resumed, 0);
  flag = true;
  EXPECT_EQ(resumed, 0) << "checked in the update phase, not at once";
  world.step(kFrame);
  EXPECT_EQ(resumed, 1);
}

// ---- routines: starting and stopping ----

TEST_F(SchedulerTest, RoutineThatEndsAtOnceGetsNoId) {
  auto instant = []() -> Routine { co_return; };
  // The body finishes inside startRoutine, so there is nothing left to stop and 0 is returned in
  // place of an id.
  EXPECT_EQ(probe.startRoutine(instant()), 0u);
  EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

Routine inner(Log& log) {
  log.push_back("inner.a");
  co_await NextFrame{};
  log.push_back("inner.b");
}

Routine outer(Probe& owner, Log& log) {
  log.push_back("outer.a");
  // Starts a second routine while this one is still running; inner runs to its own wait before
  // control comes back here.
  owner.startRoutine(inner(log));
  log.push_back("outer.b");
  co_await NextFrame{};
  log.push_back("outer.c");
  owner.startRoutine(inner(log));
  co_await NextFrame{};
  log.push_back("outer.d");
}

TEST_F(SchedulerTest, RoutineStartsAnotherThatRunsToItsFirstWaitAtOnce) {
  Log log;
  probe.startRoutine(outer(probe, log));
  EXPECT_EQ(log, (Log{"outer.a", "inner.a", "outer.b"}));

  log.clear();
  world.step(kFrame);
  // The second inner starts inside the frame's pass; its next-frame wait must hold.
  EXPECT_EQ(log.size(), 3u);
  // The order in which routines resume within a frame is left open, so entries are counted and not
  // compared as a list.
  EXPECT_EQ(std::count(log.begin(), log.end(), "inner.b"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "outer.c"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "inner.a"), 1);

  log.clear();
  world.step(kFrame);
  // The second inner and outer both finish here, which leaves no routine running.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "inner.b"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "outer.d"), 1);
  EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

TEST_F(SchedulerTest, StopRoutineEndsOnlyThatRoutine) {
  // A second Probe on the same object shows that stopping goes by id and not by object.
  auto& other = obj.addComponent<Probe>();
  uint64_t id = probe.startRoutine(probe.ticker());
  other.startRoutine(other.ticker());
  stepFrames(world, 2);
  probe.stopRoutine(id);
  stepFrames(world, 5);
  // One tick at the start and two from frames before the stop; the other probe has five frames
  // more, so 1 + 2 + 5 = 8.
  EXPECT_EQ(probe.ticks, 3);
  EXPECT_EQ(other.ticks, 8);
}

TEST_F(SchedulerTest, RoutineCanStopItself) {
  probe.stopAtTick = 4;
  // Tick 1 runs before selfId is assigned; tick 4 comes in the third step, when the id is known.
  probe.selfId = probe.startRoutine(probe.ticker());
  stepFrames(world, 10);
  EXPECT_EQ(probe.ticks, 4);
  EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

// ---- routines and their object ----

TEST_F(SchedulerTest, RoutineEndsWhenItsObjectIsDestroyed) {
  probe.startRoutine(probe.ticker());
  stepFrames(world, 2);
  // Taken while obj is still valid, since the reference cannot be used once the object is gone.
  engine::ObjectHandle h = obj.handle();
  obj.destroy();
  world.step(kFrame);  // the routine may still run in the frame of the request
  EXPECT_EQ(world.get(h, true), nullptr);
  stepFrames(world, 5);  // a resume now would touch the freed probe
  EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

TEST(Routine, RoutineThatDestroysItsObjectIsNotResumedAfter) {
  World world;
  GameObject& obj = world.create("obj");
  auto& probe = obj.addComponent<Probe>();
  probe.startRoutine(probe.destroyThenTouch());
  stepFrames(world, 5);
  // The probe is gone by now, so ticks cannot be read; a wrong resume would show as a write to
  // freed memory.
  EXPECT_EQ(world.objectCount(), 0u);
  EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

TEST_F(SchedulerTest, RoutineStopsWhenItsObjectGoesInactiveAndStaysStopped) {
  probe.startRoutine(probe.ticker());
  stepFrames(world, 2);
  obj.setActive(false);
  stepFrames(world, 3);
  obj.setActive(true);
  stepFrames(world, 3);
  // One tick at the start and two before the object went inactive; making it active again does not
  // bring the routine back.
  EXPECT_EQ(probe.ticks, 3);
}

TEST_F(SchedulerTest, DisabledComponentKeepsItsRoutineUntilTheObjectGoesInactive) {
  probe.startRoutine(probe.ticker());
  probe.setEnabled(false);
  stepFrames(world, 2);
  EXPECT_EQ(probe.ticks, 3) << "disabling a component does not stop its routines";
  obj.setActive(false);
  stepFrames(world, 3);
  EXPECT_EQ(probe.ticks, 3);
}

TEST_F(SchedulerTest, RoutineIsNotStartedOnAnInactiveObject) {
  GameObject& off = world.create("off");
  off.setActive(false);
  auto& idle = off.addComponent<Probe>();
  // Calling ticker() only creates the routine. Its body would first run inside startRoutine, and
  // the refusal keeps even the first tick from happening.
  EXPECT_EQ(idle.startRoutine(idle.ticker()), 0u);
  stepFrames(world, 3);
  EXPECT_EQ(idle.ticks, 0);
  EXPECT_EQ(world.scheduler().runningRoutines(), 0u);
}

}  // namespace

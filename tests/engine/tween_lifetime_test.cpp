// Tests of tweens against the world changing under them: completion messages, removed
// targets, cancelling, and callbacks that start or stop tweens while the tweens step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace {

using engine::GameObject;
using engine::ObjectHandle;
using engine::TweenId;
using engine::TweenOptions;
using engine::Value;
using engine::Vec3;
using engine::World;

// Runs tweens while their targets are destroyed, their ids cancelled, or their callbacks alter the
// tween list, and checks which callbacks still fire. The fixture steps one world in quarter-second
// frames, which are exact in binary, so a tween of 0.5 s ends on its second frame. Listener
// records the operations sent on completion. An id of 0 means no tween was started, and destroy()
// only queues the removal that flushDestroyed() carries out.
constexpr float kQuarter = 0.25f;

// A layout-like component that hears the operation a tween names on completion.
class Listener : public engine::Component {
 public:
  // The handler captures this and writes to the component's own list, so it must not outlive the
  // component.
  Listener() {
    addOperation("arrived", [this](const Value& v) { args.push_back(v); });
  }
  // One entry per call, so the size counts completions and the entry shows the argument sent.
  std::vector<Value> args;
};

class TweenLifetimeTest : public ::testing::Test {
 protected:
  void run(int frames, float frame = kQuarter) {
    for (int i = 0; i < frames; ++i) world.step(frame);
  }

  // Declaration order matters: tweens, obj and h are each initialised from a member above them.
  World world;
  engine::Tweens& tweens = world.tweens();
  GameObject& obj = world.create("obj");
  ObjectHandle h = obj.handle();
};

// ---- completion by operation name ----

TEST_F(TweenLifetimeTest, CompletionCallsTheNamedOperationOnTheTargetOnce) {
  auto& listener = obj.addComponent<Listener>();
  // Half a second is two frames: nothing may arrive after the first. The next three finish the
  // tween and leave two spare frames in which a repeat would show.
  tweens.moveX(h, 3, 0.5f, {.completeOp = "arrived", .completeArg = 7});
  run(1);
  EXPECT_TRUE(listener.args.empty());
  run(3);
  ASSERT_EQ(listener.args.size(), 1u);
  EXPECT_EQ(listener.args[0], Value{7});
}

TEST_F(TweenLifetimeTest, CompletionOperationCanGoToAnotherObject) {
  GameObject& layout = world.create("layout");
  auto& listener = layout.addComponent<Listener>();
  auto& own = obj.addComponent<Listener>();
  // completeTarget replaces the tween's own object as receiver, so the listener on obj must stay
  // empty. The argument carries obj's handle, telling the layout whose tween ended.
  tweens.scaleTo(h, {2, 2}, 0.25f,
                 {.completeOp = "arrived", .completeArg = h, .completeTarget = layout.handle()});
  run(1);
  ASSERT_EQ(listener.args.size(), 1u);
  EXPECT_EQ(listener.args[0], Value{h});
  EXPECT_TRUE(own.args.empty());
}

// ---- removed targets ----

using StartOn = std::function<TweenId(engine::Tweens&, ObjectHandle, TweenOptions)>;

struct KindCase {
  const char* name;
  StartOn start;
};

// Every kind lasts one second, so the single quarter-second frame before the removal leaves each
// unfinished. The value tween changes nothing on the object; the handle only ties its lifetime to
// it.
const KindCase kKinds[] = {
    {"move",
     [](engine::Tweens& t, ObjectHandle h, TweenOptions o) {
       return t.moveTo(h, {5, 5}, 1, std::move(o));
     }},
    {"fade", [](engine::Tweens& t, ObjectHandle h,
                TweenOptions o) { return t.fadeTo(h, 0, 1, std::move(o)); }},
    {"shake", [](engine::Tweens& t, ObjectHandle h,
                 TweenOptions o) { return t.shakePosition(h, 1, 1, std::move(o)); }},
    {"owned value",
     [](engine::Tweens& t, ObjectHandle h, TweenOptions o) {
       return t.value(
           h, 0.f, 1.f, 1, [](float) {}, std::move(o));
     }},
};

TEST(TweenLifetime, ATargetRemovedMidTweenEndsItWithoutCompletion) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& layout = world.create("layout");
    auto& listener = layout.addComponent<Listener>();
    GameObject& target = world.create("target");
    // Gives the fade something to act on; the other kinds do not need it.
    target.addComponent<engine::Image>();
    ObjectHandle h = target.handle();
    int completes = 0;
    int steps = 0;
    // Both ways of hearing a completion are set, the callback and the operation on a layout that
    // outlives the target, so neither can fire unnoticed.
    TweenId id = c.start(world.tweens(), h,
                         {.onStep = [&] { steps++; },
                          .onComplete = [&] { completes++; },
                          .completeOp = "arrived",
                          .completeTarget = layout.handle()});
    world.step(kQuarter);
    target.destroy();
    // Queued, not yet gone: the tween must already leave it alone.
    world.tweens().step();
    // The one step counted came before destroy(); a second would mean the queued object was still
    // being tweened.
    EXPECT_EQ(steps, 1);
    // Two seconds, well past the end the tween would have had.
    for (int i = 0; i < 8; ++i) world.step(kQuarter);

    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(listener.args.empty());
    EXPECT_FALSE(world.tweens().isRunning(id));
    EXPECT_FALSE(world.tweens().isTweening(h));
  }
}

TEST_F(TweenLifetimeTest, ATweenNeverReachesAnObjectThatReusedItsTargetsSlot) {
  tweens.moveX(h, 9, 1);
  run(1);
  obj.destroy();
  world.flushDestroyed();
  GameObject& newcomer = world.create("newcomer");
  ASSERT_EQ(newcomer.handle().index, h.index);  // the slot is reused, with a new generation
  run(4);
  // Three quarters of the move was left, so a tween matched by slot index alone would have carried
  // the newcomer towards 9.
  EXPECT_EQ(newcomer.position(), (Vec3{}));
}

TEST_F(TweenLifetimeTest, ClearingTheWorldFromACallbackLeavesTheOtherTweensSafe) {
  // Immediate removal of every object while the tweens are mid-step.
  GameObject& other = world.create("other");
  other.addComponent<engine::Image>();
  // The move is started first and ends on the first frame, so its callback empties the world while
  // the fade and the shake on the other object are still in the list.
  tweens.moveX(h, 1, 0.25f, {.onComplete = [&] { world.clear(); }});
  tweens.fadeTo(other.handle(), 0, 1);
  tweens.shakeRotation(other.handle(), 5, 1);
  run(3);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

// ---- cancelling ----

TEST_F(TweenLifetimeTest, CancelStopsOneTweenAndCancelAllStopsEveryOneOnTheObject) {
  bool moveDone = false;
  TweenId move = tweens.moveX(h, 4, 1, {.onComplete = [&] { moveDone = true; }});
  TweenId turn = tweens.rotateTo(h, 90, 1);
  GameObject& other = world.create("other");
  tweens.moveX(other.handle(), 4, 1);
  run(1);
  tweens.cancel(move);
  EXPECT_FALSE(tweens.isRunning(move));
  EXPECT_TRUE(tweens.isTweening(h));
  run(1);
  // One frame of a one-second move to 4 gives 1. The turn was not cancelled and had two frames: 90
  // * 0.5 = 45.
  EXPECT_FLOAT_EQ(obj.position().x, 1);  // stopped where it was
  EXPECT_FLOAT_EQ(obj.transform().localRotation, 45);

  tweens.cancelAll(h);
  EXPECT_FALSE(tweens.isRunning(turn));
  EXPECT_FALSE(tweens.isTweening(h));
  EXPECT_TRUE(tweens.isTweening(other.handle()));
  // Long enough to finish both tweens on obj had either survived.
  run(4);
  EXPECT_FALSE(moveDone);
  EXPECT_FLOAT_EQ(obj.transform().localRotation, 45);
}

TEST_F(TweenLifetimeTest, IsTweeningCoversTheDelayAndEndsWithTheLastTween) {
  // The delay takes two frames and the move one, so the object counts as tweening until the third.
  tweens.moveX(h, 1, 0.25f, {.delay = 0.5f});
  EXPECT_TRUE(tweens.isTweening(h));
  run(2);
  EXPECT_TRUE(tweens.isTweening(h));
  run(1);
  EXPECT_FALSE(tweens.isTweening(h));
  EXPECT_FALSE(tweens.isTweening({}));
}

// ---- callbacks that change the tweens ----

TEST_F(TweenLifetimeTest, ACompletionCanChainTheNextTweenOnTheSameObject) {
  std::vector<std::string> log;
  // The inner tween is added while the list is being stepped. It must wait for the next frame, so
  // y is still 0 after the first run.
  tweens.moveX(h, 2, 0.25f, {.onComplete = [&] {
                 log.push_back("first");
                 tweens.moveY(h, 3, 0.25f, {.onComplete = [&] { log.push_back("second"); }});
               }});
  run(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(tweens.isTweening(h));  // the chained one, waiting for the next step
  EXPECT_EQ(obj.position().y, 0);
  run(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(obj.position(), (Vec3{2, 3, 0}));
}

TEST_F(TweenLifetimeTest, ACallbackCanCancelTweensStillToStepThisFrame) {
  GameObject& other = world.create("other");
  bool otherDone = false;
  TweenId later = 0;
  // Captured by reference because the second tween's id is known only after this one has been
  // started. Both would end on the same frame, and the earlier one steps first.
  tweens.moveX(h, 1, 0.25f, {.onComplete = [&] { tweens.cancel(later); }});
  later = tweens.moveX(other.handle(), 1, 0.25f, {.onComplete = [&] { otherDone = true; }});
  run(2);
  EXPECT_FALSE(otherDone);
  EXPECT_EQ(other.position().x, 0);
}

TEST_F(TweenLifetimeTest, ATweenCancelledFromItsOwnCallbacksNeverCompletes) {
  struct Case {
    const char* name;
    // The id is passed by reference because the hook is installed before the tween exists; the
    // callback reads it later, once moveX has filled it in.
    std::function<void(TweenOptions&, TweenId&)> hook;
  };
  const Case cases[] = {
      {"onStart", [&](TweenOptions& o, TweenId& id) { o.onStart = [&] { tweens.cancel(id); }; }},
      {"onStep", [&](TweenOptions& o, TweenId&) { o.onStep = [&] { tweens.cancelAll(h); }; }},
      {"onStep clearing", [&](TweenOptions& o, TweenId&) { o.onStep = [&] { tweens.clear(); }; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool done = false;
    TweenId id = 0;
    TweenOptions o{.onComplete = [&] { done = true; }};
    c.hook(o, id);
    // A quarter second ends on the first frame, so the cancel comes in the very step that would
    // complete the tween.
    id = tweens.moveX(h, 1, 0.25f, std::move(o));
    run(2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(tweens.isRunning(id));
  }
}

TEST_F(TweenLifetimeTest, AValueTweenCancelledFromItsUpdateOnTheLastStepNeverCompletes) {
  bool done = false;
  int steps = 0;
  TweenId id = 0;
  id = tweens.value(h, 0.f, 1.f, 0.5f,
                    [&](float v) {
                      // The values are 0.5 and then exactly 1, so the cancel falls on the last
                      // step. The update runs before onStep, which is why onStep is counted once
                      // and not twice.
                      if (v == 1) tweens.cancel(id);
                    },
                    {.onStep = [&] { steps++; }, .onComplete = [&] { done = true; }});
  run(3);
  EXPECT_FALSE(done);
  EXPECT_EQ(steps, 1);
}

TEST_F(TweenLifetimeTest, SteppingFromInsideACallbackIsRefused) {
  int steps = 0;
  // An empty handle means no owner. A nested step that went through would call the update again
  // and raise the count above one.
  tweens.value({}, 0.f, 1.f, 1, [&](float) { steps++; }, {.onStep = [&] { tweens.step(); }});
  testing::internal::CaptureStderr();
  run(1);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(steps, 1);
  EXPECT_NE(log.find("TWEEN"), std::string::npos) << log;
}

TEST_F(TweenLifetimeTest, AMissingTargetStartsNothing) {
  obj.destroy();
  // The destroy is only queued, yet the handle already counts as missing.
  EXPECT_EQ(tweens.moveX(h, 1, 1), 0u);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace

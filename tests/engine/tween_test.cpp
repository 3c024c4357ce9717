// Tests of the world's tweens: exact ends, clocks, delays, loops, speed, effects and bad data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/random.h"
#include "engine/tween/fadeable.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Loop;
using engine::ObjectHandle;
using engine::Space;
using engine::TweenOptions;
using engine::TweenTime;
using engine::Vec2;
using engine::Vec3;
using engine::World;

// Starts tweens on a world, steps it by fixed frames and compares the objects with values worked
// out by hand. The tables run one check over many curves, loops, speeds, shakes or bad arguments,
// usually with a new World per row; the fixture serves the single cases. Where a test needs a
// value partway through, it steps by kQuarter, and where it needs an end that falls between
// frames, by kFrame. Ends are compared exactly, values on the way mostly with a tolerance.
constexpr float kFrame = 1 / 60.f;
// Exact in binary, so elapsed time sums without rounding and leg ends fall on a frame.
constexpr float kQuarter = 0.25f;

// A sprite-like component written elsewhere that joins fades through the interface.
class Glow : public engine::Component, public engine::Fadeable {
 public:
  float alpha() const override { return level; }
  void setAlpha(float a) override { level = a; }
  // Starts away from 1 so that a fade taking its start from another component would give the wrong
  // value.
  float level = 0.8f;
};

class TweenTest : public ::testing::Test {
 protected:
  void run(int frames, float frame = kFrame) {
    for (int i = 0; i < frames; ++i) world.step(frame);
  }

  // The world must stay first: the members below are initialised from it and from each other in
  // this order.
  World world;
  engine::Tweens& tweens = world.tweens();
  GameObject& obj = world.create("obj");
  ObjectHandle h = obj.handle();
};

// ---- exact ends ----

struct EndCase {
  Ease ease;
  bool overshoots;  // passes the end value before settling on it
};

// Only passing the end value counts. InBack dips below its start but not beyond its end, and
// OutBounce touches the end and falls back, so both are false.
constexpr EndCase kEndCases[] = {
    {Ease::Linear, false},      {Ease::OutQuad, false},   {Ease::InBack, false},
    {Ease::OutBack, true},      {Ease::InOutBack, true},  {Ease::OutElastic, true},
    {Ease::InOutElastic, true}, {Ease::OutBounce, false}, {Ease::Spring, true},
    {Ease::InOutExpo, false},
};

TEST(TweenEnds, EveryKindLandsExactlyOnItsTargetWhateverTheCurve) {
  for (const EndCase& c : kEndCases) {
    SCOPED_TRACE(std::string(engine::easeName(c.ease)));
    World world;
    GameObject& mover = world.create("mover");
    mover.transform().localPosition = {0.1f, -0.3f, 2};
    // A turned, scaled parent, so local moves cannot end right by accident of identity maths.
    GameObject& parent = world.create("parent");
    parent.transform().localRotation = 37;
    parent.transform().localScale = {1.7f, 0.6f, 1};
    GameObject& child = world.create("child", &parent);
    auto& image = child.addComponent<engine::Image>();
    image.color.a = 0.9f;

    auto& tw = world.tweens();
    TweenOptions o{.ease = c.ease};
    const float seconds = 0.37f;  // not a whole number of frames: the last one overshoots it
    // The target has only x and y, so z must stay at 2. At 60 frames a second, 0.37 s is 22.2
    // frames, so the tween ends on the 23rd of the 30 stepped.
    tw.moveTo(mover.handle(), {0.7f, 2.3f}, seconds, o);
    tw.moveTo(child.handle(), {-1.9f, 0.45f}, seconds, o, Space::Local);
    tw.scaleTo(child.handle(), {1.3f, 0.7f}, seconds, o);
    tw.rotateTo(child.handle(), 33.3f, seconds, o);
    tw.fadeTo(child.handle(), 0.35f, seconds, o);
    Color color{};
    // An empty handle makes a tween that belongs to no object and only calls its update function.
    tw.value(
        {}, Color{0.1f, 0.2f, 0.3f, 0.4f}, Color{0.9f, 0.55f, 0.05f, 0.7f}, seconds,
        [&](Color v) { color = v; }, o);
    float value = 0;
    tw.value(
        {}, 0.3f, 0.7f, seconds, [&](float v) { value = v; }, o);

    float highest = -1e9f;
    for (int i = 0; i < 30; ++i) {
      world.step(kFrame);
      // Watches one axis of the mover, from -0.3 up to 2.3, for any frame beyond the end.
      highest = std::max(highest, mover.position().y);
    }
    // Exact equality on purpose: start + (end - start) * 1 can round to a neighbour of the end, so
    // the last step has to give the end value itself.
    EXPECT_EQ(mover.position(), (Vec3{0.7f, 2.3f, 2}));
    EXPECT_EQ(child.transform().localPosition, (Vec3{-1.9f, 0.45f, 0}));
    EXPECT_EQ(child.transform().localScale, (Vec3{1.3f, 0.7f, 1}));
    EXPECT_EQ(child.transform().localRotation, 33.3f);
    EXPECT_EQ(image.color.a, 0.35f);
    EXPECT_EQ(color, (Color{0.9f, 0.55f, 0.05f, 0.7f}));
    EXPECT_EQ(value, 0.7f);
    if (c.overshoots) {
      EXPECT_GT(highest, 2.3f + 0.01f) << "the curve never reached the tween";
    } else {
      // Leaves room for float rounding only.
      EXPECT_LE(highest, 2.3f + 1e-5f);
    }
    EXPECT_EQ(tw.activeCount(), 0u);
  }
}

TEST_F(TweenTest, WorldMoveUnderAParentEndsOnTheWorldPoint) {
  GameObject& parent = world.create("parent");
  parent.transform().localPosition = {10, 0, 1};
  parent.transform().localScale = {2, 2, 1};
  GameObject& child = world.create("child", &parent);
  child.transform().localPosition = {0, 0, 3};

  tweens.moveTo(child.handle(), {14, 2}, 0.5f);
  tweens.moveTo(h, {1, 1}, 0.5f, {}, Space::Local);
  run(40);
  // The target has no z, so the child keeps 3 + 1 = 4 in the world.
  EXPECT_EQ(child.position(), (Vec3{14, 2, 4}));
  // Undoing the parent's offset and scale gives x (14 - 10) / 2 = 2 and y 2 / 2 = 1.
  EXPECT_EQ(child.transform().localPosition, (Vec3{2, 1, 3}));
  EXPECT_EQ(obj.transform().localPosition, (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxisToAnotherTween) {
  // An arc: x at a steady pace, y easing out, both ending on their own targets.
  tweens.moveX(h, 6, 1);
  tweens.moveY(h, 3, 0.5f, {.ease = Ease::OutQuad});
  run(2, kQuarter);
  // Halfway through its second at a steady pace, while y has just finished its half second.
  EXPECT_FLOAT_EQ(obj.position().x, 3);
  EXPECT_FLOAT_EQ(obj.position().y, 3);
  run(2, kQuarter);
  // x went on alone after y ended; a move that wrote both axes would have pulled y off 3.
  EXPECT_EQ(obj.position(), (Vec3{6, 3, 0}));
}

// ---- clocks and delay ----

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameClockIsStoppedAndGameTimeOnesWait) {
  GameObject& menu = world.create("menu");
  bool menuDone = false;
  tweens.moveX(menu.handle(), 5, 0.5f,
               {.time = TweenTime::Real, .onComplete = [&] { menuDone = true; }});
  tweens.moveX(h, 5, 0.5f);

  // Scale 0 stops game time only. The four frames are a full real second, twice what the menu's
  // tween needs.
  world.clock().setTimeScale(0);
  run(4, kQuarter);
  EXPECT_TRUE(menuDone);
  EXPECT_EQ(menu.position().x, 5);
  EXPECT_EQ(obj.position().x, 0);
  EXPECT_TRUE(tweens.isTweening(h));

  world.clock().setTimeScale(1);
  run(1, kQuarter);
  // One quarter-second frame is half of the 0.5 s move. Had the stopped frames been saved up, the
  // object would already be at 5.
  EXPECT_FLOAT_EQ(obj.position().x, 2.5f);
}

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScale) {
  tweens.moveX(h, 8, 1);
  world.clock().setTimeScale(0.5f);
  run(2, kQuarter);  // a quarter of a game second
  // Two frames at half scale give 2 * 0.25 * 0.5 = 0.25 game seconds, a quarter of the way to 8.
  EXPECT_FLOAT_EQ(obj.position().x, 2);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItReadsItsStartValueWhenItStarts) {
  int starts = 0;
  // The delay ends exactly on the second frame with nothing left over, so onStart fires there
  // while x is still at its start value.
  tweens.moveX(h, 10, 1, {.delay = 0.5f, .onStart = [&] { starts++; }});
  run(1, kQuarter);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(tweens.isTweening(h));
  obj.transform().localPosition.x = 4;  // moved by something else while the tween waits
  run(1, kQuarter);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(obj.position().x, 4);

  run(2, kQuarter);
  // The start is the 4 read after the delay, not the 0 from when the tween was made, so 6 units
  // remain and half of them are done.
  EXPECT_FLOAT_EQ(obj.position().x, 4 + 6 * 0.5f);
  run(2, kQuarter);
  EXPECT_EQ(obj.position().x, 10);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, TheFrameThatEndsTheDelayCountsItsRemainder) {
  // Lies outside the tween's range, so it shows whether the update has been called yet.
  float v = -1;
  tweens.value({}, 0.f, 1.f, 1, [&](float x) { v = x; }, {.delay = 0.375f});
  run(1, kQuarter);
  EXPECT_EQ(v, -1);
  run(1, kQuarter);
  // The second frame reaches 0.5 s, which is 0.125 s past the delay, and that part already counts.
  EXPECT_FLOAT_EQ(v, 0.125f);
}

// ---- loops ----

struct LoopCase {
  const char* name;
  Loop loop;
  int loops;
  std::vector<float> values;  // after each quarter-second frame of a 1 s linear 0 -> 1
  int completeFrame;          // 1-based; 0 for never
};

// The count is in legs, not round trips, so a ping-pong of 2 ends back at 0 and one of 3 ends at
// 1. A restart shows 0 on the frame where a leg ends and the next begins, except after the last
// leg, which stays at 1. The values after completion repeat because nothing updates them any more.
const LoopCase kLoopCases[] = {
    {"once", Loop::None, -1, {.25f, .5f, .75f, 1, 1, 1}, 4},
    {"restart twice", Loop::Restart, 2, {.25f, .5f, .75f, 0, .25f, .5f, .75f, 1, 1}, 8},
    {"ping-pong there and back", Loop::PingPong, 2, {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0, 0}, 8},
    {"ping-pong three legs",
     Loop::PingPong,
     3,
     {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0, .25f, .5f, .75f, 1, 1},
     12},
    {"ping-pong forever",
     Loop::PingPong,
     -1,
     {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0, .25f, .5f, .75f, 1, .75f, .5f, .25f, 0, .25f},
     0},
    {"restart forever", Loop::Restart, -1, {.25f, .5f, .75f, 0, .25f, .5f, .75f, 0, .25f}, 0},
};

TEST(TweenLoops, RestartOrPingPongForTheirCountAndEndOnTheLastLegsEnd) {
  for (const LoopCase& c : kLoopCases) {
    SCOPED_TRACE(c.name);
    World world;
    float v = -1;
    int completes = 0;
    int completeFrame = 0;
    int frame = 0;
    auto id = world.tweens().value({}, 0.f, 1.f, 1, [&](float x) { v = x; },
                                   {.loop = c.loop, .loops = c.loops, .onComplete = [&] {
                                      completes++;
                                      completeFrame = frame;
                                    }});
    std::vector<float> seen;
    for (size_t i = 0; i < c.values.size(); ++i) {
      // Set before the step, since the completion callback reads it during the step.
      frame = static_cast<int>(i) + 1;
      world.step(kQuarter);
      seen.push_back(v);
    }
    // Exact comparison works because every value is a multiple of a quarter, which a float holds
    // without rounding.
    EXPECT_EQ(seen, c.values);
    EXPECT_EQ(completeFrame, c.completeFrame);
    EXPECT_EQ(completes, c.completeFrame ? 1 : 0);
    EXPECT_EQ(world.tweens().isRunning(id), c.completeFrame == 0);
  }
}

TEST_F(TweenTest, ALongFrameOnALoopingTweenSkipsWholeLegs) {
  float v = -1;
  tweens.value({}, 0.f, 1.f, 0.1f, [&](float x) { v = x; }, {.loop = Loop::PingPong, .loops = -1});
  run(1, 0.25f);  // two and a half legs: halfway along the third, which goes forward
  EXPECT_NEAR(v, 0.5f, 1e-4f);
  run(1, 0.05f);
  // At 0.3 s the third leg has just reached its end; at 0.35 s the fourth is halfway back. The leg
  // length 0.1 is not exact in binary, hence the tolerance.
  EXPECT_NEAR(v, 1.f, 1e-4f);
  run(1, 0.05f);
  EXPECT_NEAR(v, 0.5f, 1e-4f);
}

TEST_F(TweenTest, ALongFrameThatPassesTheLastLegEndsWhereThatLegEnds) {
  float back = -1;
  float forth = -1;
  // Four legs end on the start value, three on the end value; one frame covers them all.
  tweens.value({}, 0.f, 1.f, 0.05f, [&](float x) { back = x; },
               {.loop = Loop::PingPong, .loops = 4});
  tweens.value({}, 0.f, 1.f, 0.05f, [&](float x) { forth = x; },
               {.loop = Loop::PingPong, .loops = 3});
  // The frame holds 0.25 / 0.05 = 5 legs, more than either tween has, so the value must come from
  // the last leg's parity and not from where the time would land.
  run(1, 0.25f);
  EXPECT_EQ(back, 0);
  EXPECT_EQ(forth, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

// ---- speed ----

struct SpeedCase {
  Vec2 from;
  Vec2 to;
  float speed;
  int frames;  // of kQuarter: distance / speed
  Loop loop = Loop::None;
};

// The first row covers a distance of 5 at speed 10, so 0.5 s or 2 frames; the second covers 8 at
// speed 4, so 2 s or 8 frames.
constexpr SpeedCase kSpeedCases[] = {
    {{0, 0}, {3, 4}, 10, 2},
    {{-2, 1}, {6, 1}, 4, 8},
    {{1, 1}, {1, 1}, 5, 1},                  // already there: done on its first step
    {{1, 1}, {1, 1}, 5, 1, Loop::PingPong},  // nothing to loop over, even forever
};

TEST(TweenSpeed, MoveAtASpeedTakesDistanceOverSpeedSeconds) {
  for (const SpeedCase& c : kSpeedCases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y << " at " << c.speed);
    World world;
    GameObject& obj = world.create("arrow");
    obj.setPosition({c.from.x, c.from.y, 0});
    bool done = false;
    world.tweens().moveAtSpeed(obj.handle(), c.to, c.speed,
                               {.loop = c.loop, .onComplete = [&] { done = true; }});
    // Runs every frame but the last, so the check that follows catches a tween that ends early.
    // With one frame it does not run at all.
    for (int i = 0; i + 1 < c.frames; ++i) world.step(kQuarter);
    EXPECT_FALSE(done);
    world.step(kQuarter);
    EXPECT_TRUE(done);
    EXPECT_EQ(obj.position().xy(), c.to);
  }
}

TEST_F(TweenTest, MoveAtASpeedMeasuresTheDistanceWhenItStarts) {
  tweens.moveAtSpeed(h, {8, 0}, 4, {.delay = 0.25f});
  obj.transform().localPosition.x = 6;  // now only 2 units away: half a second
  run(2, kQuarter);
  // The first frame uses up the delay and the second moves 4 * 0.25 = 1 unit from 6. A distance
  // measured at the call would be 8 and take two seconds.
  EXPECT_FLOAT_EQ(obj.position().x, 7);
  run(1, kQuarter);
  EXPECT_FALSE(tweens.isTweening(h));
}

// ---- fades and shakes ----

TEST_F(TweenTest, FadeTakesImageTextAndFadeablesEachFromItsOwnAlpha) {
  auto& image = obj.addComponent<engine::Image>();
  auto& text = obj.addComponent<engine::Text>();
  auto& glow = obj.addComponent<Glow>();
  text.color.a = 0.5f;
  // One call fades all three, each along its own line: after half the time 1 has become 0.5, 0.5
  // has become 0.25 and 0.8 has become 0.4.
  tweens.fadeTo(h, 0, 1);
  run(2, kQuarter);
  EXPECT_FLOAT_EQ(image.color.a, 0.5f);
  EXPECT_FLOAT_EQ(text.color.a, 0.25f);
  EXPECT_FLOAT_EQ(glow.level, 0.4f);
  run(2, kQuarter);
  EXPECT_EQ(image.color.a, 0);
  EXPECT_EQ(text.color.a, 0);
  EXPECT_EQ(glow.level, 0);
}

// A label whose outline fades with it: the fade reaches it through Fadeable, so its own
// setAlpha decides what fading means.
class OutlinedLabel : public engine::Text {
 public:
  void setAlpha(float a) override {
    // The base call still sets the text's own alpha; without it only the outline would fade.
    Text::setAlpha(a);
    outlineColor.a = a;
  }
};

TEST_F(TweenTest, FadeGoesThroughFadeableSoTheComponentDecides) {
  auto& label = obj.addComponent<OutlinedLabel>();
  auto& image = obj.addComponent<engine::Image>();
  image.color = {0.2f, 0.4f, 0.6f, 0.8f};
  // The lookup returns the label, added first, yet the fade below must reach the image as well.
  EXPECT_EQ(obj.getComponent<engine::Fadeable>(), &label) << "Text and Image are Fadeable";
  tweens.fadeTo(h, 0, 1);
  run(2, kQuarter);
  EXPECT_FLOAT_EQ(label.color.a, 0.5f);
  EXPECT_FLOAT_EQ(label.outlineColor.a, 0.5f);
  EXPECT_FLOAT_EQ(image.alpha(), 0.4f);
  EXPECT_FLOAT_EQ(image.color.r, 0.2f) << "only the alpha changes";
  run(2, kQuarter);
  EXPECT_EQ(label.outlineColor.a, 0);
  EXPECT_EQ(image.color.a, 0);
}

// None of these are the values of a new object, so a shake that put back zero or unit scale
// instead of the real rest would be noticed. The defaulted comparison is exact.
struct Rest {
  Vec3 position{2, 3, 1};
  float rotation = 15;
  Vec3 scale{1.5f, 0.5f, 1};
  bool operator==(const Rest&) const = default;
};

Rest restOf(const GameObject& o) {
  return {o.transform().localPosition, o.transform().localRotation, o.transform().localScale};
}

void placeAtRest(GameObject& o) {
  Rest r;
  o.transform().localPosition = r.position;
  o.transform().localRotation = r.rotation;
  o.transform().localScale = r.scale;
}

struct ShakeCase {
  const char* name;
  std::function<engine::TweenId(engine::Tweens&, ObjectHandle, float seconds)> shake;
};

// Wraps the three shakes in one signature, so each shake test can run over all of them with its
// own duration.
const ShakeCase kShakes[] = {
    {"position", [](engine::Tweens& t, ObjectHandle h,
                    float seconds) { return t.shakePosition(h, 0.5f, seconds); }},
    {"rotation", [](engine::Tweens& t, ObjectHandle h,
                    float seconds) { return t.shakeRotation(h, 10, seconds); }},
    {"scale", [](engine::Tweens& t, ObjectHandle h,
                 float seconds) { return t.shakeScale(h, 0.2f, seconds); }},
};

TEST_F(TweenTest, ShakesJitterAndThenPutTheObjectBackAtRest) {
  // A fixed seed makes the jitter, and so the count of moved frames, the same on every run.
  engine::random().seed(7);
  for (const ShakeCase& c : kShakes) {
    SCOPED_TRACE(c.name);
    placeAtRest(obj);
    // 0.3 s is about 18 of the 25 frames below, leaving some in which the object must be at rest.
    c.shake(tweens, h, 0.3f);
    int moved = 0;
    for (int i = 0; i < 25; ++i) {
      world.step(kFrame);
      // Counts the frames in which the object is anywhere but its rest.
      moved += restOf(obj) == Rest{} ? 0 : 1;
    }
    EXPECT_GT(moved, 10);
    EXPECT_EQ(restOf(obj), Rest{});
  }
}

TEST_F(TweenTest, ACancelledShakePutsTheObjectBackAtRest) {
  engine::random().seed(8);
  for (const ShakeCase& c : kShakes) {
    SCOPED_TRACE(c.name);
    placeAtRest(obj);
    auto id = c.shake(tweens, h, 1);
    run(5);
    ASSERT_NE(restOf(obj), Rest{});
    tweens.cancel(id);
    // Nothing steps between the cancel and this check, so cancel itself has to restore the object.
    EXPECT_EQ(restOf(obj), Rest{});
  }
}

TEST_F(TweenTest, ShakesStartedMidShakeStillEndAtTheFirstRest) {
  // Rapid hits: each new shake starts while the object is off-centre.
  engine::random().seed(9);
  for (const ShakeCase& c : kShakes) {
    SCOPED_TRACE(c.name);
    placeAtRest(obj);
    // Each shake lasts about 30 frames and the next hit comes after 4, so they overlap. A later
    // shake must not take the displaced pose it starts from as its rest.
    for (int hit = 0; hit < 3; ++hit) {
      c.shake(tweens, h, 0.5f);
      run(4);
      ASSERT_NE(restOf(obj), Rest{});
    }
    // Outlasts the final shake, whose remaining time is about 26 frames.
    run(40);
    EXPECT_EQ(restOf(obj), Rest{});
  }
}

// ---- bad data ----

struct BadCase {
  const char* name;
  std::function<engine::TweenId(engine::Tweens&, ObjectHandle)> start;
  // A piece of the message that names the problem, so an error about something else does not pass.
  const char* log;
};

// Every row aims at x 5, which lets one check cover them all.
const BadCase kBadCases[] = {
    {"negative duration", [](engine::Tweens& t, ObjectHandle h) { return t.moveX(h, 5, -1); },
     "duration"},
    {"duration not a number",
     [](engine::Tweens& t, ObjectHandle h) { return t.moveX(h, 5, std::nanf("")); }, "duration"},
    {"zero speed",
     [](engine::Tweens& t, ObjectHandle h) {
       return t.moveAtSpeed(h, {5, 0}, 0);
     },
     "speed"},
    // Would otherwise loop without end inside one step.
    {"zero-length loop forever",
     [](engine::Tweens& t, ObjectHandle h) {
       return t.moveX(h, 5, 0, {.loop = Loop::Restart, .loops = -1});
     },
     "cannot loop"},
    {"loop count zero",
     [](engine::Tweens& t, ObjectHandle h) {
       // Half a frame long, so once the bad count is dropped a single play fits into the one step
       // the test makes.
       return t.moveX(h, 5, 1.f / 120, {.loop = Loop::PingPong, .loops = 0});
     },
     "loop count"},
};

TEST(TweenBadData, IsLoggedAndTheTweenPlaysOnceAtOnce) {
  for (const BadCase& c : kBadCases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& obj = world.create("obj");
    bool done = false;
    testing::internal::CaptureStderr();
    // The capture closes before any step, so the complaint must come from the starting call.
    auto id = c.start(world.tweens(), obj.handle());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("TWEEN"), std::string::npos) << log;
    EXPECT_NE(log.find(c.log), std::string::npos) << log;
    // Bad arguments do not refuse the tween: it gets a real id, and code waiting for its end is
    // not left hanging.
    ASSERT_NE(id, 0u);
    world.step(kFrame);
    // The rows set no completion callback, so the end is read from the tween's id.
    done = !world.tweens().isRunning(id);
    EXPECT_TRUE(done);
    EXPECT_EQ(obj.position().x, 5);
  }
}

TEST(TweenBadData, FadeAlphaOutsideZeroToOneIsClamped) {
  World world;
  GameObject& obj = world.create("obj");
  auto& image = obj.addComponent<engine::Image>();
  testing::internal::CaptureStderr();
  world.tweens().fadeTo(obj.handle(), 3, 0.1f);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("alpha"), std::string::npos) << log;
  // Lowered before the first step, because an image already opaque would make the final check
  // prove nothing.
  image.color.a = 0.2f;
  // Ten frames are about 0.17 s, past the 0.1 s fade.
  for (int i = 0; i < 10; ++i) world.step(kFrame);
  EXPECT_EQ(image.color.a, 1);
}

}  // namespace

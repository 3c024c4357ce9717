// Tests of the actions tween events bind to (screens, objects, other tweens) and of
// onEnabledGameObject's enable event and clips.
#include "components/tween_editor.h"

#include <gtest/gtest.h>

#include "components/on_enabled_game_object.h"
#include "components/tween_alpha_to.h"
#include "engine/skeleton/rig_loader.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/text.h"
#include "tests/components/tween_fixture.h"

namespace {

using components::onEnabledGameObject;
using components::TweenAlphaTo;
using componenttest::TweenFixture;

// Drives tween components through whole frames and checks what their events cause. Each
// ActionsTest case builds hidden objects, binds calls to onComplete by receiver, operation name
// and argument, and then shows the object, which sets its tween going. Results appear only as the
// world is stepped, so the frame counts carry the timing checks. The last two tests use the plain
// fixture and cover a component whose onStart fires on showing and which hands clip names to a
// skeleton.
class ActionsTest : public TweenFixture {
 protected:
  /// A hidden fade of 0.25 s with no wait; shown, it completes after 16 frames.
  TweenAlphaTo& fade(const char* name) {
    // The object stays hidden while it is configured, because its components wake when it is
    // shown; values set after that would come too late for the first run.
    engine::GameObject& o = hidden(name);
    o.addComponent<engine::Text>();
    auto& f = o.addComponent<TweenAlphaTo>();
    f.waitTime = 0;
    f.tweenTime = 0.25f;
    return f;
  }
};

TEST_F(ActionsTest, CompletionShowsHidesAndDestroysObjectsByName) {
  TweenAlphaTo& f = fade("Fade");
  engine::GameObject& next = hidden("Next");
  engine::GameObject& old = world.create("Old");
  engine::ObjectHandle doomed = world.create("Doomed").handle();
  engine::ObjectHandle self = f.gameObject().handle();
  f.onComplete.addCall(self, "ShowObject", next.handle());
  f.onComplete.addCall(self, "HideObject", old.handle());
  f.onComplete.addCall(self, "DestroyObject", doomed);
  f.gameObject().setActive(true);
  // 15 of the 16 frames the fade needs (0.25 s * 64) have passed, so none of the bound calls may
  // have run yet.
  frames(15);
  EXPECT_FALSE(next.activeSelf());
  frames(1);
  EXPECT_TRUE(next.activeSelf());
  EXPECT_FALSE(old.activeSelf());
  // The doomed object is checked a frame later than the other two, and through its handle, since a
  // reference could not be used once it is gone.
  frames(1);
  EXPECT_EQ(world.get(doomed), nullptr);
}

TEST_F(ActionsTest, ATweenPlaysTheNextOne) {
  TweenAlphaTo& first = fade("First");
  TweenAlphaTo& second = fade("Second");
  record(second);
  second.gameObject().setActive(true);
  // Showing the second fade set off its own run. The noted calls are wiped and that tween is
  // cancelled, so whatever is recorded from here on comes from PlayTween.
  recorder->calls.clear();
  world.tweens().cancelAll(second.gameObject().handle());
  first.onComplete.addCall(first.gameObject().handle(), "PlayTween", second.gameObject().handle());
  first.gameObject().setActive(true);
  // 16 frames finish the first fade, and the second must not have reported by then. The 17 frames
  // that follow cover its own 16 with one to spare.
  run(0.25);
  EXPECT_TRUE(recorder->calls.empty());
  run(0.25 + componenttest::kFrame);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"started", "completed"}));
}

TEST_F(ActionsTest, CompletionLoadsAScreenBesideOrInPlaceOfTheCurrentOne) {
  world.screens().add("Next",
                      [](engine::ScreenBuild& b) { b.world().create("Marker", &b.root()); });
  auto markers = [&] {
    int n = 0;
    for (engine::GameObject* r : world.roots()) n += r->find("Marker") != nullptr;
    return n;
  };
  // The additive pass goes first, so its marker is still in the world when the second pass loads
  // in place; a count of 1 then shows that the old copy went too.
  for (bool additive : {true, false}) {
    SCOPED_TRACE(additive);
    engine::ObjectHandle stays = world.create("Stays").handle();
    TweenAlphaTo& f = fade("Fade");
    f.onComplete.addCall(f.gameObject().handle(), additive ? "LoadLevelAdditive" : "LoadLevel",
                         std::string("Next"));
    f.gameObject().setActive(true);
    run(0.5);
    EXPECT_EQ(world.get(stays) != nullptr, additive);
    // Added: the screen joins, the current one keeps its name. Loaded: it alone is left.
    EXPECT_EQ(markers(), 1);
    EXPECT_EQ(world.screens().current(), additive ? "" : "Next");
  }
}

TEST_F(TweenFixture, OnEnabledFiresEveryTimeItsObjectIsShown) {
  engine::GameObject& o = hidden("Banner");
  auto& c = o.addComponent<onEnabledGameObject>();
  c.onStart.addCall(recorder->gameObject().handle(), "started");
  for (int i = 0; i < 3; ++i) {
    o.setActive(true);
    frames(1);
    o.setActive(false);
  }
  EXPECT_EQ(recorder->count("started"), 3);
}

TEST_F(TweenFixture, OnEnabledPlaysAClipOnceOnItsSkeleton) {
  auto rig = engine::sharedRig("Archer_1");
  ASSERT_TRUE(rig);
  engine::GameObject& hero = world.create("Hero");
  auto& skeleton = hero.addComponent<engine::Skeleton>(rig);
  hero.addComponent<onEnabledGameObject>();
  for (const char* op : {"setAnim", "setAnimation"}) {
    SCOPED_TRACE(op);
    // The looping idle clip is put back before each name, so the second pass cannot succeed on
    // what the first one left behind.
    skeleton.animation().setAnimation(0, "idle", true);
    EXPECT_TRUE(hero.sendMessage(op, std::string("attack")));
    EXPECT_EQ(skeleton.animation().currentName(), "attack");
    EXPECT_FALSE(skeleton.animation().currentLoops());
  }
  // Without a skeleton, or with one that has no rig, nothing happens.
  engine::GameObject& bare = world.create("Bare");
  // There is nothing to read back here: the call only has to return on an object with no skeleton.
  bare.addComponent<onEnabledGameObject>().setAnimation("attack");
  engine::GameObject& empty = world.create("Empty");
  empty.addComponent<engine::Skeleton>();
  empty.addComponent<onEnabledGameObject>().setAnim("attack");
  EXPECT_EQ(empty.getComponent<engine::Skeleton>()->animation().currentName(), "");
}

}  // namespace

// Tests of the scene tree, component lifecycle, queued removal, messages and single instances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "tests/engine/lifecycle_recorder.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::World;
using enginetest::Log;
using enginetest::Recorder;

// Builds small object trees in a fresh World, drives them by hand and compares names, pointers,
// positions or logged calls with exact expectations. Calls such as setActive, setParent and
// addComponent take effect at once, and lifecycle tests read the log between them. Frame hooks and
// start wait for step, while destroy just queues an object until step or flushDestroyed removes
// it. Lifecycle order is checked through recorders that share one log. Handles are taken before a
// removal, because references to the objects are no longer valid after it.
constexpr float kFrame = 1 / 60.f;

// Keeps the order of the list, so comparing the result checks sibling order as well as membership,
// and a failure prints names instead of addresses.
std::vector<std::string> namesOf(const std::vector<GameObject*>& objects) {
  std::vector<std::string> names;
  for (auto* o : objects) names.push_back(o->name());
  return names;
}

// ---- tree ----

TEST(ObjectTree, ChildrenKeepOrderAndMoveBySiblingIndex) {
  World world;
  GameObject& parent = world.create("parent");
  world.create("a", &parent);
  world.create("b", &parent);
  GameObject& c = world.create("c", &parent);
  EXPECT_EQ(namesOf(parent.children()), (std::vector<std::string>{"a", "b", "c"}));

  // Index 0 pushes the others back by one: a, b, c becomes c, a, b.
  c.setSiblingIndex(0);
  EXPECT_EQ(namesOf(parent.children()), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(c.siblingIndex(), 0u);
  c.setSiblingIndex(99);  // past the end: last
  EXPECT_EQ(c.siblingIndex(), 2u);

  // Re-parenting appends after the new parent's children and leaves the old list.
  GameObject& other = world.create("other");
  world.create("x", &other);
  // The move to index 99 put c last again, so the list is a, b, c here and child(0) is a, not c.
  parent.child(0)->setParent(&other);
  EXPECT_EQ(namesOf(other.children()), (std::vector<std::string>{"x", "a"}));
  EXPECT_EQ(namesOf(parent.children()), (std::vector<std::string>{"b", "c"}));
  // Objects created with a parent never show up among the roots, and the roots come in creation
  // order.
  EXPECT_EQ(namesOf(world.roots()), (std::vector<std::string>{"parent", "other"}));
}

// getComponent keeps its answers: one asked before a component came must not stay null.
struct Base : engine::Component {};
// Found by its own type and as a Base, so one added component has to answer two different lookups.
struct Derived : Base {};
struct Other : engine::Component {};
// Not a Component itself, so a lookup by this type must get from a component to an unrelated base
// class of the same object.
struct Interface {
  virtual ~Interface() = default;
};
struct Both : engine::Component, Interface {};

TEST(ObjectTree, ComponentLookupsFollowComponentsAddedLater) {
  engine::World world;
  engine::GameObject& obj = world.create("Obj");
  // Asking before anything is added matters: these two null answers are the ones that must not
  // survive the later additions.
  EXPECT_EQ(obj.getComponent<Base>(), nullptr);
  EXPECT_EQ(obj.getComponent<Interface>(), nullptr);
  auto& other = obj.addComponent<Other>();
  // Other is not a Base, so adding it must not turn the earlier null into a wrong match.
  EXPECT_EQ(obj.getComponent<Base>(), nullptr);
  auto& derived = obj.addComponent<Derived>();
  EXPECT_EQ(obj.getComponent<Base>(), &derived);
  EXPECT_EQ(obj.getComponent<Derived>(), &derived);
  EXPECT_EQ(obj.getComponent<Other>(), &other);
  auto& both = obj.addComponent<Both>();
  // The Interface part of a Both can lie at another address than its Component part, so the
  // expected pointer is converted first.
  EXPECT_EQ(obj.getComponent<Interface>(), static_cast<Interface*>(&both));
  // Both derives from Component directly and not from Base, so this answer has to stay what it
  // was.
  EXPECT_EQ(obj.getComponent<Base>(), &derived) << "the first of a kind, as before";
}

// The tree is root with children a and sibling, then b under a, and deep under b. Paths by name
// and by position are checked against the same nodes.
TEST(ObjectTree, FindsByNamePathChildPositionsAndDepth) {
  World world;
  GameObject& root = world.create("root");
  GameObject& a = world.create("a", &root);
  world.create("sibling", &root);
  GameObject& b = world.create("b", &a);
  GameObject& deep = world.create("deep", &b);

  EXPECT_EQ(root.find("a"), &a);
  EXPECT_EQ(root.find("a/b"), &b);
  EXPECT_EQ(root.find("a/b/deep"), &deep);
  EXPECT_EQ(root.find("b"), nullptr) << "find looks at direct children only";
  // A path fails as a whole when one part is missing, whether that is the last part, as here, or
  // the first, as in the next check.
  EXPECT_EQ(root.find("a/missing"), nullptr);
  EXPECT_EQ(root.find("missing/b"), nullptr);
  EXPECT_EQ(root.find(""), nullptr);

  // Each number picks a child one level further down: child 0 of root is a, child 0 of a is b, and
  // child 0 of b is deep.
  EXPECT_EQ(root.childAt({0, 0, 0}), &deep);
  EXPECT_EQ(root.childAt({1}), root.find("sibling"));
  // Node a has one child, so position 3 is out of range and gives null. In the next check root has
  // two children, so 2 is just past the end.
  EXPECT_EQ(root.childAt({0, 3}), nullptr);
  EXPECT_EQ(root.childAt({2}), nullptr);

  EXPECT_EQ(root.findDeep("deep"), &deep);
  EXPECT_EQ(root.findDeep("root"), nullptr) << "only descendants";
}

// Two objects share the name: one nested under the first child, one directly under root. A search
// level by level would return the direct child, so expecting the nested one pins the order down.
TEST(ObjectTree, FindDeepIsDepthFirst) {
  World world;
  GameObject& root = world.create("root");
  GameObject& first = world.create("first", &root);
  GameObject& nested = world.create("target", &first);
  world.create("target", &root);
  EXPECT_EQ(root.findDeep("target"), &nested);
}

// The unsuitable targets are created before the live one, so a search that just took the first
// match by name would return the wrong object.
TEST(ObjectTree, WorldFindSkipsInactiveAndDyingObjects) {
  World world;
  GameObject& off = world.create("target");
  off.setActive(false);
  GameObject& hidden = world.create("holder");
  hidden.setActive(false);
  // This target is active itself, but its holder is not, so the search must look at the state of
  // the whole chain of parents.
  world.create("target", &hidden);
  GameObject& dying = world.create("target");
  // Queued but not flushed: the object still exists while find runs and has to be passed over.
  dying.destroy();
  GameObject& shown = world.create("shown");
  GameObject& live = world.create("target", &shown);

  EXPECT_EQ(world.find("target"), &live);
  // With the live one switched off, four objects named target still exist and none of them
  // qualifies.
  live.setActive(false);
  EXPECT_EQ(world.find("target"), nullptr);
}

// Placement of a two-level parent chain. The grandparent has just a position and a rotation, while
// the parent can also be mirrored and scaled.
struct ParentPlacement {
  const char* name;
  Vec3 grandPosition;
  float grandRotation;
  Vec3 position;
  float rotation;
  bool flip;
  Vec3 scale;
};

class ObjectReparent : public ::testing::TestWithParam<ParentPlacement> {};

// Moves an object under the chain and out again with its world position kept. The first half
// checks that the world position is unchanged, the second that the way back restores the numbers
// it began with.
TEST_P(ObjectReparent, KeepWorldRoundTripsThePosition) {
  const ParentPlacement& p = GetParam();
  World world;
  GameObject& grand = world.create("grand");
  grand.transform().localPosition = p.grandPosition;
  grand.transform().localRotation = p.grandRotation;
  GameObject& parent = world.create("parent", &grand);
  parent.transform().localPosition = p.position;
  parent.transform().localRotation = p.rotation;
  parent.transform().flipY = p.flip;
  parent.transform().localScale = p.scale;

  const Vec3 where{37.5f, -12.f, 3.f};
  GameObject& obj = world.create("obj");
  obj.transform().localPosition = where;

  // Keeping the world position means the local one is recomputed against the parents. In the
  // "moved" case the parent is at (100, 50, 1), so (37.5, -12, 3) becomes (-62.5, -62, 2) locally.
  obj.setParent(&parent, true);
  Vec3 inside = obj.position();
  EXPECT_NEAR(inside.x, where.x, 1e-3);
  EXPECT_NEAR(inside.y, where.y, 1e-3);
  EXPECT_NEAR(inside.z, where.z, 1e-5);

  // Without a parent, local and world placement are the same, so the checks below can read
  // localPosition directly.
  obj.setParent(nullptr, true);
  EXPECT_NEAR(obj.transform().localPosition.x, where.x, 1e-3);
  EXPECT_NEAR(obj.transform().localPosition.y, where.y, 1e-3);
  EXPECT_NEAR(obj.transform().localPosition.z, where.z, 1e-5);
}

// Values follow the struct's field order: name, grandparent position and rotation, then parent
// position, rotation, flip and scale. The names become part of the test names, so they must be
// unique and hold letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    ObjectParents, ObjectReparent,
    ::testing::Values(ParentPlacement{"moved", {}, 0, {100, 50, 1}, 0, false, {1, 1, 1}},
                      ParentPlacement{"rotated", {}, 0, {-20, 8, 0}, 37, false, {1, 1, 1}},
                      ParentPlacement{"scaled", {}, 0, {5, 5, 0}, 0, false, {2, 0.5f, 1}},
                      ParentPlacement{"mirrored", {}, 0, {40, -3, 2}, 0, true, {1, 1, 1}},
                      ParentPlacement{
                          "all", {10, 20, -1}, -70, {-15, 30, 4}, 125, true, {1.5f, 3, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectTree, WithoutKeepWorldTheLocalPlacementStays) {
  World world;
  GameObject& parent = world.create("parent");
  parent.transform().localPosition = {100, 0, 0};
  GameObject& obj = world.create("obj");
  obj.transform().localPosition = {10, 0, 0};
  // The flag is left out, so the local numbers are kept and the object jumps in the world, from x
  // 10 to 100 + 10 = 110.
  obj.setParent(&parent);
  EXPECT_EQ(obj.transform().localPosition, (Vec3{10, 0, 0}));
  EXPECT_NEAR(obj.position().x, 110, 1e-4);
}

// The mirror reverses the child's x offset and leaves y alone: 100 - 10 = 90, with y still 5. The
// sense of rotation reverses too, so 30 degrees reads as -30.
TEST(ObjectTree, MirroredParentFlipsChildrenAcrossItsOrigin) {
  World world;
  GameObject& parent = world.create("parent");
  parent.transform().localPosition = {100, 0, 0};
  parent.transform().flipY = true;
  GameObject& child = world.create("child", &parent);
  child.transform().localPosition = {10, 5, 0};
  child.transform().localRotation = 30;

  EXPECT_NEAR(child.position().x, 90, 1e-4);
  EXPECT_NEAR(child.position().y, 5, 1e-4);
  EXPECT_TRUE(child.mirrored());
  EXPECT_NEAR(child.rotation(), -30, 1e-3) << "a mirror turns counter-clockwise into clockwise";

  GameObject& grandchild = world.create("grandchild", &child);
  // Mirroring depends on whether the number of flips along the chain is odd. The parent's flip and
  // this one make two, so the result is unmirrored.
  grandchild.transform().flipY = true;
  EXPECT_FALSE(grandchild.mirrored()) << "two mirrors cancel";
}

// The wanted point is (0, 10, 3) away from the parent. Undoing the parent's quarter turn
// counter-clockwise brings (0, 10) to (10, 0), and z is a plain difference, 5 - 2 = 3.
TEST(ObjectTree, SetPositionPlacesInWorldUnderARotatedParent) {
  World world;
  GameObject& parent = world.create("parent");
  parent.transform().localPosition = {50, 50, 2};
  parent.transform().localRotation = 90;
  GameObject& child = world.create("child", &parent);
  child.setPosition({50, 60, 5});
  EXPECT_NEAR(child.transform().localPosition.x, 10, 1e-4);
  EXPECT_NEAR(child.transform().localPosition.y, 0, 1e-4);
  EXPECT_NEAR(child.transform().localPosition.z, 3, 1e-6);
}

// ---- lifecycle ----

class ObjectLifecycle : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order of declaration, so this must stay above world.
  // Recorders hold a reference to it and write to it from onDestroy.
  Log log;  // outlives the world, whose teardown still records
  World world;
};

// Two frames are needed to show which calls repeat: start appears in the first one alone, while
// the three frame hooks come in both, with fixedUpdate ahead of update.
TEST_F(ObjectLifecycle, RunsInOrderOnAnActiveObject) {
  GameObject& obj = world.create("obj");
  obj.addComponent<Recorder>(log, "r", enginetest::kEveryHook);
  EXPECT_EQ(log, (Log{"r.awake", "r.onEnable"})) << "awake and onEnable run on adding";

  world.step(kFrame);
  world.step(kFrame);
  EXPECT_EQ(log, (Log{"r.awake", "r.onEnable", "r.start", "r.fixedUpdate", "r.update",
                      "r.lateUpdate", "r.fixedUpdate", "r.update", "r.lateUpdate"}));
}

TEST_F(ObjectLifecycle, FrameHooksRunOnlyWhenOptedIn) {
  GameObject& obj = world.create("obj");
  // No hooks are asked for, yet awake, onEnable and start still arrive. Opting in concerns just
  // the calls made every frame.
  obj.addComponent<Recorder>(log, "none");
  obj.addComponent<Recorder>(log, "late", engine::kHookLateUpdate);
  world.step(kFrame);
  // Both starts come before the first lateUpdate, in the order the components were added.
  EXPECT_EQ(log, (Log{"none.awake", "none.onEnable", "late.awake", "late.onEnable", "none.start",
                      "late.start", "late.lateUpdate"}));
}

TEST_F(ObjectLifecycle, AwakeWaitsForTheObjectToBecomeActive) {
  GameObject& parent = world.create("parent");
  // Done before the recorder is added, since adding a component to an active object would run
  // awake at once.
  parent.setActive(false);
  GameObject& child = world.create("child", &parent);
  child.addComponent<Recorder>(log, "r", engine::kHookUpdate);
  world.step(kFrame);
  EXPECT_TRUE(log.empty()) << "nothing runs under an inactive parent";

  // Activation runs awake and onEnable inside this call, down in the child, but leaves start to
  // the next step.
  parent.setActive(true);
  EXPECT_EQ(log, (Log{"r.awake", "r.onEnable"}));
  world.step(kFrame);
  EXPECT_EQ(log, (Log{"r.awake", "r.onEnable", "r.start", "r.update"}));
}

// The middle step runs while the object is inactive and must leave no entry. The last one shows
// update following onEnable without a second start.
TEST_F(ObjectLifecycle, StartRunsOnceAcrossReactivation) {
  GameObject& obj = world.create("obj");
  obj.addComponent<Recorder>(log, "r", engine::kHookUpdate);
  world.step(kFrame);
  obj.setActive(false);
  world.step(kFrame);
  obj.setActive(true);
  world.step(kFrame);
  EXPECT_EQ(log, (Log{"r.awake", "r.onEnable", "r.start", "r.update", "r.onDisable", "r.onEnable",
                      "r.update"}));
}

TEST_F(ObjectLifecycle, DeactivatingAParentReachesItsActiveChildrenOnly) {
  GameObject& parent = world.create("parent");
  parent.addComponent<Recorder>(log, "parent", engine::kHookUpdate);
  GameObject& on = world.create("on", &parent);
  on.addComponent<Recorder>(log, "on", engine::kHookUpdate);
  GameObject& off = world.create("off", &parent);
  off.addComponent<Recorder>(log, "off");
  // This object is off by its own flag, not through its parent. Switching the parent off and on
  // must therefore neither call its component nor turn it back on.
  off.setActive(false);
  world.step(kFrame);
  // Drops the calls from setup and the first frame, so the checks below show just what toggling
  // the parent causes.
  log.clear();

  parent.setActive(false);
  // The parent is told before its child, both when switching off and when switching on. Removal
  // goes the other way round, children first.
  EXPECT_EQ(log, (Log{"parent.onDisable", "on.onDisable"}));
  world.step(kFrame);
  EXPECT_EQ(log.size(), 2u) << "no updates while inactive";
  parent.setActive(true);
  EXPECT_EQ(log, (Log{"parent.onDisable", "on.onDisable", "parent.onEnable", "on.onEnable"}));
  EXPECT_FALSE(off.activeInHierarchy());
}

TEST_F(ObjectLifecycle, MovingUnderAnInactiveParentDisablesAndBack) {
  GameObject& off = world.create("off");
  off.setActive(false);
  GameObject& obj = world.create("obj");
  obj.addComponent<Recorder>(log, "r");
  log.clear();
  // The object's own active flag never changes here. The new parent's state alone causes the
  // onDisable, and it comes inside setParent without waiting for a step.
  obj.setParent(&off);
  EXPECT_EQ(log, (Log{"r.onDisable"}));
  obj.setParent(nullptr);
  EXPECT_EQ(log, (Log{"r.onDisable", "r.onEnable"}));
}

TEST_F(ObjectLifecycle, DisabledComponentStartsWhenEnabled) {
  GameObject& obj = world.create("obj");
  auto& r = obj.addComponent<Recorder>(log, "r", engine::kHookUpdate);
  // onEnable already ran when the component was added, so disabling now logs onDisable. Start has
  // not run yet and is held back until the component is enabled again.
  r.setEnabled(false);
  world.step(kFrame);
  EXPECT_EQ(log, (Log{"r.awake", "r.onEnable", "r.onDisable"}));

  r.setEnabled(true);
  world.step(kFrame);
  EXPECT_EQ(log,
            (Log{"r.awake", "r.onEnable", "r.onDisable", "r.onEnable", "r.start", "r.update"}));
}

// Adds a recorder to its own object from its first update.
class Spawner : public engine::Component {
 public:
  // Asks for update alone and logs nothing itself, so whatever the log holds comes from the
  // recorder it adds.
  explicit Spawner(Log& log) : log_(log) { useHooks(engine::kHookUpdate); }
  void update() override {
    // Without this guard a further recorder would be added in each frame, and the expected log
    // would no longer match.
    if (spawned_) return;
    spawned_ = true;
    gameObject().addComponent<Recorder>(log_, "new", engine::kHookUpdate | engine::kHookLateUpdate);
  }

 private:
  Log& log_;
  bool spawned_ = false;
};

// The recorder arrives in the middle of the update phase and asks for lateUpdate, which is still
// to come in that frame. It has to wait all the same, so that no frame hook runs ahead of start.
TEST_F(ObjectLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject& obj = world.create("obj");
  obj.addComponent<Spawner>(log);
  world.step(kFrame);
  EXPECT_EQ(log, (Log{"new.awake", "new.onEnable"})) << "no lateUpdate before its start";
  world.step(kFrame);
  EXPECT_EQ(log, (Log{"new.awake", "new.onEnable", "new.start", "new.update", "new.lateUpdate"}));
}

TEST_F(ObjectLifecycle, DestroyRunsChildrenFirstDisableThenDestroy) {
  GameObject& parent = world.create("parent");
  parent.addComponent<Recorder>(log, "parent");
  GameObject& child = world.create("child", &parent);
  child.addComponent<Recorder>(log, "child");
  world.step(kFrame);
  log.clear();

  // Only the parent is queued. Its child goes with it and gets its calls first, and each object
  // finishes onDisable and onDestroy before the next one begins.
  parent.destroy();
  EXPECT_TRUE(log.empty()) << "removal is queued";
  world.step(kFrame);
  EXPECT_EQ(log,
            (Log{"child.onDisable", "child.onDestroy", "parent.onDisable", "parent.onDestroy"}));
}

// awake and onEnable ran on adding, so their counterparts are owed even though no frame was seen.
// Being queued before the step keeps start and the three frame hooks away.
TEST_F(ObjectLifecycle, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
  GameObject& obj = world.create("obj");
  obj.addComponent<Recorder>(log, "r", enginetest::kEveryHook);
  obj.destroy();
  world.step(kFrame);
  EXPECT_EQ(log, (Log{"r.awake", "r.onEnable", "r.onDisable", "r.onDestroy"}));
}

TEST_F(ObjectLifecycle, ObjectThatNeverWokeGetsNoDestroyCalls) {
  GameObject& obj = world.create("obj");
  // Must come before addComponent: on an active object awake would run immediately, and the
  // removal would then log onDisable and onDestroy.
  obj.setActive(false);
  obj.addComponent<Recorder>(log, "r");
  obj.destroy();
  world.step(kFrame);
  EXPECT_TRUE(log.empty());
  // Silence in the log does not mean the object was kept: it is removed like any other.
  EXPECT_EQ(world.objectCount(), 0u);
}

// ---- queued removal and handles ----

// Destroys its object in update and checks what is still reachable in the same phase.
class SelfDestroyer : public engine::Component {
 public:
  // lateUpdate is asked for as well, so that its absence after the destroy means something.
  SelfDestroyer() { useHooks(engine::kHookUpdate | engine::kHookLateUpdate); }
  void update() override {
    World& w = world();
    engine::ObjectHandle h = gameObject().handle();
    gameObject().destroy();
    // Passing true makes the lookup include objects that are queued for removal. The lookup below
    // leaves it out and must give null.
    sameObjectWhileDying = w.get(h, true) == &gameObject();
    resolvesWhileDying = w.get(h) != nullptr;
    countWhileDying = w.objectCount();
  }
  void lateUpdate() override { lateRan = true; }
  // The first three fields start at values the test would reject, so an update that never ran
  // cannot pass. lateRan starts false, as it must stay false.
  bool sameObjectWhileDying = false;
  bool resolvesWhileDying = true;
  size_t countWhileDying = 0;
  bool lateRan = false;
};

TEST(ObjectDestroy, DyingObjectIsReachableByEvenDyingOnlyAndSkipsLaterPhases) {
  World world;
  GameObject& obj = world.create("obj");
  obj.addComponent<SelfDestroyer>();
  // Watch from another object, which outlives the removal.
  struct Watch : engine::Component {
    // A raw pointer to a component that goes away at the end of the frame. It may be read in
    // lateUpdate, before the removal, but not after step returns.
    SelfDestroyer* target = nullptr;
    // These start at the opposite of what is expected, so the test fails if lateUpdate never
    // copies the real results over.
    bool sameObject = false, resolved = true, lateRan = true;
    size_t count = 0;
    Watch() { useHooks(engine::kHookLateUpdate); }
    void lateUpdate() override {
      sameObject = target->sameObjectWhileDying;
      resolved = target->resolvesWhileDying;
      count = target->countWhileDying;
      lateRan = target->lateRan;
    }
  };
  GameObject& watcher = world.create("watcher");
  auto& w = watcher.addComponent<Watch>();
  w.target = obj.getComponent<SelfDestroyer>();
  // Taken now, because obj is a dangling reference once the step has removed the object.
  engine::ObjectHandle h = obj.handle();
  world.step(kFrame);

  EXPECT_TRUE(w.sameObject) << "the object is intact until the flush";
  EXPECT_FALSE(w.resolved) << "a plain lookup no longer finds a dying object";
  // The dying object still counts until it is removed: itself and the watcher make two.
  EXPECT_EQ(w.count, 2u);
  EXPECT_FALSE(w.lateRan) << "a dying object gets no later frame hooks";
  EXPECT_EQ(world.get(h, true), nullptr) << "gone once the frame has run";
  EXPECT_EQ(world.objectCount(), 1u);
}

// Flushes by hand instead of stepping, so the slot is free before the next create. The new object
// gets the same index, and the handles must still differ, or an old handle would find the wrong
// object.
TEST(ObjectDestroy, StaleHandleStaysNullWhenTheSlotIsReused) {
  World world;
  GameObject& first = world.create("first");
  engine::ObjectHandle old = first.handle();
  first.destroy();
  world.flushDestroyed();
  EXPECT_EQ(world.get(old), nullptr);

  GameObject& second = world.create("second");
  EXPECT_EQ(second.handle().index, old.index) << "the freed slot is reused";
  EXPECT_NE(second.handle(), old);
  EXPECT_EQ(world.get(old), nullptr);
  EXPECT_EQ(world.get(old, true), nullptr);
  EXPECT_EQ(world.get(second.handle()), &second);
  // A default-made handle refers to nothing, even though live objects exist.
  EXPECT_EQ(world.get(engine::ObjectHandle{}), nullptr);
}

TEST(ObjectDestroy, SubtreeGoesWithItsParent) {
  World world;
  GameObject& root = world.create("root");
  GameObject& child = world.create("child", &root);
  GameObject& grandchild = world.create("grandchild", &child);
  GameObject& bystander = world.create("bystander");
  // Collected up front, since after the flush the references to these three can no longer be used.
  engine::ObjectHandle handles[] = {root.handle(), child.handle(), grandchild.handle()};
  // Queued child-then-parent: the parent's removal must not trip over the child's.
  child.destroy();
  root.destroy();
  world.flushDestroyed();
  for (auto h : handles) EXPECT_EQ(world.get(h, true), nullptr);
  EXPECT_EQ(world.objectCount(), 1u);
  EXPECT_EQ(namesOf(world.roots()), (std::vector<std::string>{bystander.name()}));
}

// Removes another object from its own onDestroy.
class TakesAlong : public engine::Component {
 public:
  // Holds a handle instead of a reference, so the lookup in onDestroy gives null if the other
  // object is already gone or queued.
  explicit TakesAlong(engine::ObjectHandle other) : other_(other) {}
  void onDestroy() override {
    if (GameObject* o = world().get(other_)) o->destroy();
  }

 private:
  engine::ObjectHandle other_;
};

// The second object is queued while the flush is already under way, so the flush must also take up
// entries added during its run. One call has to leave the world empty.
TEST(ObjectDestroy, RemovalQueuedByOnDestroyHappensInTheSameFlush) {
  World world;
  GameObject& other = world.create("other");
  GameObject& obj = world.create("obj");
  obj.addComponent<TakesAlong>(other.handle());
  engine::ObjectHandle otherHandle = other.handle();
  obj.destroy();
  world.flushDestroyed();
  EXPECT_EQ(world.get(otherHandle, true), nullptr);
  EXPECT_EQ(world.objectCount(), 0u);
}

// ---- operations by name ----

class Target : public engine::Component {
 public:
  explicit Target(int bonus) {
    // The bonus tells two components apart when they get the same message. The value passed must
    // hold an int, as std::get throws on another type.
    addOperation("hit",
                 [this, bonus](const engine::Value& v) { total += std::get<int>(v) + bonus; });
    // An operation that replaces itself while running must finish on its original code.
    addOperation("once", [this](const engine::Value&) {
      addOperation("once", [this](const engine::Value&) { onceAgain++; });
      // Runs after the operation has been replaced and still reads the captured this. If replacing
      // destroyed the running function at once, this line would use a dead capture.
      onceFirst++;
    });
  }
  int total = 0;
  int onceFirst = 0;
  int onceAgain = 0;
};

TEST(ObjectMessages, SendMessageReachesEveryComponentThatHasTheOperation) {
  Log unused;
  World world;
  GameObject& obj = world.create("obj");
  auto& a = obj.addComponent<Target>(0);
  auto& b = obj.addComponent<Target>(100);
  obj.addComponent<Recorder>(unused, "plain");  // no operations

  EXPECT_TRUE(obj.sendMessage("hit", 5));
  // One message with 5 reaches both components: 5 + 0 here and 5 + 100 in the other. The result is
  // true although the recorder on the same object has no such operation.
  EXPECT_EQ(a.total, 5);
  EXPECT_EQ(b.total, 105);
  EXPECT_FALSE(obj.sendMessage("miss"));

  // The free function takes a handle instead of an object, so it can report false when the object
  // is dying or gone.
  EXPECT_TRUE(engine::sendMessage(world, obj.handle(), "hit", 1));
  EXPECT_EQ(a.total, 6);
  engine::ObjectHandle h = obj.handle();
  obj.destroy();
  EXPECT_FALSE(engine::sendMessage(world, h, "hit", 1)) << "a dying object takes no messages";
  world.flushDestroyed();
  EXPECT_FALSE(engine::sendMessage(world, h, "hit", 1));
}

TEST(ObjectMessages, CallByNameRunsOneComponentsOperation) {
  World world;
  GameObject& obj = world.create("obj");
  auto& t = obj.addComponent<Target>(1);
  EXPECT_TRUE(t.hasOperation("hit"));
  EXPECT_FALSE(t.hasOperation("nope"));
  EXPECT_TRUE(t.call("hit", 2));
  EXPECT_EQ(t.total, 3);
  EXPECT_FALSE(t.call("nope"));

  EXPECT_TRUE(t.call("once"));
  // The first call ran the original and put the replacement in place, so this one runs the
  // replacement and each counter ends at 1.
  EXPECT_TRUE(t.call("once"));
  EXPECT_EQ(t.onceFirst, 1);
  EXPECT_EQ(t.onceAgain, 1);
}

// ---- single instance ----

class Director : public engine::Component, public engine::SingleInstance<Director> {
 public:
  // Keeps the answer so tests can read it. A refused claim also queues the component's own object
  // for removal, with no further code here.
  void awake() override { claimed = claimInstance(); }
  bool claimed = false;
};

// Director::instance is static and shared by these tests, so a slot still set when a world goes
// would make the next test's first Director a copy.
TEST(SingleInstance, SecondCopyRemovesItsOwnObject) {
  World world;
  GameObject& first = world.create("first");
  auto& owner = first.addComponent<Director>();
  GameObject& second = world.create("second");
  // The object is active, so awake runs inside this call and the claim is already refused when it
  // returns. The copy can be read just until the step removes it.
  auto& copy = second.addComponent<Director>();
  engine::ObjectHandle secondHandle = second.handle();

  EXPECT_TRUE(owner.claimed);
  EXPECT_FALSE(copy.claimed);
  EXPECT_TRUE(second.destroyQueued());
  world.step(kFrame);
  EXPECT_EQ(world.get(secondHandle, true), nullptr);
  EXPECT_EQ(Director::instance, &owner) << "removing the copy leaves the owner's claim";
  EXPECT_FALSE(first.destroyQueued());
}

TEST(SingleInstance, SlotClearsWithItsOwnerAndANewCopyTakesIt) {
  World world;
  GameObject& first = world.create("first");
  first.addComponent<Director>();
  first.destroy();
  world.flushDestroyed();
  EXPECT_EQ(Director::instance, nullptr);

  GameObject& next = world.create("next");
  auto& successor = next.addComponent<Director>();
  EXPECT_TRUE(successor.claimed);
  EXPECT_EQ(Director::instance, &successor);
  // Clearing the whole world has to empty the slot too, just as removing the owner did above.
  world.clear();
  EXPECT_EQ(Director::instance, nullptr);
}

// The dormant component is added first, but its awake has not run, so it holds no claim and the
// later live one becomes the owner. Order of waking decides, not order of adding.
TEST(SingleInstance, CopyOnAnInactiveObjectClaimsOnlyWhenActivated) {
  World world;
  GameObject& dormant = world.create("dormant");
  dormant.setActive(false);
  auto& late = dormant.addComponent<Director>();
  GameObject& live = world.create("live");
  auto& owner = live.addComponent<Director>();
  EXPECT_EQ(Director::instance, &owner);

  dormant.setActive(true);
  EXPECT_FALSE(late.claimed);
  EXPECT_TRUE(dormant.destroyQueued());
  world.clear();
  EXPECT_EQ(Director::instance, nullptr);
}

}  // namespace

// Tests of cached world transforms: any local change or re-parent up the tree is seen below it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace {

using engine::Affine;
using engine::GameObject;
using engine::World;

// The world matrix built from scratch, the way the cache must agree with.
Affine fromScratch(const GameObject& obj) {
  // Each parent's matrix multiplies on the left, so leaf ends as root * mid * leaf. The order
  // matters, because these matrices hold turns and uneven scales that do not commute.
  Affine m = obj.transform().localMatrix();
  for (const GameObject* p = obj.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
  return m;
}

// Compares the cached frame with the recomputed one number by number, so an uneven scale or a
// mirror that leaves the position right still shows up.
void expectSameFrame(const GameObject& obj, const char* what) {
  Affine want = fromScratch(obj), got = obj.worldMatrix();
  for (auto [g, w] : {std::pair{got.a, want.a},
                      {got.b, want.b},
                      {got.c, want.c},
                      {got.d, want.d},
                      {got.tx, want.tx},
                      {got.ty, want.ty}})
    EXPECT_NEAR(g, w, 1e-3) << what;
  // Depth is not part of the 2D matrix, so it is checked apart as a plain sum of local z,
  // untouched by a parent's turn or scale. For the fixture's leaf that is 3 + 2 + 1 = 6.
  float z = 0;
  for (const GameObject* o = &obj; o; o = o->parent()) z += o->transform().localPosition.z;
  EXPECT_NEAR(obj.position().z, z, 1e-5) << what;
}

// root -> mid -> leaf, with a second root to move things under.
class ObjectTransformCache : public ::testing::Test {
 public:
  ObjectTransformCache() {
    root.transform().localPosition = {10, 5, 1};
    root.transform().localRotation = 30;
    mid.transform().localPosition = {4, 0, 2};
    mid.transform().localRotation = -15;
    // Uneven scale beside a rotation makes a wrong multiplication order visible in the result.
    mid.transform().localScale = {2, 1, 1};
    leaf.transform().localPosition = {1, 2, 3};
    other.transform().localPosition = {-50, 20, -4};
    other.transform().localRotation = 90;
    // Turned, mirrored and at another depth, so moving something under this root changes more than
    // its position.
    other.transform().flipY = true;
  }
  // Members are initialised in this order, before the constructor's body runs. The world must come
  // first because it creates the objects, and each parent must come before its child.
  World world;
  GameObject& root = world.create("root");
  GameObject& mid = world.create("mid", &root);
  GameObject& leaf = world.create("leaf", &mid);
  GameObject& other = world.create("other");
};

struct Change {
  const char* name;
  // Gets the running test's own fixture. The lambdas below live outside the class, which is why
  // the fixture's members are public.
  std::function<void(ObjectTransformCache&)> apply;
};

// GoogleTest finds this by argument lookup and prints the change's name in place of raw bytes.
void PrintTo(const Change& c, std::ostream* os) {
  *os << c.name;
}

class ObjectTransformChanges : public ObjectTransformCache,
                               public ::testing::WithParamInterface<Change> {};

TEST_P(ObjectTransformChanges, LeafFollowsAfterItWasCached) {
  expectSameFrame(leaf, "before");  // builds and caches the whole chain
  GetParam().apply(*this);
  expectSameFrame(leaf, GetParam().name);
  // Checks the middle as well, which for leafReparented is the object that should not have moved.
  expectSameFrame(mid, GetParam().name);
}

// The last argument turns each name into part of the test's name, so the names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ObjectTransforms, ObjectTransformChanges,
    ::testing::Values(
        Change{"rootMoved", [](auto& f) { f.root.transform().localPosition.x += 7; }},
        Change{"rootTurned", [](auto& f) { f.root.transform().localRotation = 200; }},
        Change{"rootScaled",
               [](auto& f) {
                 // Uneven scale above mid's -15 degree turn skews the leaf's frame.
                 f.root.transform().localScale = {0.5f, 3, 1};
               }},
        Change{"rootMirrored", [](auto& f) { f.root.transform().flipY = true; }},
        Change{"rootDepth", [](auto& f) { f.root.transform().localPosition.z = -9; }},
        Change{"midTurnedThroughAHeldReference",
               [](auto& f) {
                 // A cache that took the call to transform() as its only sign of change would be
                 // rebuilt by the read below and then miss the write.
                 engine::Transform& t = f.mid.transform();
                 (void)f.leaf.position();  // read between taking the reference and writing
                 t.localRotation += 45;
               }},
        Change{"midReparented", [](auto& f) { f.mid.setParent(&f.other); }},
        Change{"midReparentedKeepingWorld", [](auto& f) { f.mid.setParent(&f.other, true); }},
        Change{"midToTheTop", [](auto& f) { f.mid.setParent(nullptr); }},
        Change{"leafReparented", [](auto& f) { f.leaf.setParent(&f.other); }},
        Change{"wholeTransformAssigned",
               [](auto& f) { f.root.transform() = f.other.transform(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectTransformCache, ReparentMovesTheWholeSubtree) {
  GameObject& deeper = world.create("deeper", &leaf);
  deeper.transform().localPosition = {0.5f, 0, 0};
  engine::Vec3 before = deeper.position();
  // Only mid's own link changes; leaf and deeper keep their parents and must still notice.
  mid.setParent(&other);
  expectSameFrame(deeper, "after re-parent");
  EXPECT_GT(std::abs(deeper.position().x - before.x), 1) << "moved with its new ancestor";
  EXPECT_TRUE(deeper.mirrored()) << "under a mirrored ancestor now";
  // The local values were kept on the way out, so going back under root restores the first
  // position.
  mid.setParent(&root);
  EXPECT_NEAR(deeper.position().x, before.x, 1e-3);
  EXPECT_NEAR(deeper.position().y, before.y, 1e-3);
  EXPECT_FALSE(deeper.mirrored());
}

TEST_F(ObjectTransformCache, ReadPassSeesChangesMadeBeforeIt) {
  (void)leaf.position();
  // Written after the leaf was cached and just before the pass, so the first read inside it has to
  // rebuild.
  root.transform().localRotation = 75;
  world.beginTransformReads();
  expectSameFrame(leaf, "first read in the pass");
  expectSameFrame(leaf, "again in the pass");
  world.endTransformReads();
  // What was settled during the pass must not outlive it.
  root.transform().localPosition.y = -30;
  expectSameFrame(leaf, "after the pass");
}

TEST_F(ObjectTransformCache, DestroyedParentsSlotReusedDoesNotConfuseTheChild) {
  (void)leaf.position();
  GameObject& fresh = world.create("fresh");
  fresh.transform().localPosition = {100, 100, 0};
  // The leaf is not read by the test here, so its last read still dates from when it was under
  // mid.
  leaf.setParent(&fresh);
  mid.destroy();
  world.flushDestroyed();
  // Made after the flush, so it can take the place mid left. A cache that knew a parent by its
  // slot alone would then keep mid's old frame.
  GameObject& again = world.create("again");
  again.transform().localPosition = {-7, 3, 0};
  leaf.setParent(&again);
  expectSameFrame(leaf, "under an object made after a removal");
}

}  // namespace

// Tests of the world pass: sprite quads through the camera, the back-to-front sort, drawables.
#include "engine/render/world_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/skeleton_renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/rig_loader.h"
#include "tests/engine/recording_renderer.h"

namespace {

using engine::SpriteRenderer;
using engine::Vec2;
using enginetest::DrawCall;

/// A camera at the origin showing 10 units of height on 1920x1080: 108 pixels per unit.
class RenderWorldPass : public ::testing::Test {
 protected:
  // The sorting layer table is shared by the whole process, not kept by the world. It is saved
  // here and put back in the destructor, so a test that replaces it does not change the order in
  // later tests.
  RenderWorldPass() {
    engine::setVerbose(false);
    world.create("Camera").addComponent<engine::Camera>();
    layersBefore = engine::sortingLayers();
  }
  ~RenderWorldPass() override { engine::setSortingLayers(layersBefore); }

  // Returns the component so that a test can change it before drawn(). The object's name doubles
  // as the sprite's name, which is how the recorded calls are told apart. The size of one unit
  // spares most tests from giving the recorder a pixel size.
  SpriteRenderer& sprite(const std::string& name, Vec2 size = {1, 1}) {
    auto& s = world.create(name).addComponent<SpriteRenderer>();
    s.sprite = "Sprites/" + name;
    s.size = size;
    return s;
  }
  // Runs one world pass and returns its sprite names in drawing order. The record is cleared
  // first, so afterwards rec.calls describes this pass alone and its index 0 is the first thing
  // drawn.
  std::vector<std::string> drawn() {
    rec.calls.clear();
    engine::drawWorld(world, rec);
    return rec.names(DrawCall::Kind::Quad);
  }
  // Uses a default CameraView, which agrees with the fixture's camera because that one also keeps
  // its defaults. World (1, 1) becomes (960 + 108, 540 - 108) = (1068, 432): y points up in the
  // world and down on the screen.
  Vec2 screen(Vec2 w) const {
    engine::CameraView v;
    return v.worldToScreen(w);
  }

  engine::World world;
  // Takes the place of a real backend: it notes the draw calls, so the tests can compare names and
  // corners without reading pixels.
  enginetest::RecordingRenderer rec;
  std::vector<std::string> layersBefore;
};

// The fields stand in order of weight: the layer decides first, then the order within it, then z,
// and a later key counts just when the earlier ones are equal.
struct SortKey {
  const char* layer;
  int order;
  float z;
};
// The keys belong to sprites A, B and C, created in that order. The expected names leave out the
// "Sprites/" prefix and run from the first drawn, at the back, to the last, in front.
struct SortCase {
  const char* name;
  SortKey a, b, c;
  std::vector<std::string> expected;
};

class RenderSorting : public RenderWorldPass, public ::testing::WithParamInterface<SortCase> {};

TEST_P(RenderSorting, BackToFront) {
  const SortCase& sc = GetParam();
  // The creation order A, B, C is part of the test, since it settles the case where all three keys
  // are equal.
  for (auto [name, key] : {std::pair{"A", sc.a}, {"B", sc.b}, {"C", sc.c}}) {
    SpriteRenderer& s = sprite(name);
    s.setSortingLayer(key.layer);
    s.orderInLayer = key.order;
    // These objects have no parent, so the local z is also the depth in the world.
    s.gameObject().transform().localPosition.z = key.z;
  }
  std::vector<std::string> want;
  for (const auto& n : sc.expected) want.push_back("Sprites/" + n);
  EXPECT_EQ(drawn(), want);
}

// The cases set the keys against each other. In layerBeatsOrder, A has the lowest order, -5, yet
// comes last because Foreground lies over Default and Background. In orderBeatsZ, A is farthest at
// z 10 but its order 1 puts it last, and z then places C (0) before B (-10). In
// unknownLayerIsDefault, B lands between Background and Foreground, where Default belongs.
INSTANTIATE_TEST_SUITE_P(RenderSortKeys, RenderSorting,
                         ::testing::Values(SortCase{"layerBeatsOrder",
                                                    {"Foreground", -5, 0},
                                                    {"Background", 10, 0},
                                                    {"Default", 0, 0},
                                                    {"B", "C", "A"}},
                                           SortCase{"orderInLayer",
                                                    {"Default", 2, 0},
                                                    {"Default", -1, 0},
                                                    {"Default", 0, 0},
                                                    {"B", "C", "A"}},
                                           SortCase{"fartherZFirst",
                                                    {"Default", 0, 0},
                                                    {"Default", 0, 5},
                                                    {"Default", 0, -3},
                                                    {"B", "A", "C"}},
                                           SortCase{"orderBeatsZ",
                                                    {"Default", 1, 10},
                                                    {"Default", 0, -10},
                                                    {"Default", 0, 0},
                                                    {"C", "B", "A"}},
                                           SortCase{"unknownLayerIsDefault",
                                                    {"Foreground", 0, 0},
                                                    {"NoSuchLayer", 0, 0},
                                                    {"Background", 0, 0},
                                                    {"C", "B", "A"}},
                                           SortCase{"tiesKeepCreationOrder",
                                                    {"Default", 0, 1},
                                                    {"Default", 0, 1},
                                                    {"Default", 0, 1},
                                                    {"A", "B", "C"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderWorldPass, DepthIncludesTheParents) {
  SpriteRenderer& near = sprite("Near");
  SpriteRenderer& far = sprite("Far");
  // Far has z 0 of its own and gets 4 from this parent, which puts it behind Near at 2. Sorting by
  // local z would give the opposite order, and so would creation order. The test counts on
  // setParent() keeping the child's local position.
  engine::GameObject& back = world.create("Back");
  back.transform().localPosition.z = 4;
  far.gameObject().setParent(&back);
  near.gameObject().transform().localPosition.z = 2;
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Sprites/Far", "Sprites/Near"}));
}

TEST_F(RenderWorldPass, ChangedLayerTableReordersExistingSprites) {
  ASSERT_TRUE(engine::setSortingLayers({"Back", "Front"}));
  sprite("A").setSortingLayer("Back");
  sprite("B").setSortingLayer("Front");
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Sprites/A", "Sprites/B"}));
  // The sprites are not given their layers again, so their order has to follow the table in force
  // when they are drawn and not the one from when they were set.
  ASSERT_TRUE(engine::setSortingLayers({"Front", "Back"}));
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Sprites/B", "Sprites/A"}));
}

// An empty table and one that repeats a name are both turned down, and a refused call leaves the
// current table untouched.
TEST_F(RenderWorldPass, BadLayerTablesAreRefused) {
  EXPECT_FALSE(engine::setSortingLayers({}));
  EXPECT_FALSE(engine::setSortingLayers({"Back", "Front", "Back"}));
  EXPECT_EQ(engine::sortingLayers(), layersBefore);
}

// Rotation is in degrees, counter-clockwise. The pivot is a fraction of the size measured from the
// bottom left: {0, 0} is that corner and {0.5, 0.5} the centre. It is the point that lands on the
// object's position.
struct QuadCase {
  const char* name;
  float rotation;
  bool mirror;  // the transform's flipY, which mirrors x
  Vec2 scale;
  Vec2 position;
  Vec2 size;
  Vec2 pivot;
  // The sprite's own flips, set on the component and separate from the mirror on the transform
  // above.
  bool flipX, flipY;
  // They name corners of the image, not of the result: after a mirror in x, tl lies on the right.
  Vec2 tl, tr, br, bl;  // world corners of the image
};

class RenderQuads : public RenderWorldPass, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(RenderQuads, WorldMatrixMapsTheCorners) {
  const QuadCase& q = GetParam();
  SpriteRenderer& s = sprite("Quad", q.size);
  s.pivot = q.pivot;
  s.flipX = q.flipX;
  s.flipY = q.flipY;
  engine::Transform& t = s.gameObject().transform();
  t.localRotation = q.rotation;
  // With this set on the transform, the image corner at (-1, 0.5) moves to (1, 0.5): x changes
  // sign and y does not.
  t.flipY = q.mirror;
  t.localScale = {q.scale.x, q.scale.y, 1};
  t.localPosition = {q.position.x, q.position.y, 0};
  // Stops here if the quad was not drawn, before the first recorded call is read.
  ASSERT_EQ(drawn().size(), 1u);
  const DrawCall& c = rec.calls[0];
  // The same order as the recorded corners: clockwise from the top left of an unflipped image.
  Vec2 want[4] = {q.tl, q.tr, q.br, q.bl};
  for (int i = 0; i < 4; ++i) {
    Vec2 px = screen(want[i]);
    // A hundredth of a pixel leaves room for float rounding, far less than a wrong transform would
    // cause.
    EXPECT_NEAR(c.corners[i].x, px.x, 1e-2) << "corner " << i;
    EXPECT_NEAR(c.corners[i].y, px.y, 1e-2) << "corner " << i;
  }
}

// In rotated90 the top left corner (-1, 0.5) turns to (-0.5, -1), by (x, y) to (-y, x). In
// scaledThenRotated a unit square is first stretched to 2 x 1 and then turned, which gives the
// same corners; turning first would leave it lying flat. In flipXAboutPivot the pivot is the left
// edge, so the image swings over to x -2 to 0 instead of staying in place.
INSTANTIATE_TEST_SUITE_P(RenderQuadTransforms, RenderQuads,
                         ::testing::Values(QuadCase{"moved",
                                                    0,
                                                    false,
                                                    {1, 1},
                                                    {1, 1},
                                                    {2, 1},
                                                    {0.5f, 0.5f},
                                                    false,
                                                    false,
                                                    {0, 1.5f},
                                                    {2, 1.5f},
                                                    {2, 0.5f},
                                                    {0, 0.5f}},
                                           QuadCase{"rotated90",
                                                    90,
                                                    false,
                                                    {1, 1},
                                                    {0, 0},
                                                    {2, 1},
                                                    {0.5f, 0.5f},
                                                    false,
                                                    false,
                                                    {-0.5f, -1},
                                                    {-0.5f, 1},
                                                    {0.5f, 1},
                                                    {0.5f, -1}},
                                           QuadCase{"mirroredObject",
                                                    0,
                                                    true,
                                                    {1, 1},
                                                    {0, 0},
                                                    {2, 1},
                                                    {0.5f, 0.5f},
                                                    false,
                                                    false,
                                                    {1, 0.5f},
                                                    {-1, 0.5f},
                                                    {-1, -0.5f},
                                                    {1, -0.5f}},
                                           QuadCase{"nonUniformScale",
                                                    0,
                                                    false,
                                                    {2, 3},
                                                    {0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    false,
                                                    false,
                                                    {-1, 1.5f},
                                                    {1, 1.5f},
                                                    {1, -1.5f},
                                                    {-1, -1.5f}},
                                           QuadCase{"scaledThenRotated",
                                                    90,
                                                    false,
                                                    {2, 1},
                                                    {0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    false,
                                                    false,
                                                    {-0.5f, -1},
                                                    {-0.5f, 1},
                                                    {0.5f, 1},
                                                    {0.5f, -1}},
                                           QuadCase{"bottomLeftPivot",
                                                    0,
                                                    false,
                                                    {1, 1},
                                                    {0, 0},
                                                    {2, 1},
                                                    {0, 0},
                                                    false,
                                                    false,
                                                    {0, 1},
                                                    {2, 1},
                                                    {2, 0},
                                                    {0, 0}},
                                           QuadCase{"flipXAboutPivot",
                                                    0,
                                                    false,
                                                    {1, 1},
                                                    {0, 0},
                                                    {2, 1},
                                                    {0, 0},
                                                    true,
                                                    false,
                                                    {0, 1},
                                                    {-2, 1},
                                                    {-2, 0},
                                                    {0, 0}},
                                           QuadCase{"flipY",
                                                    0,
                                                    false,
                                                    {1, 1},
                                                    {0, 0},
                                                    {2, 1},
                                                    {0.5f, 0.5f},
                                                    false,
                                                    true,
                                                    {-1, -0.5f},
                                                    {1, -0.5f},
                                                    {1, 0.5f},
                                                    {-1, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderWorldPass, NativeSizeFromPixelsPerUnit) {
  // The recorder has no image files, so a test that needs a sprite's pixel size enters it here.
  rec.spriteSizes["Sprites/Native"] = {200, 100};
  // A size of zero asks for the image's own size: 200 x 100 pixels at 50 per unit give 4 x 2
  // units.
  SpriteRenderer& s = sprite("Native", {0, 0});
  s.pixelsPerUnit = 50;
  ASSERT_EQ(drawn().size(), 1u);
  // 4 x 2 world units at 108 pixels each.
  EXPECT_NEAR(rec.calls[0].corners[1].x - rec.calls[0].corners[0].x, 432, 1e-2);
  // Bottom left minus top left is positive because y grows downwards on the screen: 2 * 108 = 216.
  EXPECT_NEAR(rec.calls[0].corners[3].y - rec.calls[0].corners[0].y, 216, 1e-2);
  s.pixelsPerUnit = 0;  // bad data: the default 100 pixels per unit
  ASSERT_EQ(drawn().size(), 1u);
  // At 100 pixels per unit the image is 2 units wide, and 2 * 108 = 216, half of the width before.
  EXPECT_NEAR(rec.calls[0].corners[1].x - rec.calls[0].corners[0].x, 216, 1e-2);
}

// Apart from the first, each sprite has one reason of its own to be left out, so an extra name in
// the result tells which rule failed.
TEST_F(RenderWorldPass, DrawsOnlyWhatCanBeSeen) {
  sprite("Shown").color = {1, 0, 0, 0.5f};
  sprite("Hidden").gameObject().setActive(false);
  sprite("Disabled").setEnabled(false);
  // Nothing updates the world between this call and the draw, so a destroyed object must vanish
  // from the picture at once.
  sprite("Dying").gameObject().destroy();
  // Has neither a size of its own nor a pixel size in the recorder, so there is nothing to work
  // out its quad from.
  sprite("NoPixelSize", {0, 0});
  // Half the view is 960 / 108, about 8.9 units wide, so a sprite one unit across at x 40 is far
  // outside it.
  sprite("OffScreen").gameObject().setPosition({40, 0, 0});
  sprite("Empty").sprite.clear();
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Sprites/Shown"}));
  // The tint reaches the renderer unchanged, alpha included.
  EXPECT_EQ(rec.calls[0].color, (engine::Color{1, 0, 0, 0.5f}));

  engine::World other;
  // This world has a camera of its own, so an empty record cannot be put down to the lack of one.
  other.create("Camera").addComponent<engine::Camera>();
  rec.calls.clear();
  engine::drawWorld(other, rec);
  EXPECT_TRUE(rec.calls.empty()) << "another world's sprites were drawn";
}

TEST_F(RenderWorldPass, NothingWithoutACamera) {
  // A separate world, because the fixture's already has a camera. The sprite in it has a name and
  // a size, so the camera is the one thing it lacks.
  engine::World bare;
  auto& s = bare.create("S").addComponent<SpriteRenderer>();
  s.sprite = "Sprites/S";
  s.size = {1, 1};
  engine::drawWorld(bare, rec);
  EXPECT_TRUE(rec.calls.empty());
}

/// Stands in for a skeleton: two attachments that sort around a plain sprite.
class TwoAttachments : public engine::WorldDrawable {
 public:
  void collectDraws(engine::DrawList& out) override {
    // Added with the front piece first, so the expected order comes about just when the list is
    // sorted after collecting.
    for (auto [name, order] : {std::pair{"Sprites/Arm", 2}, {"Sprites/Body", 0}}) {
      engine::WorldQuad q;
      q.sprite = name;
      // A unit square at the origin, in the middle of the view, so it is not culled.
      engine::quadCorners({0, 0}, 0, {1, 1}, false, false, q.corners);
      q.order = order;
      // The layer a plain sprite also starts in, which leaves the order to decide between these
      // quads and the Bow.
      q.layer = engine::defaultSortingLayerIndex();
      out.add(q);
    }
  }
};

TEST_F(RenderWorldPass, OtherDrawablesJoinTheSameSort) {
  // Order 1 lies between Body at 0 and Arm at 2, so the sprite must split the two quads of a
  // single drawable.
  sprite("Bow").orderInLayer = 1;
  world.create("Archer").addComponent<TwoAttachments>();
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Sprites/Body", "Sprites/Bow", "Sprites/Arm"}));
}

TEST_F(RenderWorldPass, SkeletonSortsAsOneCharacter) {
  auto rig = engine::sharedRig("Archer_1");
  // The test needs this rig to load, and the skeleton below is built on it.
  ASSERT_TRUE(rig);
  engine::GameObject& archer = world.create("Archer");
  // Half size, feet below the centre: the whole archer in view, nothing culled.
  archer.transform().localScale = {0.5f, 0.5f, 1};
  archer.transform().localPosition = {0, -4, 0};
  auto& skeleton = archer.addComponent<engine::Skeleton>(rig);
  archer.addComponent<engine::SkeletonRenderer>().orderInLayer = 1;
  // Orders 2 and 0 enclose the skeleton's 1. Ground is created after Arrow but must still come
  // first.
  sprite("Arrow").orderInLayer = 2;
  sprite("Ground").orderInLayer = 0;
  // The skeleton's quads in its own slot order, taken straight from it without the world pass, as
  // the reference for what the pass draws.
  std::vector<engine::SpriteQuad> own;
  skeleton.collectDraws(own);
  // With a single quad the comparison of the order below would prove nothing.
  ASSERT_GT(own.size(), 1u);

  std::vector<std::string> names = drawn();
  // The two extra quads are Ground and Arrow. A different count ends the test here, since the loop
  // below indexes names and calls by own.size().
  ASSERT_EQ(names.size(), own.size() + 2);
  EXPECT_EQ(names.front(), "Sprites/Ground");
  EXPECT_EQ(names.back(), "Sprites/Arrow");
  for (size_t i = 0; i < own.size(); ++i) {
    // Shifted by one because Ground takes index 0. The skeleton's quads share one order, so their
    // sequence must survive the sort, and no plain sprite may come between them.
    EXPECT_EQ(names[i + 1], own[i].sprite) << "slot order changed at " << i;
    for (int k = 0; k < 4; ++k) {
      // The skeleton reports corners in world units, while the recorded ones are in pixels.
      Vec2 px = screen(own[i].corners[k]);
      EXPECT_NEAR(rec.calls[i + 1].corners[k].x, px.x, 1e-2);
      EXPECT_NEAR(rec.calls[i + 1].corners[k].y, px.y, 1e-2);
    }
  }
}

// Checks the corner arithmetic without a camera. The top left corner (-1, 0.5) is mirrored to (1,
// 0.5), turned to (-0.5, 1) and moved by the centre to (4.5, 6). The flip comes before the turn;
// the other way round would give (5.5, 4).
TEST(RenderQuadCorners, CentreRotationSizeAndFlip) {
  Vec2 c[4];
  engine::quadCorners({5, 5}, 90, {2, 1}, true, false, c);
  // Mirrored in x, then turned a quarter: the image's top edge runs down its left side.
  Vec2 want[4] = {{4.5f, 6}, {4.5f, 4}, {5.5f, 4}, {5.5f, 6}};
  for (int i = 0; i < 4; ++i) {
    // Tighter than in the tests above, since these are small world units and not pixels in the
    // hundreds.
    EXPECT_NEAR(c[i].x, want[i].x, 1e-5) << i;
    EXPECT_NEAR(c[i].y, want[i].y, 1e-5) << i;
  }
}

}  // namespace

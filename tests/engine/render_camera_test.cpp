// Tests of the world camera: the fit to any window, screen-world round trips, the active one.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/object/world.h"

namespace {

using engine::Camera;
using engine::CameraView;
using engine::Vec2;

// A different struct from the WindowCase of the layout tests, which also has a scale. The unnamed
// namespace keeps the two apart when both are linked into one program.
struct WindowCase {
  const char* name;
  Vec2 output;
};

class CameraFit : public ::testing::TestWithParam<WindowCase> {
 protected:
  // The centre lies off the origin on both axes, with different signs, so a lost offset or a wrong
  // sign shows up in the tests. The aspect stays at its default.
  CameraView view() const {
    CameraView v;
    v.centre = {3, -2};
    v.halfHeight = 5;
    v.output = GetParam().output;
    return v;
  }
};

// Goes both ways round, since each direction has its own rounding. The slack is finer in world
// units than in pixels because one unit spans many pixels.
TEST_P(CameraFit, ScreenToWorldAndBack) {
  CameraView v = view();
  for (Vec2 w : {Vec2{3, -2}, Vec2{-4.5f, 7.25f}, Vec2{12, -9}, Vec2{0, 0}}) {
    Vec2 back = v.screenToWorld(v.worldToScreen(w));
    EXPECT_NEAR(back.x, w.x, 1e-4) << w.x << "," << w.y;
    EXPECT_NEAR(back.y, w.y, 1e-4) << w.x << "," << w.y;
  }
  // A pixel near the lower left corner, far from the centre, where an error in scale is largest.
  Vec2 px{17, GetParam().output.y - 3};
  Vec2 again = v.worldToScreen(v.screenToWorld(px));
  EXPECT_NEAR(again.x, px.x, 1e-2);
  EXPECT_NEAR(again.y, px.y, 1e-2);
}

TEST_P(CameraFit, CentreInTheMiddleWithWorldYUp) {
  CameraView v = view();
  Vec2 out = GetParam().output;
  Vec2 c = v.worldToScreen(v.centre);
  EXPECT_NEAR(c.x, out.x / 2, 1e-3);
  EXPECT_NEAR(c.y, out.y / 2, 1e-3);
  Vec2 upRight = v.worldToScreen(v.centre + Vec2{1, 1});
  EXPECT_GT(upRight.x, c.x);
  EXPECT_LT(upRight.y, c.y);  // up in the world is up on screen
  // One world unit is as many pixels across as down: no stretching.
  EXPECT_NEAR(upRight.x - c.x, c.y - upRight.y, 1e-3);
}

// Takes two opposite corners of the designed view. Both must lie inside the window, and on at
// least one axis they must meet its edges, so the view is neither cut nor smaller than it could
// be.
TEST_P(CameraFit, DesignedViewStaysWholeAndTouchesTwoEdges) {
  CameraView v = view();
  Vec2 out = GetParam().output;
  Vec2 half{v.halfHeight * v.referenceAspect, v.halfHeight};
  Vec2 topLeft = v.worldToScreen(v.centre + Vec2{-half.x, half.y});
  Vec2 bottomRight = v.worldToScreen(v.centre + Vec2{half.x, -half.y});
  EXPECT_GE(topLeft.x, -1e-2);
  EXPECT_GE(topLeft.y, -1e-2);
  EXPECT_LE(bottomRight.x, out.x + 1e-2);
  EXPECT_LE(bottomRight.y, out.y + 1e-2);
  bool fillsWidth = std::abs(topLeft.x) < 1e-2 && std::abs(bottomRight.x - out.x) < 1e-2;
  bool fillsHeight = std::abs(topLeft.y) < 1e-2 && std::abs(bottomRight.y - out.y) < 1e-2;
  EXPECT_TRUE(fillsWidth || fillsHeight);
}

INSTANTIATE_TEST_SUITE_P(CameraWindows, CameraFit,
                         ::testing::Values(WindowCase{"hd", {1920, 1080}},
                                           WindowCase{"small", {1280, 720}},
                                           WindowCase{"fourThree", {800, 600}},
                                           WindowCase{"ultraWide", {2560, 1080}},
                                           WindowCase{"portrait", {1080, 1920}}),
                         [](const auto& info) { return std::string(info.param.name); });

// An aspect of 0 switches the width out of the fit. The default half height of 5 shows 10 units,
// so a window 1920 high gives 192 pixels per unit, however narrow it is.
TEST(CameraFit, HeightOnlyFitIgnoresTheWidth) {
  CameraView v;
  v.referenceAspect = 0;
  v.output = {1080, 1920};
  EXPECT_FLOAT_EQ(v.pixelsPerUnit(), 1920.f / 10.f);
  EXPECT_FLOAT_EQ(v.visibleHalfSize().y, 5);
}

class CameraActive : public ::testing::Test {
 protected:
  CameraActive() { engine::setVerbose(false); }
  // Takes the world as an argument so that a test can also put a camera into a second one. The
  // world holds the object; the reference is good while that object lives.
  Camera& camera(engine::World& w, const char* name, int depth) {
    auto& c = w.create(name).addComponent<Camera>();
    c.depth = depth;
    return c;
  }
  engine::World world;
};

// The three cameras that must lose all have a greater depth than High: one sits on an inactive
// object (5), one is disabled (4) and one belongs to another world (9). Depth alone would pick the
// wrong one.
TEST_F(CameraActive, HighestDepthOfThisWorldThatIsActive) {
  EXPECT_EQ(Camera::active(world), nullptr);
  Camera& low = camera(world, "Low", 0);
  Camera& high = camera(world, "High", 2);
  Camera& hidden = camera(world, "Hidden", 5);
  hidden.gameObject().setActive(false);
  Camera& off = camera(world, "Off", 4);
  off.setEnabled(false);
  engine::World other;
  camera(other, "Elsewhere", 9);
  EXPECT_EQ(Camera::active(world), &high);
  // No world step follows, so a destroyed object's camera must drop out of the choice at once.
  high.gameObject().destroy();
  EXPECT_EQ(Camera::active(world), &low);
}

// The camera is given its output size beforehand, as this worldToScreen takes none. Its own
// position must land on the middle of 800 x 600.
TEST_F(CameraActive, CentredOnItsObjectAndSizedByTheLastOutput) {
  Camera& c = camera(world, "Main", 0);
  c.gameObject().setPosition({10, 4, -10});
  c.setOutputSize({800, 600});
  Vec2 centre = c.worldToScreen({10, 4});
  EXPECT_NEAR(centre.x, 400, 1e-3);
  EXPECT_NEAR(centre.y, 300, 1e-3);
}

// The scale divides by the half height, so 0 would give no finite scale and a negative one would
// flip the picture. The fallback shows in the view returned.
TEST_F(CameraActive, BadHalfHeightFallsBackToTheDefault) {
  Camera& c = camera(world, "Main", 0);
  c.halfHeight = 0;
  EXPECT_FLOAT_EQ(c.view({1920, 1080}).halfHeight, Camera::kDefaultHalfHeight);
  c.halfHeight = -3;
  EXPECT_FLOAT_EQ(c.view({1920, 1080}).halfHeight, Camera::kDefaultHalfHeight);
}

}  // namespace

// The hunt's archer aimed by a pad's stick or by arrow keys: either side, the path shown
// while aiming, the arrow flying where it pointed.
#include <cmath>

#include "archery/aim_controls.h"
#include "archery/flight.h"
#include "tests/birdhunt/hunt_fixture.h"

namespace birdhunt::testing {
namespace {

using archery::AimControls;
using engine::Input;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;

class HuntControls : public HuntFixture {
 protected:
  int dotsShown() {
    int n = 0;
    // activeSelf() adds as 0 or 1, so n ends as the number of path dots on show.
    for (auto h : archer()->projectilesPath) n += world.get(h)->activeSelf();
    return n;
  }
};

TEST_F(HuntControls, StickAndKeysShootToEitherSideWhereTheyPoint) {
  startHunt();
  world.input().padAdded(1);
  struct Case {
    float direction;
    bool byPad;
  };
  for (const Case c : {Case{40, true}, Case{150, true}, Case{20, false}, Case{-160 + 360, false}}) {
    SCOPED_TRACE(c.direction);
    // remainder() folds the angle into -180 to 180: 200 becomes -160 and counts as left, 150 is
    // left as it stands, and 40 and 20 are right.
    const bool left = std::fabs(std::remainder(c.direction, 360.f)) > 90;
    const float r = c.direction / archery::flight::kRadToDeg;
    if (c.byPad) {
      step([&](Input& in) {
        in.padAxis(PadAxis::LeftX, std::cos(r));
        // The stick reports y downwards, so the sine is negated to aim upwards.
        in.padAxis(PadAxis::LeftY, -std::sin(r));
      });
    } else {
      archer()->controls().set(c.direction, 1);
      step([](Input& in) { in.keyDown(Key::Up); });  // already full: only shows the path
      step([](Input& in) { in.keyUp(Key::Up); });
    }
    EXPECT_GT(dotsShown(), 0) << "the path shows while aiming";
    // The archer is mirrored for shots to the right and unmirrored for shots to the left.
    EXPECT_EQ(archer()->mirrored(), !left);
    step([&](Input& in) {
      if (c.byPad)
        in.padButtonDown(PadButton::A);
      else
        in.keyDown(Key::Space);
    });
    EXPECT_EQ(dotsShown(), 0);
    const auto flying = arrows();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->check_right_left, left);
    frame();
    const Vec2 v = flying[0]->body()->velocity();
    // For 200 degrees atan2 gives about -2.79 while r is 3.49; remainder() over a full turn brings
    // that gap of -6.28 to 0.
    EXPECT_NEAR(std::remainder(std::atan2(v.y, v.x) - r, 2 * 3.14159265f), 0, 0.05f);
    // The arrow is removed here because the next case expects exactly one in flight.
    flying[0]->gameObject().destroy();
    // Buttons, key and stick are all let go, so that no held input carries over into the next
    // case.
    step([](Input& in) {
      in.padButtonUp(PadButton::A);
      in.keyUp(Key::Space);
      in.padAxis(PadAxis::LeftX, 0);
      in.padAxis(PadAxis::LeftY, 0);
    });
    seconds(0.2f);
  }
}

}  // namespace
}  // namespace birdhunt::testing

// The key and pad aim on its own: turning and drawing rates, the stick and its dead zone, the
// shot, and the aim it reads as.
#include "archery/aim_controls.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"

namespace archery {
namespace {

using engine::Input;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;

constexpr float kDt = 0.1f;

TEST(AimControls, HeldArrowsAndPadCrossTurnAndDrawAtTheirRates) {
  struct Case {
    const char* name;
    Key key;
    PadButton button;
    float turn, draw;
  };
  const Case cases[] = {
      {"left turns counter-clockwise", Key::Left, PadButton::DpadLeft, 6, 0},
      {"right turns clockwise", Key::Right, PadButton::DpadRight, -6, 0},
      {"up draws harder", Key::Up, PadButton::DpadUp, 0, 0.08f},
      {"down draws softer", Key::Down, PadButton::DpadDown, 0, -0.08f},
  };
  for (const Case& c : cases)
    for (bool pad : {false, true}) {
      AimControls aim;
      aim.set(10, 0.5f);
      Input in;
      in.padAdded(0);
      if (pad)
        in.padButtonDown(c.button);
      else
        in.keyDown(c.key);
      const AimControls::Frame f = aim.update(in, kDt);
      EXPECT_TRUE(f.aiming) << c.name;
      EXPECT_FALSE(f.loose) << c.name;
      EXPECT_NEAR(aim.direction(), 10 + c.turn, 1e-4f) << c.name << (pad ? " (pad)" : "");
      EXPECT_NEAR(aim.draw(), 0.5f + c.draw, 1e-4f) << c.name << (pad ? " (pad)" : "");
    }
}

TEST(AimControls, DrawStaysWithinItsRangeAndTheDirectionWrapsRound) {
  AimControls aim;
  aim.set(179, 0.98f);
  Input in;
  in.keyDown(Key::Left);
  in.keyDown(Key::Up);
  aim.update(in, kDt);
  EXPECT_NEAR(aim.direction(), -175, 1e-3f);
  EXPECT_FLOAT_EQ(aim.draw(), 1);
  in.keyUp(Key::Up);
  in.keyDown(Key::Down);
  aim.update(in, 10);
  EXPECT_FLOAT_EQ(aim.draw(), AimControls::kMinDraw) << "a draw never drops to nothing";
}

TEST(AimControls, TheStickPointsTheShotAndPushedFurtherDrawsHarder) {
  AimControls aim;
  Input in;
  in.padAdded(3);
  // Up and to the left, pushed all the way; pads report y downwards.
  in.padAxis(PadAxis::LeftX, -0.7071f);
  in.padAxis(PadAxis::LeftY, -0.7071f);
  EXPECT_TRUE(aim.update(in, kDt).aiming);
  EXPECT_NEAR(aim.direction(), 135, 0.1f);
  EXPECT_NEAR(aim.draw(), 1, 1e-3f);
  // Half-way between the dead zone and the rim: half a draw.
  const float half = AimControls::kStickDeadZone + 0.5f * (1 - AimControls::kStickDeadZone);
  in.padAxis(PadAxis::LeftX, half);
  in.padAxis(PadAxis::LeftY, 0);
  aim.update(in, kDt);
  EXPECT_NEAR(aim.direction(), 0, 1e-3f);
  EXPECT_NEAR(aim.draw(), 0.5f, 1e-3f);
  // Let go: inside the dead zone the aim stays as it was.
  in.padAxis(PadAxis::LeftX, 0.1f);
  in.padAxis(PadAxis::LeftY, 0.1f);
  aim.update(in, kDt);
  EXPECT_NEAR(aim.direction(), 0, 1e-3f);
  EXPECT_NEAR(aim.draw(), 0.5f, 1e-3f);
}

TEST(AimControls, SpaceOrALooseOnceAndThePathWaitsForTheNextTouch) {
  for (bool pad : {false, true}) {
    AimControls aim;
    Input in;
    in.padAdded(0);
    EXPECT_FALSE(aim.update(in, kDt).aiming) << "untouched, nothing is shown";
    in.keyDown(Key::Right);
    EXPECT_TRUE(aim.update(in, kDt).aiming);
    in.keyUp(Key::Right);
    in.beginFrame();
    EXPECT_TRUE(aim.update(in, kDt).aiming) << "the aim stays shown once let go";
    if (pad)
      in.padButtonDown(PadButton::A);
    else
      in.keyDown(Key::Space);
    const AimControls::Frame shot = aim.update(in, kDt);
    EXPECT_TRUE(shot.loose);
    EXPECT_FALSE(shot.aiming);
    in.beginFrame();  // still held: no second shot
    const AimControls::Frame after = aim.update(in, kDt);
    EXPECT_FALSE(after.loose);
    EXPECT_FALSE(after.aiming);
  }
}

TEST(AimControls, APressThatClickedAFocusedButtonLoosesNothing) {
  for (bool pad : {false, true}) {
    AimControls aim;
    Input in;
    in.padAdded(0);
    in.keyDown(Key::Right);
    aim.update(in, kDt);
    in.keyUp(Key::Right);
    in.beginFrame();
    if (pad)
      in.padButtonDown(PadButton::A);
    else
      in.keyDown(Key::Space);
    in.uiKeyClick = engine::ObjectHandle{3, 1};  // the focus clicked a button with it
    EXPECT_FALSE(aim.update(in, kDt).loose);
  }
}

TEST(AimControls, ReadsAsTheAimOfTheDragThatFliesTheSameWay) {
  // Every direction round the circle gives the bow angle, side and draw a drag would, so the
  // dots and the arrow are the drag's.
  const float maxForce = 200;
  for (float direction = -175; direction <= 180; direction += 25)
    for (float draw : {0.2f, 0.7f, 1.f}) {
      AimControls aim;
      aim.set(direction, draw);
      const flight::DragAim a = aim.aim();
      ASSERT_TRUE(a.drawn);
      const engine::Vec2 drag = flight::dragFor(a.angle, a.length, a.shootsLeft, maxForce);
      const flight::DragAim byDrag = flight::aimFromDrag({0, 0}, drag, maxForce);
      EXPECT_EQ(a.shootsLeft, byDrag.shootsLeft) << direction;
      EXPECT_NEAR(a.angle, byDrag.angle, 0.01f) << direction;
      EXPECT_NEAR(a.length, byDrag.length, draw >= 1 ? 0 : 1e-3f) << direction;
      const engine::Vec2 v = flight::GetForceAngel(a.angle, a.angleAdd, a.length);
      const float flies = std::atan2(v.y, v.x) * flight::kRadToDeg;
      EXPECT_NEAR(std::remainder(flies - direction, 360.f), 0, 0.01f) << direction;
      EXPECT_GE(a.angle, -90);
      EXPECT_LE(a.angle, 90);
    }
}

}  // namespace
}  // namespace archery

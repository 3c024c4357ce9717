// Keys and pad to an aim: turning and drawing rates, the stick's dead zone.
#include "archery/aim_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace archery {

namespace {

float wrapDegrees(float a) {
  a = std::fmod(a, 360.f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

}  // namespace

void AimControls::set(float directionDegrees, float draw) {
  direction_ = wrapDegrees(directionDegrees);
  draw_ = std::clamp(draw, kMinDraw, 1.f);
}

AimControls::Frame AimControls::update(const engine::Input& in, float dt) {
  using engine::Key;
  using engine::PadButton;
  const auto held = [&](Key k, PadButton b) { return in.keyHeld(k) || in.padHeld(b); };
  float turn = 0, pull = 0;
  if (held(Key::Left, PadButton::DpadLeft)) turn += 1;
  if (held(Key::Right, PadButton::DpadRight)) turn -= 1;
  if (held(Key::Up, PadButton::DpadUp)) pull += 1;
  if (held(Key::Down, PadButton::DpadDown)) pull -= 1;
  const bool stepped = turn != 0 || pull != 0;
  if (stepped) set(direction_ + turn * kDegreesPerSecond * dt, draw_ + pull * kDrawPerSecond * dt);

  const engine::Vec2 stick = in.padStick();
  const float push = stick.length();
  if (push > kStickDeadZone) {
    // A released stick springs back through the dead zone, keeping the aim it last showed.
    set(std::atan2(stick.y, stick.x) * flight::kRadToDeg,
        (std::min(push, 1.f) - kStickDeadZone) / (1 - kStickDeadZone));
    engaged_ = true;
  }
  if (stepped) engaged_ = true;

  Frame f;
  // A press that clicked a focused button (a tutorial's, a panel's) is not a shot too.
  f.loose = (in.keyPressed(Key::Space) || in.padPressed(PadButton::A)) && in.uiKeyClick.isNull();
  f.aiming = engaged_ && !f.loose;
  if (f.loose) engaged_ = false;
  return f;
}

flight::DragAim AimControls::aim() const {
  flight::DragAim a;
  a.drawn = true;
  a.length = draw_;
  // The bow turns within a quarter turn either way; shooting left it is mirrored.
  a.shootsLeft = std::fabs(direction_) > 90;
  a.angleAdd = a.shootsLeft ? 180.f : 0.f;
  a.angle = a.shootsLeft ? wrapDegrees(direction_ - 180) : direction_;
  return a;
}

}  // namespace archery

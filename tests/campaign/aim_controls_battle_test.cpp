// Campaign battles played without a pointer: by arrow keys and space, and by a pad's stick
// and A; the path shown is the drag's.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "app/autoplay_aim.h"
#include "archery/aim_controls.h"
#include "archery/flight.h"
#include "tests/campaign/battle_aim.h"
#include "tests/campaign/battle_fixture.h"

namespace campaign::testing {
namespace {

using engine::Input;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;

float wrap(float a) {
  while (a > 180) a -= 360;
  while (a <= -180) a += 360;
  return a;
}

class ControlsBattle : public BattleFixture {
 protected:
  void SetUp() override {
    storeInt("TutorialFinish", 1);
    setHero("Archer_1", 1000, 10);
    startBattle(2);  // two waves of one archer
  }

  std::optional<app::AimSolution> solveNow() {
    return aimAtStandingArcher(world, world.get(hero().diemsinh_ten), enemies);
  }

  static float directionOf(const app::AimSolution& s) {
    return wrap(s.shootsLeft ? s.angle + 180 : s.angle);
  }

  /// Plays until the battle ends or `limit` seconds pass; `play` feeds one frame towards
  /// the solution and says whether it loosed. True when the win panel comes up.
  bool playToWin(float limit, const std::function<bool(Input&, const app::AimSolution&)>& play) {
    float wait = 0;
    for (float t = 0; t < limit && !controller->isGameOver; t += kFrame) {
      const std::optional<app::AimSolution> aim = solveNow();
      wait -= kFrame;
      if (!aim || wait > 0) {
        step([](Input&) {});
        continue;
      }
      bool loosed = false;
      step([&](Input& in) { loosed = play(in, *aim); });
      if (loosed) {
        ++shots;
        wait = 0.5f;  // let the arrow land before aiming again
      }
    }
    seconds(1.5f);
    return controller->isGameOver && !hero().isDead() && world.get(ui->winPanel)->activeSelf();
  }

  void hold(Input& in, Key k, bool down) {
    if (down)
      in.keyDown(k);
    else
      in.keyUp(k);
  }

  int shots = 0;
};

/// The battle begun with no enemies sent, so every arrow in the air is the hero's.
class QuietBattle : public ControlsBattle {
 protected:
  void SetUp() override {
    storeInt("TutorialFinish", 1);
    setHero("Archer_1", 40, 10);
    startBattle(2, false);
    controller->isBattle = true;
  }
};

TEST_F(ControlsBattle, ALevelIsWonWithArrowKeysAndSpaceAlone) {
  bool spaceDown = false;
  const bool won = playToWin(90, [&](Input& in, const app::AimSolution& aim) {
    if (spaceDown) {
      in.keyUp(Key::Space);
      spaceDown = false;
    }
    const AimControls& c = hero().controls();
    const float turn = wrap(directionOf(aim) - c.direction());
    const float pull = aim.length - c.draw();
    hold(in, Key::Left, turn > 1);
    hold(in, Key::Right, turn < -1);
    hold(in, Key::Up, pull > 0.015f);
    hold(in, Key::Down, pull < -0.015f);
    if (std::fabs(turn) > 1 || std::fabs(pull) > 0.015f) return false;
    in.keyDown(Key::Space);
    spaceDown = true;
    return true;
  });
  EXPECT_TRUE(won) << shots << " shots";
  EXPECT_GE(shots, 2);
}

TEST_F(ControlsBattle, ALevelIsWonWithAPadsStickAndAAlone) {
  world.input().padAdded(7);
  bool aDown = false;
  const bool won = playToWin(90, [&](Input& in, const app::AimSolution& aim) {
    if (aDown) {
      in.padButtonUp(PadButton::A);
      aDown = false;
    }
    // Pushed towards the shot, as far as the draw; pads report y downwards.
    const float push = AimControls::kStickDeadZone + aim.length * (1 - AimControls::kStickDeadZone);
    const float r = directionOf(aim) / flight::kRadToDeg;
    in.padAxis(PadAxis::LeftX, push * std::cos(r));
    in.padAxis(PadAxis::LeftY, -push * std::sin(r));
    const AimControls& c = hero().controls();
    if (std::fabs(wrap(directionOf(aim) - c.direction())) > 0.5f ||
        std::fabs(aim.length - c.draw()) > 0.01f)
      return false;  // the bow follows the stick next frame
    in.padButtonDown(PadButton::A);
    aDown = true;
    return true;
  });
  EXPECT_TRUE(won) << shots << " shots";
  EXPECT_GE(shots, 2);
}

TEST_F(QuietBattle, KeysShowTheDotsAndShootTheArrowOfTheSameDrag) {
  // The aim a drag down-left of (-6, -3) gives, set on the keys' aim instead.
  const flight::DragAim dragged = flight::aimFromDrag({0, 0}, {-6, -3}, hero().archerData.maxForce);
  hero().controls().set(dragged.angle, dragged.length);
  step([](Input& in) { in.keyDown(Key::Up); });  // a frame's nudge shows the path
  step([](Input& in) { in.keyUp(Key::Up); });
  hero().controls().set(dragged.angle, dragged.length);
  step([](Input&) {});
  std::vector<Vec2> keyDots;
  for (auto h : hero().projectilesPath) {
    keyDots.push_back(world.get(h)->position().xy());
  }
  EXPECT_TRUE(world.get(hero().projectilesPath.back())->activeSelf()) << "the path shows";
  step([](Input& in) { in.keyDown(Key::Space); });
  ASSERT_EQ(flyingArrows().size(), 1u);
  const Vec2 keyShot =
      flyingArrows().front()->gameObject().getComponent<engine::Rigidbody>()->velocity();
  EXPECT_FALSE(world.get(hero().projectilesPath.back())->activeSelf()) << "hidden on the shot";
  step([](Input& in) { in.keyUp(Key::Space); });
  seconds(3);

  press({0, 0});
  moveTo({-6, -3});
  for (size_t k = 0; k < keyDots.size(); ++k)
    EXPECT_NEAR((world.get(hero().projectilesPath[k])->position().xy() - keyDots[k]).length(), 0,
                0.05f)
        << "dot " << k;
  release({-6, -3});
  ASSERT_FALSE(flyingArrows().empty());
  const Vec2 dragShot =
      flyingArrows().back()->gameObject().getComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR((keyShot - dragShot).length(), 0, 0.05f);
}

TEST_F(QuietBattle, SpaceDoesNotShootWhileThePauseHoldsTheClock) {
  world.clock().setTimeScale(0);
  step([](Input& in) { in.keyDown(Key::Space); });
  step([](Input& in) { in.keyUp(Key::Space); });
  world.clock().setTimeScale(1);
  frame();
  EXPECT_TRUE(flyingArrows().empty());
}

}  // namespace
}  // namespace campaign::testing

// Battles with a broken rig in the data: the hero fights with the first hero's rig, no sound
// hero rig at all sends the player back to the menu, a broken enemy kind stays out; each broken
// file is one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay_aim.h"
#include "campaign/battle_stats.h"
#include "engine/skeleton/skeleton.h"
#include "tests/campaign/battle_aim.h"
#include "tests/campaign/battle_fixture.h"

namespace campaign::testing {
namespace {

using engine::Input;
using engine::Key;

// Plays battles on rig files that are damaged first, and checks who fights, how the battle ends
// and what stderr says. A test writes the broken rig before the battle is built and captures
// stderr around it; counting SKELETON in the text then shows one report for each broken file. The
// hero test plays with solved aims and key presses until the battle ends, the refusal test waits
// for the menu, and the enemy test fells whatever has spawned by direct damage.
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class BrokenRigBattle : public BattleFixture {
 protected:
  void SetUp() override { storeInt("TutorialFinish", 1); }

  // Solved afresh from the present positions, and empty when there is no shot to take, as between
  // two waves; playToWin then lets a frame pass.
  std::optional<app::AimSolution> solveNow() {
    return aimAtStandingArcher(world, world.get(hero().diemsinh_ten), enemies);
  }

  /// Aims with the keys' aim and looses with space until the battle ends; true on a win.
  bool playToWin(float limit) {
    for (float t = 0; t < limit && !controller->isGameOver; t += kFrame) {
      const std::optional<app::AimSolution> aim = solveNow();
      if (!aim) {
        step([](Input&) {});
        continue;
      }
      // The solver gives an angle and a side. A shot to the left is turned by half a circle, so 30
      // becomes 210.
      const float direction = aim->shootsLeft ? aim->angle + 180 : aim->angle;
      hero().controls().set(direction, aim->length);
      step([](Input& in) { in.keyDown(Key::Up); });  // a touch of the keys takes the aim over
      step([](Input& in) { in.keyUp(Key::Up); });
      // Set a second time because the touch of the Up key has moved the aim off the solved one.
      hero().controls().set(direction, aim->length);
      step([](Input& in) { in.keyDown(Key::Space); });
      step([](Input& in) { in.keyUp(Key::Space); });
      seconds(0.5f);  // the arrow lands before the next aim
      // Half a second of flight and the four key steps, on top of the frame the loop adds, so the
      // limit is in battle time and not in shots.
      t += 0.5f + 4 * kFrame;
    }
    // The end panel comes about a second after the last kill, so checking at once would miss a
    // win.
    seconds(1.5f);
    // Running out of time, a dead hero and a missing win panel each count as no win.
    return controller->isGameOver && !hero().isDead() && world.get(ui->winPanel)->activeSelf();
  }
};

// edit turns the shipped rig's text into the broken one; told is what the error line must say
// right after the file's path and a colon.
struct BrokenHeroCase {
  const char* label;
  std::function<std::string(const std::string& shipped)> edit;
  const char* told;
};

// GoogleTest finds this by argument lookup and prints the label in place of the struct's raw
// bytes.
void PrintTo(const BrokenHeroCase& c, std::ostream* os) {
  *os << c.label;
}

class BrokenHeroRig : public BrokenRigBattle,
                      public ::testing::WithParamInterface<BrokenHeroCase> {};

TEST_P(BrokenHeroRig, TheHeroWinsWithTheFirstHerosRig) {
  data.writeRig("Archer_3", GetParam().edit(shippedRig("Archer_3")));
  storeText("CharacterChoose", "Archer_3");
  setHero("Archer_3", 1000, 10);
  ::testing::internal::CaptureStderr();
  startBattle(2);  // two waves of one archer
  const bool won = playToWin(90);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(won);
  EXPECT_GT(BattleStats::current().hits, 0) << BattleStats::current().shots << " shots";
  // Only the rig is replaced: the object is still Archer_3's, while its skeleton below names
  // Archer_1.
  EXPECT_NE(world.find("Box")->find("Archer_3_Campaign"), nullptr) << "still the chosen hero";
  const auto* skeleton = world.get(hero().animxObject)->getComponent<engine::Skeleton>();
  ASSERT_NE(skeleton->rig(), nullptr);
  EXPECT_EQ(skeleton->rig()->name, "Archer_1");
  EXPECT_EQ(count(err, "SKELETON"), 1u) << err;
  EXPECT_NE(err.find(data.rigFile("Archer_3").string() + ": " + GetParam().told), std::string::npos)
      << err;
}

INSTANTIATE_TEST_SUITE_P(
    BrokenRigBattle, BrokenHeroRig,
    ::testing::Values(BrokenHeroCase{"LackingBowAndAttack", withoutBowAndAttack,
                                     "no bone 'bow', no clip 'attack'"},
                      BrokenHeroCase{"CutShort", truncated, "not JSON"}),
    [](const ::testing::TestParamInfo<BrokenHeroCase>& info) { return info.param.label; });

// To be refused, the battle must find neither the chosen hero's rig nor the fallback Archer_1, so
// broken lists both; when Archer_1 is the chosen hero, they are one file.
struct RefusedCase {
  const char* label;
  std::vector<std::string> broken;  // cut short
  std::string hero;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.label;
}

class NoSoundHeroRig : public BattleFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(NoSoundHeroRig, RefusesTheBattleInOneLineAndGoesBackToTheMenu) {
  const RefusedCase& c = GetParam();
  for (const std::string& rig : c.broken) data.writeRig(rig, truncated(shippedRig(rig)));
  storeText("CharacterChoose", c.hero);
  ::testing::internal::CaptureStderr();
  state().level = 2;
  // Made by hand, since no hero will stand in this battle; the refusal shows after the first
  // frame.
  controller = &world.create("CampaignController").addComponent<CampaignController>();
  frame();
  EXPECT_TRUE(controller->isGameOver);
  // A late ready() must not start a battle that was already refused.
  controller->ready();
  EXPECT_FALSE(controller->isBattle);
  seconds(1);  // the menu replaces this screen's objects, the controller with them
  const std::string err = ::testing::internal::GetCapturedStderr();
  // From here the controller pointer is stale, so only statics, the world and the captured text
  // are read.
  EXPECT_EQ(ArcherCharacter::instance, nullptr) << "no hero is placed";
  EXPECT_EQ(world.screens().current(), "Menu");
  EXPECT_EQ(count(err, "SKELETON"), c.broken.size()) << "one line per broken file\n" << err;
  EXPECT_EQ(count(err, "CAMPAIGN: error: no sound rig for hero \"" + c.hero + "\""), 1u) << err;
}

INSTANTIATE_TEST_SUITE_P(
    BrokenRigBattle, NoSoundHeroRig,
    ::testing::Values(RefusedCase{"TheFirstHero", {"Archer_1"}, "Archer_1"},
                      RefusedCase{"AnotherAndTheFirst", {"Archer_1", "Archer_3"}, "Archer_3"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.label; });

TEST_F(BrokenRigBattle, AnEnemyKindWithABrokenRigStaysOutAndTheLevelStillEnds) {
  data.writeRig("Enemy_Witch", truncated(shippedRig("Enemy_Witch")));
  setHero("Archer_1", 100, 10);
  ::testing::internal::CaptureStderr();
  startBattle(0);  // an archer, then a witch, then a shield bearer, five seconds apart
  std::vector<std::string> spawned;
  // Eleven seconds take in all three arrivals, at about 0, 5 and 10.
  for (float t = 0; t < 11; t += kFrame) {
    frame();
    for (GameObject* e : enemies->children())
      if (std::find(spawned.begin(), spawned.end(), e->name()) == spawned.end())
        spawned.push_back(e->name());
  }
  EXPECT_EQ(spawned, (std::vector<std::string>{"Enemy_Arrow", "Enemy_Shield"}));
  // Three enemies less the witch. If she were still counted, killing the other two would never
  // bring the count to zero and the level could not end.
  EXPECT_EQ(controller->enemyCount, 2) << "the witch counts as beaten";
  // Copied first, so that a death which changes the children cannot upset the loop.
  std::vector<GameObject*> all(enemies->children().begin(), enemies->children().end());
  for (GameObject* e : all) {
    GameObject* body = e->child(0);
    if (auto* bot = body->getComponent<ArcherBot>()) bot->changeBlood(-999, "Body", {}, "");
    if (auto* walker = body->getComponent<EnemyCampaign>())
      walker->changeBlood(-999, "Head", {}, "");
  }
  seconds(1.2f);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(world.get(ui->winPanel)->activeSelf());
  EXPECT_EQ(count(err, "SKELETON"), 1u) << err;
  EXPECT_NE(err.find(data.rigFile("Enemy_Witch").string() + ": not JSON"), std::string::npos)
      << err;
}

}  // namespace
}  // namespace campaign::testing

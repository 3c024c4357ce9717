// The level controller: the scripted first level, victory bookkeeping in the store, the free
// spot search, levels the data does not cover, and the result panels.
#include <gtest/gtest.h>

#include <limits>

#include <utility>

#include "services/scripted_ads.h"
#include "tests/campaign/battle_fixture.h"

namespace campaign::testing {
namespace {

// Follows the level controller from its waves to the last kill and on to the store, the end panels
// and the video reward. Most of the work is in ending a battle quickly: a test sets the enemy
// counts and reports one death, or deals more damage than the target has health. The result comes
// about a second after the end, so the clock is run past it before the store or a panel is read.
// Where several battles run in one test, the controller and hero are destroyed between them, and
// cases share the same store.
TEST(Stars, ByTheHerosRemainingHealth) {
  const struct {
    int health, maximum, stars;
  } cases[] = {
      {10, 10, 3},  {7, 10, 3}, {699, 1000, 2}, {4, 10, 2},
      {39, 100, 1}, {1, 10, 1}, {70, 100, 3},   {40, 100, 2},
  };
  // Three stars from 70 percent of full health, two from 40, one below that. The edge is not
  // rounded: 699 of 1000 is 69.9 percent and gives two.
  for (const auto& c : cases)
    EXPECT_EQ(CampaignController::starsFor(c.health, c.maximum), c.stars)
        << c.health << "/" << c.maximum;
}

class LevelController : public BattleFixture {
 protected:
  // Reads the stored text rather than the controller, so it shows what was really kept. Level 17
  // is looked up as entry 2 of chapter 1.
  int storedStars(int level) {
    const Json all = Json::parse(save().getKey("LevelSave").value_or("[]"));
    return all.at(level / 15).at("Level").at(level % 15).at("Star").get<int>();
  }
  // Changes one entry and writes the whole record back, so the record must already reach as far as
  // this level.
  void putStars(int level, int stars) {
    Json all = Json::parse(save().getKey("LevelSave").value_or("[]"));
    all.at(level / 15).at("Level").at(level % 15)["Star"] = stars;
    storeText("LevelSave", all.dump());
  }
  /// The last enemy of the level dies with the hero at `health` of 100; the result is kept
  /// with the end panel a second later.
  void winWith(int health) {
    hero().blood = health;
    // With one enemy left of one, a single reported death ends the level whatever waves the data
    // holds.
    controller->enemyCount = controller->enemyCountMax = 1;
    controller->dead(Fallen::Enemy);
    seconds(1.1f);
  }
};

TEST_F(LevelController, VictoryMovesTheFurthestLevelAndCountsOnlyNewStars) {
  struct Case {
    const char* what;
    int level, furthest, oldStars, health;
    int wantFurthest, wantStars, wantEarned;
  } cases[] = {
      {"the furthest level unlocks the next", 2, 2, 0, 100, 3, 3, 3},
      {"a replay does not move the furthest level", 2, 5, 0, 50, 5, 2, 2},
      {"two stars bettered by three adds one", 2, 5, 2, 90, 5, 3, 1},
      {"a worse result changes nothing", 2, 5, 2, 20, 5, 2, 0},
      {"an equal result changes nothing", 2, 5, 3, 80, 5, 3, 0},
      {"level 17 is chapter 1 entry 2", 17, 17, 0, 40, 18, 2, 2},
      // Only the tutorial or --level reach a locked level; a win there opens it all the same.
      {"a win past the furthest opens up to it", 4, 2, 0, 100, 5, 3, 3},
  };
  // Padded to twenty levels, with enemy data to match, so that the case on level 17 has something
  // to load.
  Json map = defaultMapData();
  while (map.size() < 20) map.push_back(map[2]);
  data.write("Mapdata", map);
  data.write("EnemyDataLevel", defaultEnemyData(20));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setHero("Archer_1", 100, 10);
    // The saved state goes in before the battle starts; each case overwrites what the previous win
    // stored.
    storeInt("LevelCampaign", c.furthest);
    storeInt("StarEarn", 7);
    putStars(c.level, c.oldStars);
    startBattle(c.level, false);
    // Health is out of 100. At 90 the hero earns three stars, one over the old two, so StarEarn
    // goes from 7 to 8; at 20 he earns one, and both record and total stay.
    winWith(c.health);
    EXPECT_TRUE(controller->isGameOver);
    EXPECT_EQ(save().getKey("LevelCampaign", 0), c.wantFurthest);
    EXPECT_EQ(storedStars(c.level), c.wantStars);
    EXPECT_EQ(save().getKey("StarEarn", 0), 7 + c.wantEarned);
    controller->gameObject().destroy();
    hero().gameObject().destroy();
    // The frame lets the destroyed controller and hero go before the next case sets up its own.
    frame();
  }
}

TEST_F(LevelController, StarsEarnedAtTheLimitStayInRange) {
  Json map = defaultMapData();
  data.write("Mapdata", map);
  data.write("EnemyDataLevel", defaultEnemyData(static_cast<int>(map.size())));
  setHero("Archer_1", 100, 10);
  storeInt("LevelCampaign", 2);
  // Three more stars would overflow an int from here. The total stops at the maximum, while the
  // level's own record still takes all three.
  storeInt("StarEarn", std::numeric_limits<int>::max() - 1);
  startBattle(2, false);
  winWith(100);
  EXPECT_EQ(storedStars(2), 3);
  EXPECT_EQ(save().getKey("StarEarn", 0), std::numeric_limits<int>::max());
}

TEST_F(LevelController, TheTutorialRewardIsPaidAtTheFirstEndAfterTheFinishAndOnlyOnce) {
  Json map = defaultMapData();
  data.write("Mapdata", map);
  data.write("EnemyDataLevel", defaultEnemyData(static_cast<int>(map.size())));
  // One panel serves all three battles; it is hidden again before each, so being visible can only
  // come from that battle's end.
  GameObject& panel = world.create("FinishTutorial");
  panel.setActive(false);
  const struct {
    const char* what;
    bool finished;
    int coins, diamonds;
    bool panelShown;
  } battles[] = {
      {"before the finish nothing", false, 0, 0, false},
      {"the first end after it pays", true, 5000, 10, true},
      {"later ends pay nothing more", true, 0, 0, false},
  };
  // The order matters: the second battle leaves TutorialFinishEarn in the store, and that is why
  // the third pays nothing.
  for (const auto& b : battles) {
    SCOPED_TRACE(b.what);
    if (b.finished) storeInt("TutorialFinish", 1);
    panel.setActive(false);
    const int coin = save().getKey("Coin", 0), diamond = save().getKey("Diamond", 0);
    startBattle(2, false);
    // Each battle has a new controller, which has to be given the panel again.
    controller->finishTutorialPanel = panel.handle();
    // No battle gold, so the change in Coin is the reward alone.
    controller->gold = 0;
    controller->enemyCount = controller->enemyCountMax = 1;
    controller->dead(Fallen::Enemy);
    seconds(1.1f);  // the end panel a second after the last kill
    EXPECT_EQ(save().getKey("Coin", 0), coin + b.coins);
    EXPECT_EQ(save().getKey("Diamond", 0), diamond + b.diamonds);
    // The mark is written with the first payment and stays, so it is absent in the first battle
    // and present in the other two.
    EXPECT_EQ(save().checkKey("TutorialFinishEarn"), b.finished);
    EXPECT_EQ(panel.activeSelf(), b.panelShown);
    controller->gameObject().destroy();
    hero().gameObject().destroy();
    frame();
  }
}

TEST_F(LevelController, LevelZeroSendsItsThreeEnemiesInOrderAndEndsAfterThreeKills) {
  setHero("Archer_1", 100, 10);  // a stray arrow or two must not cost a star here
  startBattle(0);
  std::vector<std::pair<float, std::string>> spawned;
  for (float t = 0; t < 11; t += kFrame) {
    frame();
    for (GameObject* e : enemies->children()) {
      const std::string kind = e->name();
      bool seen = false;
      // The three enemies are of different kinds, so the name is enough to record each one once,
      // at the first frame it is seen.
      for (auto& s : spawned) seen = seen || s.second == kind;
      if (!seen) spawned.emplace_back(t, kind);
    }
  }
  ASSERT_EQ(spawned.size(), 3u);
  EXPECT_EQ(spawned[0].second, "Enemy_Arrow");
  EXPECT_EQ(spawned[1].second, "Enemy_Witch");
  EXPECT_EQ(spawned[2].second, "Enemy_Shield");
  // Arrivals are only seen at whole frames, hence the small tolerance around five seconds.
  EXPECT_NEAR(spawned[1].first - spawned[0].first, 5, 0.05f);
  EXPECT_NEAR(spawned[2].first - spawned[1].first, 5, 0.05f);
  EXPECT_EQ(controller->enemyCount, 3);
  EXPECT_EQ(controller->enemyCountMax, 3);
  EXPECT_EQ(controller->enemyList, enemies->handle());
  EXPECT_EQ(enemies->child(0)->child(0)->getComponent<ArcherBot>()->ID, "Enemy_Arrow");
  EXPECT_EQ(enemies->child(2)->child(0)->getComponent<EnemyCampaign>()->ID, "Enemy_Shield");

  ::testing::internal::CaptureStdout();
  // A copy, because the kills below may change the list of children.
  std::vector<GameObject*> all(enemies->children().begin(), enemies->children().end());
  for (size_t k = 0; k < all.size(); ++k) {
    GameObject* body = all[k]->child(0);
    if (auto* bot = body->getComponent<ArcherBot>()) bot->changeBlood(-999, "Body", {}, "");
    if (auto* walker = body->getComponent<EnemyCampaign>())
      walker->changeBlood(-999, "Head", {}, "");
    // The game is over within the third kill's own call and not before; the win panel follows only
    // in the seconds run below.
    EXPECT_EQ(controller->isGameOver, k == 2) << "kill " << k;
  }
  seconds(1.2f);
  const std::string out = ::testing::internal::GetCapturedStdout();
  // Ten for each archer, twenty for the shield bearer.
  EXPECT_EQ(controller->gold, 40);
  EXPECT_NE(out.find("battle: win level=0 stars=3 gold=40"), std::string::npos) << out;
  EXPECT_TRUE(world.get(ui->winPanel)->activeSelf());
  EXPECT_EQ(save().getKey("LevelCampaign", 0), 1);
  // The first battle's gift: six Ice gems, once.
  EXPECT_TRUE(save().checkKey("TurtorialGemLv1"));
  const Json bag = Json::parse(save().getKey("GemBag").value_or("[]"));
  EXPECT_EQ(bag.at(3).at("amount"), 6);
}

// The crowd stands 4 apart, so a point among it is at most about 2.83 from a neighbour, well
// within 7. Every candidate is turned down, and the search must still stop and return a spot.
TEST_F(LevelController, WithEverySpotTakenTheFiftiethCandidateIsUsed) {
  startBattle(2, false);
  // A crowd over the whole field: every candidate has a neighbour within 7.
  for (float x = 0; x <= 45; x += 4)
    for (float y = -25; y <= 15; y += 4) world.create("Crowd", enemies).setPosition({x, y, 0});
  // Setting up the battle may have moved the counter; from zero it holds only the candidates this
  // call turned down.
  controller->countPosGenerateBubble = 0;
  const Vec2 spot = controller->GenerateBubble();
  EXPECT_EQ(controller->countPosGenerateBubble, 50);
  EXPECT_GE(spot.x, 5);
  EXPECT_LE(spot.x, 40);
  // An empty field takes the first candidate.
  for (GameObject* c : std::vector<GameObject*>(enemies->children())) c->destroy();
  // The destroyed crowd has to leave the enemy list before the search runs again.
  frame();
  controller->countPosGenerateBubble = 0;
  controller->GenerateBubble();
  EXPECT_EQ(controller->countPosGenerateBubble, 0);
}

TEST_F(LevelController, ALevelBeyondTheDataSaysWhichAndGoesBackToTheMenu) {
  ::testing::internal::CaptureStderr();
  state().level = 40;
  // Made by hand because this level gets no hero. The refusal happens in the first frame, and
  // ready() afterwards must not start the battle.
  controller = &world.create("CampaignController").addComponent<CampaignController>();
  frame();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("MapData\\Mapdata has no level 40"), std::string::npos) << err;
  EXPECT_NE(err.find("level 40 cannot be played"), std::string::npos) << err;
  EXPECT_TRUE(controller->isGameOver);
  EXPECT_EQ(ArcherCharacter::instance, nullptr) << "no battle is set up";
  controller->ready();
  EXPECT_FALSE(controller->isBattle);
  seconds(1);  // the menu replaces this screen's objects, the controller with them
  EXPECT_EQ(world.screens().current(), "Menu");
}

TEST_F(LevelController, ABattleWithNoGoldDimsTheDoubleGoldButton) {
  startBattle(2, false);
  // Far more damage than the hero has health, so he dies at once and with no gold collected.
  hero().changeBlood(-1000, "Body", {});
  seconds(1.2f);
  // In the dead panel the double gold button is child 1 of child 0.
  GameObject* button = world.get(ui->deadPanel)->childAt({0, 1});
  EXPECT_FALSE(button->getComponent<engine::Button>()->interactable);
  EXPECT_FLOAT_EQ(button->getComponent<engine::Image>()->color.a, 0.5f);
}

TEST_F(LevelController, DoubleGoldPaysNothingWithoutAVideo) {
  startBattle(2, false);
  controller->gold = 30;
  const int before = save().getKey("Coin", 0);
  hero().changeBlood(-1000, "Body", {});
  seconds(1.2f);
  EXPECT_EQ(save().getKey("Coin", 0), before + 30) << "a defeat pays what was collected";
  GameObject* button = world.get(ui->deadPanel)->childAt({0, 1});
  EXPECT_TRUE(button->getComponent<engine::Button>()->interactable);
  // The gold makes the button usable, but without a granted video the call must leave Coin at what
  // the defeat paid.
  controller->watchVideoX2(ui->deadPanel);
  seconds(1);
  EXPECT_EQ(save().getKey("Coin", 0), before + 30);
}

TEST_F(LevelController, AGrantedVideoDoublesTheGoldInACommitOfItsOwnOnce) {
  auto scripted = std::make_unique<Veldra::ScriptedAds>();
  // Every video asked for from here on ends in a reward.
  scripted->videoResult = Veldra::RewardResult::Rewarded;
  Veldra::setAds(std::move(scripted));
  startBattle(2, false);
  controller->gold = 30;
  hero().changeBlood(-1000, "Body", {});
  seconds(1.2f);
  // Read after the defeat has been paid, so it already holds the 30 collected; doubling adds
  // another 30.
  const int paid = store->getInt("Coin").value_or(0);
  const size_t lines = store->journal().size();
  controller->watchVideoX2(ui->deadPanel);
  EXPECT_EQ(store->getInt("Coin"), paid + 30) << "paid at the reward, before any coin flies";
  // A second request in the same battle must pay nothing, even though the video would be granted
  // again.
  controller->watchVideoX2(ui->deadPanel);
  seconds(1);
  EXPECT_EQ(store->getInt("Coin"), paid + 30);
  size_t doubles = 0;
  // Counts commits by their text, since other lines may join the journal in the meantime.
  for (size_t k = lines; k < store->journal().size(); ++k)
    doubles += store->journal()[k].find("double gold level 2") != std::string::npos;
  EXPECT_EQ(doubles, 1u);
  GameObject* button = world.get(ui->deadPanel)->childAt({0, 1});
  EXPECT_FALSE(button->getComponent<engine::Button>()->interactable);
  // The ads are global: left in place, they would grant videos to later tests.
  Veldra::setAds(nullptr);
}

TEST_F(LevelController, TheProgressBarFillsAsEnemiesDie) {
  GameObject& panel = world.create("Progress");
  // The order of creation matters, as the controller fills the panel by position: the track with
  // its bar first, then this level's number, then the next one's.
  GameObject& track = world.create("Track", &panel);
  auto& bar = world.create("Bar", &track).addComponent<engine::RectTransform>();
  world.create("This", &panel).addComponent<engine::Text>();
  world.create("Next", &panel).addComponent<engine::Text>();
  state().level = 4;
  GameObject& o = world.create("CampaignController");
  // Kept inactive until processPanel is set, so that the controller has its panel when it starts
  // in the frame below.
  o.setActive(false);
  controller = &o.addComponent<CampaignController>();
  controller->processPanel = panel.handle();
  o.setActive(true);
  frame();
  EXPECT_FLOAT_EQ(bar.sizeDelta.x, 0) << "no enemies yet: empty";
  // Levels count from 0 but are shown from 1, so level 4 reads 5 and the one after it 6.
  EXPECT_EQ(panel.child(1)->getComponent<engine::Text>()->text, "5");
  EXPECT_EQ(panel.child(2)->getComponent<engine::Text>()->text, "6");
  controller->enemyCount = controller->enemyCountMax = 4;
  controller->changeEnemyCount(1);
  // One of four enemies beaten fills a quarter of the 930 wide bar, 232.5; the height stays at 32.
  EXPECT_FLOAT_EQ(bar.sizeDelta.x, 930 * 0.25f);
  EXPECT_FLOAT_EQ(bar.sizeDelta.y, 32);
}

// The same seed plays the same battle.
struct SeededRun : BattleFixture {
  // Lets the fixture be made as a plain object and driven through play(). GoogleTest does not run
  // it, so no SetUp is called either.
  void TestBody() override {}
  std::vector<std::string> play() {
    startBattle(2);
    std::vector<std::string> log;
    for (int f = 0; f < 60 * 14; ++f) {
      frame();
      for (GameObject* e : enemies->children())
        if (e->name() != "seen") {
          log.push_back(std::to_string(f) + " " + e->name() + " " +
                        std::to_string(e->position().x) + "," + std::to_string(e->position().y));
          // Renaming marks the enemy as logged, so it is written once, with the frame and place of
          // its first sight.
          e->setName("seen");
        }
    }
    return log;
  }
};

TEST(SeededBattle, TheSameSeedSendsTheSameWaves) {
  auto play = [](uint64_t seed) {
    // Each run has a fixture of its own that is gone when the call returns, so no two battles
    // overlap.
    SeededRun run;
    // Seeded after the fixture is built and before the battle starts, so random numbers drawn
    // while building cannot shift the waves.
    engine::random().seed(seed);
    return run.play();
  };
  const auto a = play(5), b = play(5), c = play(6);
  EXPECT_EQ(a.size(), 2u) << "two waves of one archer";
  EXPECT_EQ(a, b);
  // Another seed must give another log; otherwise the equality above could hold without any
  // randomness in the waves.
  EXPECT_NE(a, c);
}

}  // namespace
}  // namespace campaign::testing

// The hunt's end in a win or a loss, its payout, the progress bar, the miss marks, the
// spawning counts, the birds' escape and the hero it cannot place.
#include <cmath>
#include <set>
#include <string>

#include "game/mission_events.h"
#include "services/scripted_ads.h"
#include "tests/birdhunt/hunt_fixture.h"
#include "tests/campaign/temp_level_data.h"

namespace birdhunt::testing {
namespace {

using Hunt = HuntFixture;

TEST_F(Hunt, FiveGroundArrowsLoseAndTheScoreIsStillPaid) {
  startHunt(false);
  // ready() was not called, so the battle flag is raised by hand; the loss has to clear it again.
  hunt->isBattle = true;
  hunt->changeScore(105);
  const int before = save().getKey("Coin", 0);
  ::testing::internal::CaptureStdout();
  for (int i = 0; i < 5; ++i) {
    shoot({0, 0}, {0, -40});
    seconds(1.5f);
    // The count starts at 5 and falls by one for each arrow that hits the ground: 4 after the
    // first, 0 after the fifth, which ends the hunt.
    EXPECT_EQ(hunt->arrowCount, 4 - i);
  }
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(hunt->isGameOver);
  EXPECT_FALSE(hunt->isBattle);
  EXPECT_TRUE(world.get(hunt->deadPanel)->activeSelf());
  EXPECT_FALSE(world.get(hunt->winPanel)->activeSelf());
  EXPECT_EQ(save().getKey("Coin", 0), before + 105);
  EXPECT_NE(out.find("hunt: lost score=105"), std::string::npos) << out;
  EXPECT_TRUE(arrows().empty()) << "arrows in the ground go away";
}

TEST_F(Hunt, MissMarksShowOnePerMiss) {
  startHunt(false);
  GameObject* panel = world.get(hunt->arrowMissPanel);
  for (int miss = 1; miss <= 5; ++miss) {
    hunt->changeArrow(1);
    // Marks fill from the first: after 2 misses, marks 0 and 1 show and 2 to 4 stay hidden. The
    // object switched on is the child of each holder, not the holder.
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(panel->child(static_cast<size_t>(k))->child(0)->activeSelf(), k < miss)
          << "after " << miss << " misses, mark " << k;
  }
}

TEST_F(Hunt, TheDoubleRewardButtonOfAHuntWithoutGoldIsDisabled) {
  struct Case {
    int score;
    bool win;
  };
  // Both endings are tried with and without gold, since each has its own panel and button.
  for (const Case c : {Case{0, true}, Case{0, false}, Case{40, true}, Case{40, false}}) {
    SCOPED_TRACE(std::to_string(c.score) + (c.win ? " win" : " loss"));
    startHunt(false);
    hunt->changeScore(c.score);
    if (c.win)
      hunt->win();
    else
      hunt->lost();
    GameObject* button = panelButton(c.win ? hunt->winPanel : hunt->deadPanel);
    EXPECT_EQ(button->getComponent<engine::Button>()->interactable, c.score > 0);
    EXPECT_FLOAT_EQ(button->getComponent<engine::Image>()->color.a, c.score > 0 ? 1.f : 0.5f);
    // The old controller has to be gone before the next case starts another; startHunt() then
    // wires fresh panels to the new one.
    hunt->gameObject().destroy();
    frame();
  }
}

TEST_F(Hunt, ADoubleRewardWithoutAVideoPaysNothing) {
  startHunt(false);
  hunt->changeScore(30);
  hunt->win();
  // Read after win(), so the hunt's own 30 is already included and only a second payment could
  // change the number.
  const int before = save().getKey("Coin", 0);
  hunt->watchVideoX2(hunt->winPanel);
  seconds(1);
  EXPECT_EQ(save().getKey("Coin", 0), before);
  // With no video shown the button stays usable, so the player can try again.
  EXPECT_TRUE(panelButton(hunt->winPanel)->getComponent<engine::Button>()->interactable);
}

TEST_F(Hunt, AGrantedVideoPaysTheScoreOnceMoreAndOnlyOnce) {
  auto scripted = std::make_unique<Veldra::ScriptedAds>();
  // The reference is taken before the pointer is moved into setAds(), so the test can still choose
  // each video's result.
  Veldra::ScriptedAds& ads = *scripted;
  Veldra::setAds(std::move(scripted));
  startHunt(false);
  hunt->changeScore(105);
  hunt->lost();
  // This already includes the 105 paid by lost(). A granted video adds another 105, so the hunt
  // brings 210 in total.
  const int paid = save().getKey("Coin", 0);
  ads.videoResult = Veldra::RewardResult::NotRewarded;
  hunt->watchVideoX2(hunt->deadPanel);
  EXPECT_EQ(save().getKey("Coin", 0), paid) << "a video closed early pays nothing";
  ads.videoResult = Veldra::RewardResult::Rewarded;
  hunt->watchVideoX2(hunt->deadPanel);
  // The store is read with no frame stepped since the reward, so the payment cannot depend on the
  // coin animation finishing.
  EXPECT_EQ(store->getInt("Coin"), paid + 105) << "paid at the reward, before any coin flies";
  size_t doubles = 0;
  // Each journal line adds 0 or 1, giving the number of lines that record a doubled reward.
  for (const std::string& line : store->journal())
    doubles += line.find("double gold hunt") != std::string::npos;
  EXPECT_EQ(doubles, 1u);
  // The ads would still grant a reward here, so it is the controller that must refuse to pay a
  // second time.
  hunt->watchVideoX2(hunt->deadPanel);
  seconds(2);
  EXPECT_EQ(save().getKey("Coin", 0), paid + 105);
  GameObject* button = panelButton(hunt->deadPanel);
  EXPECT_FALSE(button->getComponent<engine::Button>()->interactable);
  EXPECT_FLOAT_EQ(button->getComponent<engine::Image>()->color.a, 0.5f);
  // The ads are set globally, so the scripted ones are taken out before another test runs; `ads`
  // must not be used after this.
  Veldra::setAds(nullptr);
}

TEST_F(Hunt, AHuntsShotsAreWrittenOnceWithItsResult) {
  startHunt(false);
  hunt->isBattle = true;
  const int rampage = save().profile().mark("RampageProcess");
  const int coin = save().profile().coin;
  const int played = save().profile().mark("TryHardProcess");
  const size_t lines = store->journal().size();
  // Twenty ordinary birds and one golden bird make the 21 shots and the 200 gold expected below.
  // Frames run in between to show that stepping the hunt writes nothing either.
  for (int k = 0; k < 20; ++k) {
    game::missions::report(game::missions::Event::BirdShot);
    hunt->changeScore(BirdHuntController::goldFor(0));
    frame();
  }
  game::missions::report(game::missions::Event::GoldenBirdShot);
  hunt->changeScore(BirdHuntController::goldFor(1));
  EXPECT_EQ(store->journal().size(), lines) << "nothing written during the hunt";
  hunt->win();
  // One journal line has to carry the gold and both mission counts, so they are saved together.
  // This is an ASSERT because back() below needs a line to exist.
  ASSERT_EQ(store->journal().size(), lines + 1);
  EXPECT_NE(store->journal().back().find("hunt won gold 200"), std::string::npos)
      << store->journal().back();
  EXPECT_EQ(store->getInt("Coin"), coin + 200);
  EXPECT_EQ(store->getInt("RampageProcess"), rampage + 21);
  EXPECT_EQ(store->getInt("TryHardProcess"), played + 1);
}

TEST_F(Hunt, TheLastBirdEscapingUnshotWinsWithScoreZero) {
  startHunt(false);
  // The hunt is cut down to a single ordinary bird, so its escape alone brings the count to zero
  // and ends the hunt.
  hunt->enemyCount = hunt->enemyCountMax = 1;
  hunt->birdCount = {1, 0};
  GameObject* bird = hunt->addBird(0);
  ASSERT_NE(bird, nullptr);
  ::testing::internal::CaptureStdout();
  seconds(21);  // up to 200 units across at 10 units a second
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(world.get(hunt->winPanel)->activeSelf());
  EXPECT_EQ(hunt->score, 0);
  EXPECT_NE(out.find("hunt: win score=0"), std::string::npos) << out;
  EXPECT_FALSE(panelButton(hunt->winPanel)->getComponent<engine::Button>()->interactable);
}

TEST_F(Hunt, AfterALossEscapingBirdsChangeNoPanel) {
  startHunt(false);
  hunt->enemyCount = hunt->enemyCountMax = 2;
  hunt->birdCount = {2, 0};
  // All five arrows are used up at once, which loses the hunt while two birds are still to be
  // counted.
  hunt->changeArrow(5);
  ASSERT_TRUE(world.get(hunt->deadPanel)->activeSelf());
  const int coins = save().getKey("Coin", 0);
  // addBird() is called directly, so birds fly even though the hunt is over.
  hunt->addBird(0);
  hunt->addBird(0);
  seconds(21);
  EXPECT_EQ(hunt->enemyCount, 0) << "escapes still count";
  EXPECT_FALSE(world.get(hunt->winPanel)->activeSelf());
  EXPECT_TRUE(world.get(hunt->deadPanel)->activeSelf());
  EXPECT_EQ(save().getKey("Coin", 0), coins) << "the hunt is paid once";
}

TEST_F(Hunt, TheProgressFillGrowsFromNothingTo930) {
  startHunt(false);
  auto* fill =
      world.get(hunt->processPanel)->childAt({0, 0, 0})->getComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(fill->sizeDelta.x, 0);
  EXPECT_FLOAT_EQ(fill->sizeDelta.y, 32);
  // setProcess() takes the number of birds to add, not a total. With 31 birds the first call adds
  // 15 and gives 930 * 15 / 31 = 450; the second adds the other 16 and reaches 930. Subtracting
  // the half keeps the sum exact for odd counts.
  const int all = hunt->enemyCountMax;
  hunt->setProcess(all / 2);
  EXPECT_NEAR(fill->sizeDelta.x, 930.f * static_cast<float>(all / 2) / static_cast<float>(all),
              1e-3);
  hunt->setProcess(all - all / 2);
  EXPECT_FLOAT_EQ(fill->sizeDelta.x, 930);
  EXPECT_TRUE(world.get(hunt->winPanel)->activeSelf());
}

TEST_F(Hunt, CountsAreDrawnWithinTheirRanges) {
  std::set<int> ordinary, golden;
  // With even odds over 24 values, 2000 draws make it practically certain that each value turns
  // up, so the exact checks below do not depend on the seed.
  for (int i = 0; i < 2000; ++i) {
    const auto c = BirdHuntController::drawCounts();
    ordinary.insert(c[0]);
    golden.insert(c[1]);
  }
  EXPECT_EQ(*ordinary.begin(), 25);
  EXPECT_EQ(*ordinary.rbegin(), 48);
  // 25 to 48 holds 24 whole numbers, so this size together with both ends proves that no value in
  // between is skipped.
  EXPECT_EQ(ordinary.size(), 24u);
  EXPECT_EQ(golden, (std::set<int>{4, 5, 6}));
}

TEST_F(Hunt, ADrawnKindThatIsUsedUpGivesWayToTheOther) {
  struct Case {
    BirdHuntController::Counts counts;
    int drawn;
    int spawned;
  };
  // Each row gives the birds left of each kind, the kind drawn and the kind expected. With {0, 2}
  // a drawn 0 becomes 1; with both used up the answer is -1, meaning no bird.
  const Case cases[] = {
      {{3, 2}, 0, 0}, {{3, 2}, 1, 1},  {{0, 2}, 0, 1},
      {{3, 0}, 1, 0}, {{0, 0}, 0, -1}, {{0, 0}, 1, -1},
  };
  startHunt(false);
  for (const Case& c : cases) {
    hunt->birdCount = c.counts;
    EXPECT_EQ(hunt->kindToSpawn(c.drawn), c.spawned)
        << c.counts[0] << "," << c.counts[1] << " drew " << c.drawn;
  }
}

TEST_F(Hunt, EveryBirdIsSpawnedOnceAndTheHuntEndsWhenAllHaveFlown) {
  startHunt();
  const int all = hunt->enemyCountMax;
  int seen = 0;
  // Birds are told apart by handle index and generation together, because an index may be used
  // again after a bird is destroyed and would then hide a new one.
  std::set<std::pair<uint32_t, uint32_t>> birds;
  // The time allowed grows with the hunt: two seconds a bird and 15 more for the last ones to
  // cross, so 40 birds get 95 seconds.
  for (float t = 0; t < all * 2.f + 15; t += kFrame) {
    frame();
    for (GameObject* b : world.get(hunt->birdList)->children())
      birds.insert({b->handle().index, b->handle().generation});
  }
  seen = static_cast<int>(birds.size());
  EXPECT_EQ(seen, all);
  EXPECT_EQ(hunt->birdCount[0] + hunt->birdCount[1], 0);
  EXPECT_TRUE(world.get(hunt->winPanel)->activeSelf());
  // Nothing is shot here, so every bird leaves by escaping and earns nothing.
  EXPECT_EQ(hunt->score, 0);
}

TEST_F(Hunt, BirdsEnterFromEitherSideAndFlyAcross) {
  startHunt(false);
  hunt->birdCount = {20, 20};
  bool sawLeft = false, sawRight = false;
  // Twenty birds make it very unlikely that all enter from one side: about one in 500,000 if the
  // sides are equally likely.
  for (int i = 0; i < 20; ++i) {
    const int kind = i % 2;
    GameObject* b = hunt->addBird(kind);
    frame();
    auto* bird = b->getComponent<Bird>();
    const Vec3 p = b->position();
    const Vec2 v = bird->body()->velocity();
    // Golden birds fly twice as fast, at 20 to 40. Halving their speed lets one range of 10 to 20
    // check both kinds.
    const float speed = std::fabs(v.x) / (kind == 1 ? 2.f : 1.f);
    EXPECT_GE(speed, 10.f);
    EXPECT_LE(speed, 20.f);
    EXPECT_FLOAT_EQ(v.y, 0);
    EXPECT_GE(p.y, -5.f - 0.1f);
    EXPECT_LE(p.y, 16.f + 0.1f);
    if (bird->fromRight()) {
      sawRight = true;
      EXPECT_GT(p.x, 69.f);
      EXPECT_LT(v.x, 0);
      // Child 0 is the bird's picture, which is flipped only for birds coming from the right.
      EXPECT_TRUE(b->child(0)->transform().flipY);
    } else {
      sawLeft = true;
      EXPECT_LT(p.x, -69.f);
      EXPECT_GT(v.x, 0);
      EXPECT_FALSE(b->child(0)->transform().flipY);
    }
  }
  EXPECT_TRUE(sawLeft && sawRight);
}

TEST_F(Hunt, TheSameSeedGivesTheSameHunt) {
  auto run = [&] {
    // The seed is set before startHunt() because the bird counts compared below are drawn as the
    // hunt starts.
    engine::random().seed(77);
    startHunt();
    std::vector<std::pair<int, float>> spawns;
    seconds(10);
    for (GameObject* b : world.get(hunt->birdList)->children())
      spawns.emplace_back(b->getComponent<Bird>()->id, b->position().y);
    const auto counts = std::make_pair(hunt->enemyCountMax, hunt->birdCount[1]);
    hunt->gameObject().destroy();
    // This still reads `hunt` after its destroy(), and destroys children while walking their list;
    // both rely on objects being removed only at the frame() that follows.
    for (GameObject* b : world.get(hunt->birdList)->children()) b->destroy();
    frame();
    return std::make_pair(counts, spawns);
  };
  const auto first = run();
  const auto second = run();
  // Two empty lists would compare equal, so the first run must have spawned something.
  EXPECT_FALSE(first.second.empty());
  EXPECT_EQ(first, second);
}

TEST_F(Hunt, AMissingHeroModelFallsBackToTheFirstHero) {
  // The fixture registers a hunt template for Archer_1 only, so this choice has no model. It is
  // set before the controller starts and picks its hero.
  heroes::HeroController::instance->heroChoose = "Archer_7";
  startHunt(false);
  ASSERT_NE(archer(), nullptr);
  EXPECT_EQ(world.find("Box")->child(0)->name(), "Archer_1_BirdHunt");
}

TEST_F(Hunt, WithNoSoundHeroRigTheHuntGoesBackToTheMenu) {
  campaign::testing::TempLevelData data;
  // The shipped rig is cut short so that it no longer parses as JSON, which leaves even the
  // fallback hero without a usable rig.
  data.writeRig("Archer_1",
                campaign::testing::truncated(campaign::testing::shippedRig("Archer_1")));
  // An empty menu screen is enough to give the controller somewhere to go.
  world.screens().add("Menu", [](engine::ScreenBuild&) {});
  ::testing::internal::CaptureStderr();
  // startHunt() is not used because it runs 1.5 seconds, in which the menu would replace the
  // controller. One frame is enough to see the failure while `hunt` is still valid.
  hunt = &world.create("BirdHuntController").addComponent<BirdHuntController>();
  wirePanels(*hunt);
  frame();
  EXPECT_TRUE(hunt->isGameOver);
  EXPECT_EQ(archer(), nullptr) << "no archer is placed";
  // A late ready() must not begin a battle once the hunt is over.
  hunt->ready();
  EXPECT_FALSE(hunt->isBattle);
  seconds(1);  // the menu replaces this screen's objects, the controller with them
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(world.screens().current(), "Menu");
  EXPECT_NE(err.find("SKELETON: error: " + data.rigFile("Archer_1").string() + ": not JSON"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("HUNT: error: no sound rig for hero \"Archer_1\"; back to the menu"),
            std::string::npos)
      << err;
}

}  // namespace
}  // namespace birdhunt::testing

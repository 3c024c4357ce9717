// Fly-to rewards: the pieces' shares, a label counted up by them, and a counter holding back
// what was committed until it lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "tests/ui/ui_fixture.h"

namespace uitest {
namespace {

// Checks rewards that fly as pieces, from splitting a value into shares to the text the pieces
// count up when they land. A split must add up exactly, because each piece brings only its own
// share. Two kinds of text receive shares: a "+ n" label that grows by them, and a currency
// counter that shows the saved amount less what is held back. For the counter the order matters:
// commit to the save first, start the effect next, and let landings release the held part without
// crediting anything.
TEST(CaculatorEffectCoun, SharesAddUpToTheValueInExactlyCountEntries) {
  struct Case {
    int count, value;
    std::vector<int> expected;  // empty: only the sum and size are checked
  };
  // 100 over 30 rounds up to 4 a piece, so 25 entries of 4 use it up; the first entry takes the
  // remainder, here 0, and four 0s fill the list to 30.
  std::vector<int> hundred = {0};
  hundred.insert(hundred.end(), 25, 4);
  hundred.insert(hundred.end(), 4, 0);
  // A value below the count gives shares of 1: a leading 0, five 1s and 24 zeros make 30 entries.
  std::vector<int> five = {0, 1, 1, 1, 1, 1};
  five.insert(five.end(), 24, 0);
  // In 7 over 3 the two full shares of 3 leave 1, which stands first. A single piece takes
  // everything, and a value of 0 still yields a full list of zeros.
  const Case cases[] = {
      {30, 100, hundred}, {3, 7, {1, 3, 3}}, {30, 5, five},
      {1, 40, {40}},      {12, 5, {}},       {7, 0, {0, 0, 0, 0, 0, 0, 0}},
      {100, 99999, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " over " + std::to_string(c.count));
    const std::vector<int> shares = ui::RewardEffects::caculatorEffectCoun(c.count, c.value);
    // The size must match the count even when many shares are 0, so a piece can be paired with an
    // entry by index.
    EXPECT_EQ(shares.size(), static_cast<size_t>(c.count));
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), c.value);
    if (!c.expected.empty()) {
      EXPECT_EQ(shares, c.expected);
    }
  }
}

// Lands four pieces on one label by calling setActive directly, without any flight, so the label's
// arithmetic is tested alone.
TEST(ObjectPoolMoveToPos, PiecesCountTheLabelUpAndFreeThemselves) {
  engine::setVerbose(false);
  engine::World world;
  GameObject& label = world.create("Label");
  auto& text = label.addComponent<engine::Text>();
  text.text = "+ 40";
  std::vector<std::string> seen;
  for (int share : {4, 4, 2, 0}) {
    GameObject& piece = world.create("Piece");
    auto& mover = piece.addComponent<ui::ObjectPoolMoveToPos>();
    // The label is set anew on each piece, since landing clears the piece's text handle.
    mover.text = label.handle();
    mover.coin = share;
    mover.setActive();
    seen.push_back(text.text);
    EXPECT_FALSE(piece.activeSelf());
    // A spent share and a cleared target keep a reused piece from adding its old amount again.
    EXPECT_EQ(mover.coin, 0);
    EXPECT_TRUE(mover.text.isNull());
  }
  // Starting from 40, the shares 4, 4 and 2 give 44, 48 and 50; the last share is 0 and leaves the
  // text as it was.
  EXPECT_EQ(seen, (std::vector<std::string>{"+ 44", "+ 48", "+ 50", "+ 50"}));
  EXPECT_EQ(ui::ObjectPoolMoveToPos::labelAmount("+ 250"), 250);
  // Without the leading plus the text is no reward label, so it counts as 0.
  EXPECT_EQ(ui::ObjectPoolMoveToPos::labelAmount("250"), 0);
  world.clear();
}

// Follows one coin effect by the clock: nothing has landed at 1.5 s, the pieces are in the air at
// 2 s, and the whole 100 is on the label by 8 s.
TEST_F(UiScreen, CoinEffectCountsTheLabelUpByExactlyTheReward) {
  effects->startRoutine(effects->setCoinEffect(rewardPanel->handle(), {960, 300, 0},
                                               coinLabel->handle(), 100, 0.2f, "setActive", {},
                                               "CoinBurst", prefabs->coinEffectPool));
  seconds(1.5f);
  EXPECT_EQ(text(coinLabel->handle()), "+ 0") << "nothing lands before the burst has played";
  GameObject* pool = world.get(prefabs->coinEffectPool);
  seconds(0.5f);
  int flying = 0;
  for (GameObject* p : pool->children()) flying += p->activeSelf();
  // All 30 pieces fly, although splitting 100 over 30 leaves five of them with a share of 0.
  EXPECT_EQ(flying, 30) << "one piece per particle";
  seconds(6);
  EXPECT_EQ(text(coinLabel->handle()), "+ 100");
  for (GameObject* p : pool->children()) EXPECT_FALSE(p->activeSelf());
}

// Stands in for the shop's completion: each landing piece's share shows on its counter.

class Shop : public engine::Component {
 public:
  // The operation name must match the one handed to setDiamondEffect. The piece arrives as an
  // object handle in the message value; landShare puts its share on the counter and the piece is
  // then hidden, which returns it to the pool.
  Shop() {
    addOperation("setActiveDiamond", [this](const engine::Value& v) {
      GameObject* piece = world().get(std::get<engine::ObjectHandle>(v));
      piece->getComponent<ui::ObjectPoolMoveToPos>()->landShare();
      ++landed;
      piece->setActive(false);
    });
  }
  // Counts calls of the operation, pieces with a share of 0 included.
  int landed = 0;
};

// Diamonds committed before they fly: the counter holds them back and shows them as the pieces
// land, whoever answers the landing; the store never changes while they fly.

TEST_F(UiScreen, DiamondsFlyingToTheCounterShowWhatWasCommittedAsTheyLand) {
  enum class Answer { Shop, Nobody, NoBurst };
  struct Case {
    const char* what;
    Answer answer;
    int pieces;     // in the pool the pieces fly from
    int uncarried;  // what no piece carries, shown once the pieces leave
  };
  // 7 over the burst's 12 coins is 0, 1 seven times, then 0s: 5 pieces carry 4 of them.
  for (const Case& c : {Case{"the shop lands each piece", Answer::Shop, 100, 0},
                        Case{"the completion target has no such operation", Answer::Nobody, 100, 0},
                        Case{"no burst to fly from", Answer::NoBurst, 100, 0},
                        Case{"fewer pieces than the burst has coins", Answer::Shop, 5, 3}}) {
    SCOPED_TRACE(c.what);
    GameObject& target = world.create("Target");
    engine::ObjectHandle pool = prefabs->diamondEffectPool;
    // A count below 100 builds a small pool of its own; 100 stands for the shared prefab pool.
    if (c.pieces < 100) {
      GameObject& few = screens::uiNode(*canvas, "FewPieces", {0, 0}, {10, 10});
      for (int i = 0; i < c.pieces; ++i) {
        GameObject& piece = screens::uiNode(few, "Piece", {0, 0}, {40, 40});
        piece.addComponent<ui::ObjectPoolMoveToPos>();
        piece.setActive(false);
      }
      pool = few.handle();
    }
    // Without the Shop component the target still exists, but nothing on it answers
    // "setActiveDiamond".
    Shop* shop = c.answer == Answer::Shop ? &target.addComponent<Shop>() : nullptr;
    // Read again in each round, because the 7 diamonds of the earlier rounds stay in the profile.
    const int before = save().profile().diamond;
    // The commit has to come before the effect, which only shows the diamonds and does not add
    // them.
    ASSERT_TRUE(save().changeDiamond(7));
    effects->startRoutine(effects->setDiamondEffect(
        {}, {960, 540, 0}, counters->diamondText, 7, 0.2f, "setActiveDiamond", target.handle(),
        c.answer == Answer::NoBurst ? "NoSuchBurst" : "DiamondBurst", pool));
    EXPECT_EQ(store->getInt("Diamond"), before + 7) << "committed before anything flies";
    if (c.answer == Answer::NoBurst) {
      EXPECT_EQ(text(counters->diamondText), std::to_string(before + 7)) << "nothing to wait for";
    } else {
      EXPECT_EQ(text(counters->diamondText), std::to_string(before));
      seconds(2);
      // Five pieces take the first five shares, 0, 1, 1, 1, 1, which makes 4; the other 3 have no
      // carrier and show at once.
      EXPECT_EQ(text(counters->diamondText), std::to_string(before + c.uncarried))
          << "no piece has landed yet";
    }
    int shown = before;
    // Steps frame by frame, so that even a dip of a single frame between two landings is caught.
    for (int i = 0; i < 6 * 60; ++i) {
      frame();
      const int now = std::stoi(text(counters->diamondText));
      EXPECT_GE(now, shown) << "the counter went down";
      shown = now;
    }
    EXPECT_EQ(shown, before + 7);
    EXPECT_EQ(store->getInt("Diamond"), before + 7) << "landing credits nothing";
    // A leftover hold would keep the counter below the save for good.
    EXPECT_EQ(counters->heldShown(core::Currency::Diamond), 0);
    if (shop) {
      EXPECT_EQ(shop->landed, std::min(c.pieces, 12)) << "one piece per coin of the burst";
    }
    EXPECT_EQ(text(diamondLabel->handle()), "+ 0") << "a counter, not the label";
    for (GameObject* p : world.get(pool)->children()) EXPECT_FALSE(p->activeSelf());
    target.destroy();
    seconds(0.1f);
  }
}

// Relaunching a piece in flight must not lose the share it carries. Of 10 held diamonds it takes
// 6, then is sent off with 4: the 6 show at once, and the 4 follow on landing.
TEST_F(UiScreen, APieceSentOffAgainBeforeItLandedShowsItsOldShareFirst) {
  ASSERT_TRUE(save().changeDiamond(10));
  const int purse = save().profile().diamond;
  counters->holdShown(core::Currency::Diamond, 10);
  GameObject* piece = world.get(prefabs->diamondEffectPool)->child(0);
  piece->setActive(true);
  auto* mover = piece->getComponent<ui::ObjectPoolMoveToPos>();
  mover->fly(counters->diamondText, 6, {}, 0.5f, 100, "setActive", {});
  mover->heldOn = core::Currency::Diamond;
  mover->fly(counters->diamondText, 4, {}, 0.5f, 100, "setActive", {});
  EXPECT_EQ(text(counters->diamondText), std::to_string(purse - 4)) << "the first share shows";
  // The early landing settled the first flight, so the currency is set again for the second one.
  mover->heldOn = core::Currency::Diamond;
  seconds(4);
  EXPECT_EQ(text(counters->diamondText), std::to_string(purse));
  EXPECT_FALSE(piece->activeSelf());
}

// Runs the two quiet cases side by side: a reward of 0 with a real burst, and a reward of 50 whose
// burst does not exist. Neither may change the label or leave a piece active.
TEST_F(UiScreen, NoRewardOrNoBurstShowsNothing) {
  effects->startRoutine(effects->setCoinEffect(rewardPanel->handle(), {960, 300, 0},
                                               coinLabel->handle(), 0, 0, "setActive", {},
                                               "CoinBurst", prefabs->coinEffectPool));
  effects->startRoutine(effects->setCoinEffect(rewardPanel->handle(), {960, 300, 0},
                                               coinLabel->handle(), 50, 0, "setActive", {},
                                               "NoSuchBurst", prefabs->coinEffectPool));
  seconds(4);
  EXPECT_EQ(text(coinLabel->handle()), "+ 0");
  for (GameObject* p : world.get(prefabs->coinEffectPool)->children())
    EXPECT_FALSE(p->activeSelf());
}

}  // namespace
}  // namespace uitest

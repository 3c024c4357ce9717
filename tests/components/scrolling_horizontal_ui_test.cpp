// Tests of the horizontal list: its delayed set-up, the chosen hero as the start, hidden
// elements, rebuilding on each show, arrows and running on real time.
#include "components/scrolling_horizontal_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_game.h"
#include "tests/components/scroll_list_fixture.h"

namespace {

using components::ScrollingHorizontalUI;

// Builds a hero panel with five cards, lets ScrollingHorizontalUI set itself up over it, and
// judges the result by which card lies on the centre mark. A test commits a choice and hides cards
// as it needs, adds the list, then runs frames; the scroller exists only after a short delay, so
// arrows are pressed after a run. Under a panel named HeroPanel the number in the chosen hero's id
// replaces starElement, and it is turned into a place among the cards shown. Places in the list
// and indexes into the fixture's cards therefore differ once a card is hidden.
constexpr int kHeroes = 5;

/// HeroPanel / Heroes / HeroList (the list and its viewport) / Content / Archer_1..5, the
/// cards 250 apart with Archer_1 on the centre mark.
class HorizontalListTest : public componenttest::ScrollListFixture {
 protected:
  // The panel's name is a parameter because the list follows the chosen hero only beneath
  // "HeroPanel"; another name keeps the start a test gives.
  explicit HorizontalListTest(const char* panelName = "HeroPanel")
      : heroPanel(node(panelName, {0, 0, 1920, 1080})),
        heroes(node("Heroes", {0, 0, 1920, 1080}, &heroPanel)),
        listObject(node("HeroList", {460, 240, 1000, 500}, &heroes)),
        content(node("Content", {0, 0, 1000, 500}, &listObject)),
        mark(node("Center", {400, 0, 200, 500}, &listObject)) {
    // The first card spans 400 to 600, as the mark does, so both centres are at 500. Archer_3
    // starts at 900 with its centre at 1000, so the content must move 500 to the left to centre
    // it.
    for (int i = 0; i < kHeroes; ++i)
      cards.push_back(
          &node("Archer_" + std::to_string(i + 1), {400 + 250.f * i, 100, 200, 300}, &content));
  }

  // The fields are filled in before any frame runs, so the delayed set-up finds them complete, and
  // a test can still change one after this returns.
  ScrollingHorizontalUI& addList(int starElement = 0) {
    auto& list = listObject.addComponent<ScrollingHorizontalUI>();
    list.yearsScrollingPanel = content.getComponent<engine::RectTransform>();
    list.yearsCenter = mark.getComponent<engine::RectTransform>();
    list.coefficient = 0.1f;
    list.minCoefficient = 0.8f;
    list.starElement = starElement;
    return list;
  }

  /// The chosen hero, as a choice commits it (the profile is read once).
  void choose(const std::string& id) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(save().commit("choose hero " + id, [&](core::Profile& p) {
      p.characterChoose = id;
      return true;
    }));
  }

  /// The card on the centre mark, or -1 when none is.
  int centred() {
    // The result is an index into all five cards, hidden ones included, not the list's own place.
    // A card without a rectangle is 1e9 away by offset and so never counts as centred.
    for (size_t i = 0; i < cards.size(); ++i)
      if (std::abs(offset(*cards[i], mark)) < 0.5f) return static_cast<int>(i);
    return -1;
  }

  // Members are initialised in the order declared here, and each node is created under one
  // declared above it, so a parent must stay ahead of its children.
  engine::GameObject& heroPanel;
  engine::GameObject& heroes;
  engine::GameObject& listObject;
  engine::GameObject& content;
  engine::GameObject& mark;
  std::vector<engine::GameObject*> cards;
};

// opensOn counts from 0 while hero ids count from 1, and logLines is the number for a single
// set-up.
struct ChoiceCase {
  const char* name;
  const char* chosen;
  int opensOn;
  int logLines;
};

class ChosenHero : public HorizontalListTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChosenHero, OpensOnTheChosenHero) {
  const ChoiceCase& c = GetParam();
  choose(c.chosen);
  // The start of 4 is meant to be overwritten: in every case but "last" the expected place
  // differs, so a choice that was ignored would show.
  ScrollingHorizontalUI& list = addList(4);
  // Capturing starts after the choice is committed, so only what the list itself logs while
  // running is counted.
  testing::internal::CaptureStderr();
  run(0.6f);
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(list.isStart);
  EXPECT_EQ(list.starElement, c.opensOn);
  EXPECT_EQ(list.yearsVerticalScroller->current(), c.opensOn);
  EXPECT_EQ(centred(), c.opensOn);
  // Set up twice on the first show (once enabled, once started): one line each time.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2 * c.logLines) << log;
}

// Only the part between the first and second underscore is read, so Archer_2_old opens on place 1.
// A number with no card, such as 9 or 0, falls to the first silently; a part that is not a whole
// number, such as 2b, also falls to the first but logs a line.
INSTANTIATE_TEST_SUITE_P(HeroChoices, ChosenHero,
                         ::testing::Values(ChoiceCase{"third", "Archer_3", 2, 0},
                                           ChoiceCase{"first", "Archer_1", 0, 0},
                                           ChoiceCase{"last", "Archer_5", 4, 0},
                                           ChoiceCase{"notShownFallsToFirst", "Archer_9", 0, 0},
                                           ChoiceCase{"zeroFallsToFirst", "Archer_0", 0, 0},
                                           ChoiceCase{"letters", "Archer_x", 0, 1},
                                           ChoiceCase{"empty", "", 0, 1},
                                           ChoiceCase{"noNumber", "Archer_", 0, 1},
                                           ChoiceCase{"trailingJunk", "Archer_2b", 0, 1},
                                           ChoiceCase{"secondPartIgnored", "Archer_2_old", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HorizontalListTest, SetUpWaitsForItsDelay) {
  ScrollingHorizontalUI& list = addList();
  // Three frames of 1/60 s, still inside the delay; the six frames run below bring the total to
  // 0.15 s, past it.
  run(0.05f);
  EXPECT_FALSE(list.isStart);
  EXPECT_FALSE(list.yearsVerticalScroller);
  run(0.1f);
  EXPECT_TRUE(list.isStart);
}

class OtherPanelListTest : public HorizontalListTest {
 protected:
  OtherPanelListTest() : HorizontalListTest("ModePanel") {}
};

TEST_F(OtherPanelListTest, IgnoresTheChosenHeroAwayFromTheHeroPanel) {
  // Archer_1 would open on place 0, so ending on 3 shows the choice was not used.
  choose("Archer_1");
  ScrollingHorizontalUI& list = addList(3);
  run(0.6f);
  EXPECT_EQ(list.starElement, 3);
  EXPECT_EQ(centred(), 3);
}

TEST_F(HorizontalListTest, HiddenCardsAreLeftOut) {
  // Hidden before the list is added, because the set-up gathers the cards that are active at that
  // moment.
  cards[1]->setActive(false);
  cards[3]->setActive(false);
  choose("Archer_3");
  ScrollingHorizontalUI& list = addList();
  run(0.6f);
  EXPECT_EQ(list.yearsButtons, (std::vector<engine::ObjectHandle>{
                                   cards[0]->handle(), cards[2]->handle(), cards[4]->handle()}));
  EXPECT_EQ(list.yearsVerticalScroller->count(), 3);
  // Hero 3 is the second card shown, not the third (which is Archer_5).
  EXPECT_EQ(list.starElement, 1);
  // The same card as place 1 in the list: Archer_3 keeps index 2 among the fixture's cards.
  EXPECT_EQ(centred(), 2);
}

TEST_F(HorizontalListTest, StartPastTheShownCardsIsStoredAsTheFirst) {
  cards[4]->setActive(false);
  choose("Archer_5");
  ScrollingHorizontalUI& list = addList();
  run(0.6f);
  // Four shown cards have places 0 to 3 and Archer_5 is not among them. The fallback is written
  // back to starElement, not just applied to the scroller.
  EXPECT_EQ(list.starElement, 0);
  EXPECT_EQ(centred(), 0);
}

TEST_F(HorizontalListTest, ReopeningRebuildsATenthOfASecondLater) {
  ScrollingHorizontalUI& list = addList();
  run(0.6f);
  // No frame runs between the two presses, so the second must step on from the first one's target,
  // not from where the content still stands.
  list.YearsScrollUp();
  list.YearsScrollUp();
  run(0.5f);
  EXPECT_EQ(centred(), 2);
  // Kept only to compare addresses; it must not be dereferenced once the rebuild has replaced the
  // scroller.
  engine::SnapScroller* before = list.yearsVerticalScroller.get();

  // Hides the list through its parent, so the rebuild has to follow from the list becoming active
  // in the hierarchy, not from its own switch.
  heroes.setActive(false);
  choose("Archer_4");
  cards[0]->setActive(false);  // as if a hero card were taken off while the panel was shut
  heroes.setActive(true);
  run(0.05f);
  EXPECT_EQ(list.yearsVerticalScroller.get(), before) << "rebuilt too soon";
  EXPECT_EQ(centred(), 2);
  run(0.1f);
  EXPECT_NE(list.yearsVerticalScroller.get(), before);
  EXPECT_EQ(list.yearsButtons.size(), 4u);
  // Archer_2 to Archer_5 are left, which puts Archer_4 at place 2, though it is still index 3
  // among the cards.
  EXPECT_EQ(list.yearsVerticalScroller->current(), 2);
  EXPECT_EQ(centred(), 3) << "Archer_4, now the third card shown";
}

struct ArrowCase {
  const char* name;
  int start;
  int ups, downs;
  int landsOn;
};

class ListArrows : public HorizontalListTest, public ::testing::WithParamInterface<ArrowCase> {};

// Ups are pressed before downs, all without a frame between. Starting at 3, four ups stop at 4,
// the last card; starting at 1, three downs stop at 0.
TEST_P(ListArrows, StepOneCardAndStopAtTheEnds) {
  const ArrowCase& c = GetParam();
  ScrollingHorizontalUI& list = addList(c.start);
  heroPanel.setName("Panel");  // keep the start as given
  run(0.6f);
  for (int i = 0; i < c.ups; ++i) list.YearsScrollUp();
  // Pressed by name here and directly above, so both ways of reaching an arrow are exercised.
  for (int i = 0; i < c.downs; ++i) list.call("YearsScrollDown");
  run(0.5f);
  EXPECT_EQ(centred(), c.landsOn);
}

INSTANTIATE_TEST_SUITE_P(ArrowCases, ListArrows,
                         ::testing::Values(ArrowCase{"up", 1, 1, 0, 2},
                                           ArrowCase{"down", 3, 0, 1, 2},
                                           ArrowCase{"upPastTheEnd", 3, 4, 0, 4},
                                           ArrowCase{"downPastTheStart", 1, 0, 3, 0},
                                           ArrowCase{"upThenDown", 2, 1, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HorizontalListTest, MovesWhileTheGameClockIsStopped) {
  ScrollingHorizontalUI& list = addList();
  run(0.6f);
  // Stopped only after the set-up has run, so this covers the movement alone. The world is still
  // stepped by 1/60 s, and the list has to go by that real time.
  world.clock().setTimeScale(0);
  list.YearsScrollUp();
  run(0.5f);
  EXPECT_EQ(centred(), 1);
  // The scale drops by the coefficient of 0.1 for each card of distance: 1 on the mark, 0.9 beside
  // it and 0.8 two away, which is also the minimum set in addList.
  EXPECT_NEAR(cards[1]->transform().localScale.x, 1, 1e-4);
  EXPECT_NEAR(cards[0]->transform().localScale.x, 0.9f, 1e-4);
  EXPECT_NEAR(cards[3]->transform().localScale.x, 0.8f, 1e-4);
}

TEST_F(HorizontalListTest, WithoutPanelOrCentreNothingIsBuilt) {
  ScrollingHorizontalUI& list = addList();
  // Cleared before the first frame, so the delayed set-up meets the missing mark, logs it and
  // leaves isStart false.
  list.yearsCenter = nullptr;
  testing::internal::CaptureStderr();
  run(0.6f);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(list.isStart);
  EXPECT_NE(log.find("UI: "), std::string::npos);
  list.YearsScrollUp();  // harmless
}

}  // namespace

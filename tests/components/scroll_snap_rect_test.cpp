// Tests of the page list: initStart, page arrows, one page per swipe and the page hook.
#include "components/scroll_snap_rect.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "tests/components/scroll_list_fixture.h"

namespace {

using components::ScrollSnapRect;

// These tests run a page list through simulated frames and check which page it rests on. The
// fixture lays the pages side by side inside a holder that is child 0 of the list, and each page
// records presses of its button. A test adds the component with addList, runs a frame so that it
// sets itself up, then calls it or feeds it pointer input. Results are read from the current page,
// from a page's distance to the list's centre and from the calls recorded by the page hook.
constexpr int kPages = 20;

/// A 1600x800 page list whose child 0 holds twenty pages, each with one level button.
class PageListTest : public componenttest::ScrollListFixture {
 protected:
  PageListTest()
      : pageList(node("PageList", {160, 140, 1600, 800})),
        pagesObject(node("Pages", {0, 0, 1600, 800}, &pageList)) {
    for (int i = 0; i < kPages; ++i) {
      engine::GameObject& page =
          node("Page_" + std::to_string(i), {1600.f * i, 0, 1600, 800}, &pagesObject);
      // The button's centre is (800, 400) within its page, and the list starts at (160, 140), so
      // on the page in view it lies at (960, 540), the point the swipe test presses.
      auto& level = node("Level_" + std::to_string(15 * i), {700, 300, 200, 200}, &page)
                        .addComponent<engine::Button>();
      level.onClick = [this, i] { pressedLevels.push_back(15 * i); };
      pages.push_back(&page);
    }
  }

  ScrollSnapRect& addList(int startingPage) {
    auto& list = pageList.addComponent<ScrollSnapRect>();
    list.startingPage = startingPage;
    list.onPageChanged = [this](int page, int count) { shown.emplace_back(page, count); };
    return list;
  }
  float pageOffset(int i) { return offset(*pages[static_cast<size_t>(i)], pageList); }
  // A run of 1/60 s is exactly one frame, so press, drag and release each deliver their event and
  // step the world once.
  void press(engine::Vec2 p) {
    run(1.f / 60, [&](engine::Input& in) { in.mouseDown(p); });
  }
  void drag(engine::Vec2 p) {
    run(1.f / 60, [&](engine::Input& in) { in.mouseMove(p); });
  }
  void release(engine::Vec2 p) {
    run(1.f / 60, [&](engine::Input& in) { in.mouseUp(p); });
  }

  // pageList has to be declared before pagesObject, whose initializer uses it as the parent.
  engine::GameObject& pageList;
  engine::GameObject& pagesObject;
  std::vector<engine::GameObject*> pages;
  std::vector<int> pressedLevels;
  std::vector<std::pair<int, int>> shown;
};

TEST_F(PageListTest, InitStartJumpsToTheStartingPage) {
  ScrollSnapRect& list = addList(0);
  run(1.f / 60);
  EXPECT_EQ(list.currentPage(), 0);
  list.startingPage = 1;  // "LevelCampaign" at 16: the second page
  list.call("initStart");
  EXPECT_EQ(list.currentPage(), 1);
  // No frame has run since initStart, so a list that glided would still be 1600 units off here.
  EXPECT_NEAR(pageOffset(1), 0, 0.01f) << "a jump, not a glide";
  EXPECT_EQ(shown.back(), std::make_pair(1, kPages));
  run(0.5f);
  EXPECT_EQ(list.currentPage(), 1);
}

TEST_F(PageListTest, InitStartBeforeTheFirstFrameIsKept) {
  ScrollSnapRect& list = addList(0);
  list.startingPage = 7;
  list.initStart();
  run(0.2f);
  EXPECT_EQ(list.currentPage(), 7);
}

struct StartCase {
  const char* name;
  int startingPage;
  int shows;
};

class PageListStart : public PageListTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PageListStart, StartsOnTheNearestPage) {
  ScrollSnapRect& list = addList(GetParam().startingPage);
  run(1.f / 60);
  EXPECT_EQ(list.currentPage(), GetParam().shows);
  // The corrected page is also written back to the field: 20 becomes 19 and -2 becomes 0.
  EXPECT_EQ(list.startingPage, GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(StartCases, PageListStart,
                         ::testing::Values(StartCase{"first", 0, 0}, StartCase{"last", 19, 19},
                                           StartCase{"pastTheLast", 20, 19},
                                           StartCase{"negative", -2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageListTest, ArrowsTurnOnePageAndStopAtTheEnds) {
  ScrollSnapRect& list = addList(18);
  run(1.f / 60);
  // Two turns are asked for in the same frame: the first leads from 18 to 19, the second has no
  // page left to go to.
  list.nextPage();
  list.call("nextPage");
  run(0.5f);
  EXPECT_EQ(list.currentPage(), 19);
  list.previousPage();
  run(0.5f);
  EXPECT_EQ(list.currentPage(), 18);
  EXPECT_NEAR(pageOffset(18), 0, 0.01f);
}

TEST_F(PageListTest, AHardSwipeTurnsOnlyOnePage) {
  ScrollSnapRect& list = addList(5);
  run(1.f / 60);
  // Begun on a level button: the button gives the press up and does not fire.
  engine::Vec2 at{960, 540};
  press(at);
  // Six moves of 150 carry the pointer 900 units, from x 960 to 60. The assignment inside the call
  // keeps the last position for the release.
  for (int i = 0; i < 6; ++i) drag(at = {at.x - 150, at.y});
  release(at);
  run(0.6f);
  EXPECT_EQ(list.currentPage(), 6);
  EXPECT_NEAR(pageOffset(6), 0, 0.01f);
  EXPECT_TRUE(pressedLevels.empty());
  // A press without movement does fire, and it hits page 6's button, 15 * 6 = 90. This also shows
  // that the swipe did begin on a live button.
  press({960, 540});
  release({960, 540});
  EXPECT_EQ(pressedLevels, (std::vector<int>{90}));
}

TEST_F(PageListTest, WithoutAPageHolderNothingIsBuilt) {
  // From here on the test must not touch pagesObject or call pageOffset, as both refer to the
  // destroyed branch.
  pagesObject.destroy();
  testing::internal::CaptureStderr();
  run(1.f / 60);
  ScrollSnapRect& list = addList(3);
  run(1.f / 60);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(list.currentPage(), -1);
  EXPECT_NE(log.find("UI: "), std::string::npos);
  // Turning a page with no pages built only has to return.
  list.nextPage();
}

}  // namespace

// Tests of the vertical list: every child counts, SetDate, and arrows.
#include "components/scrolling_vertical_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/components/scroll_list_fixture.h"

namespace {

using components::ScrollingVerticalUI;

/// Days / Content / Day_0..6 stacked 120 apart, Day_0 on the mark; days 2 and 5 hidden.
class VerticalListTest : public componenttest::ScrollListFixture {
 protected:
  // The mark's centre is at y 400 and row i's at 400 + 120 * i, so element i is on the mark once
  // the content has moved up by 120 * i. Rows 2 and 5 are hidden before a test adds the list.
  VerticalListTest()
      : listObject(node("Days", {760, 140, 400, 800})),
        content(node("Content", {0, 0, 400, 800}, &listObject)),
        mark(node("Center", {0, 340, 400, 120}, &listObject)) {
    for (int i = 0; i < 7; ++i)
      rows.push_back(&node("Day_" + std::to_string(i), {50, 350 + 120.f * i, 300, 100}, &content));
    rows[2]->setActive(false);
    rows[5]->setActive(false);
  }

  ScrollingVerticalUI& addList(int starElement) {
    auto& list = listObject.addComponent<ScrollingVerticalUI>();
    list.yearsScrollingPanel = content.getComponent<engine::RectTransform>();
    list.yearsCenter = mark.getComponent<engine::RectTransform>();
    list.starElement = starElement;
    return list;
  }
  float rowOffset(int i) { return offset(*rows[static_cast<size_t>(i)], mark, true); }

  engine::GameObject& listObject;
  engine::GameObject& content;
  engine::GameObject& mark;
  std::vector<engine::GameObject*> rows;
};

TEST_F(VerticalListTest, HiddenChildrenAreElementsToo) {
  ScrollingVerticalUI& list = addList(3);
  // One frame is enough here, as this list is ready without the horizontal list's delay.
  run(1.f / 60);
  EXPECT_EQ(list.yearsButtons.size(), 7u);
  // If hidden rows were skipped, element 3 would be Day_4 and the offset below would be a full
  // row.
  EXPECT_EQ(list.current(), 3);
  EXPECT_NEAR(rowOffset(3), 0, 0.01f) << "Day_3 is the fourth element, hidden ones counted";
}

struct DateCase {
  const char* name;
  int start;
  int yearsSet;
  int landsOn;
};

class VerticalDates : public VerticalListTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(VerticalDates, SetDateSnapsToTheElement) {
  const DateCase& c = GetParam();
  ScrollingVerticalUI& list = addList(c.start);
  run(1.f / 60);
  // The target is passed through this field, so it has to be set before SetDate is called.
  list.yearsSet = c.yearsSet;
  list.call("SetDate");
  run(0.5f);
  EXPECT_EQ(list.current(), c.landsOn);
  EXPECT_NEAR(rowOffset(c.landsOn), 0, 0.01f);
}

// A target beyond the rows stops at the last one, 12 becoming 6. A start of 9, outside the seven
// rows, must not keep a later SetDate from reaching 3.
INSTANTIATE_TEST_SUITE_P(DateCases, VerticalDates,
                         ::testing::Values(DateCase{"down", 0, 4, 4}, DateCase{"up", 6, 1, 1},
                                           DateCase{"hiddenOne", 0, 5, 5},
                                           DateCase{"pastTheEnd", 0, 12, 6},
                                           DateCase{"outOfRangeStart", 9, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VerticalListTest, ArrowsStepAndADragScrollsTheColumn) {
  ScrollingVerticalUI& list = addList(0);
  run(1.f / 60);
  // Two ups and one down within the same frame add up to one step, from 0 to 1.
  list.YearsScrollUp();
  list.YearsScrollUp();
  list.YearsScrollDown();
  run(0.5f);
  EXPECT_EQ(list.current(), 1);
  // Drag the column up by two rows and hold still before letting go.
  run(1.f / 60, [](engine::Input& in) { in.mouseDown({960, 200}); });
  run(1.f / 60, [](engine::Input& in) { in.mouseMove({960, 100}); });
  // From y 200 to -40 is 240 units, two rows of 120, which takes the list from element 1 to 3. The
  // last position is above the screen's edge, and the drag still follows it.
  run(1.f / 60, [](engine::Input& in) { in.mouseMove({960, -40}); });
  // The pause leaves no pointer speed at the release that could carry the list past row 3.
  run(0.3f);
  run(1.f / 60, [](engine::Input& in) { in.mouseUp({960, -40}); });
  run(0.5f);
  EXPECT_EQ(list.current(), 3);
}

}  // namespace

// The reward rules every mode's result follows.
#include "game/reward_rules.h"

#include <gtest/gtest.h>

#include <optional>

#include "ui/menu_controller.h"

namespace game {
namespace {

// The double is the video's reward: the video counts in the same change, and only when paid.
TEST(RewardRules, TheDoubleCountsTheVideoWatched) {
  ui::MenuController::setDateReader([] {
    return std::optional<ui::MenuController::LocalDate>({5, 3, 2026});
  });
  core::Profile p;
  p.coin = 40;
  p.dateMission = "05:03:2026_4_1_2_9";  // the video mission among the day's four
  EXPECT_FALSE(doubleGold(p, 0)) << "nothing to double is refused";
  EXPECT_EQ(p.coin, 40);
  EXPECT_EQ(p.mark("WatchVideoProcess"), 0);
  EXPECT_TRUE(doubleGold(p, 120));
  EXPECT_EQ(p.coin, 160);
  EXPECT_EQ(p.mark("WatchVideoProcess"), 1);
  ui::MenuController::setDateReader(nullptr);
}

}  // namespace
}  // namespace game

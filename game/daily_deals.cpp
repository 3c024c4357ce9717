// The menu's free rewards as changes of the profile copy of one ledger commit.
#include "game/daily_deals.h"

#include <algorithm>

#include "core/daily_record.h"
#include "core/ledger.h"
#include "engine/log.h"
#include "game/mission_events.h"

namespace game {

namespace {
using Kind = DayReward::Kind;
// Indexed by the record's zero-based day, so the chests fall on 4 and 6. A list shorter than
// kDailyDays would still compile and leave days of 0 gold.
constexpr DayReward kDayRewards[kDailyDays] = {
    {Kind::Gold, 1000}, {Kind::Diamonds, 20}, {Kind::Gold, 5000}, {Kind::Diamonds, 20},
    {Kind::Chest1, 1},  {Kind::Diamonds, 50}, {Kind::Chest2, 1}};
}  // namespace

std::optional<size_t> DayReward::chest() const {
  if (kind == Kind::Chest1) return 0;
  if (kind == Kind::Chest2) return 1;
  return std::nullopt;
}

// An index outside the week is pulled to its nearest end: 9 reads day 6.
const DayReward& dayReward(int day) {
  return kDayRewards[static_cast<size_t>(std::clamp(day, 0, kDailyDays - 1))];
}

bool moveDailyOn(core::Profile& p, const std::string& today) {
  const core::DailyRecord& record = p.daily;
  if (today.empty() || record.date == today || !record.claimed) return false;
  if (core::isLaterDay(record.date, today)) return false;
  // The index wraps after the last day: 6 becomes (6 + 1) % 7 = 0. Missed days neither reset nor
  // skip it.
  p.daily = core::DailyRecord{today, (record.index + 1) % kDailyDays, false};
  return true;
}

bool claimDaily(core::Profile& p, const std::string& today, int day,
                const std::optional<ChestPrize>& chest) {
  const core::DailyRecord record = p.daily;
  // Before the stored day the reward is not due: claimed now, it would stamp an earlier day.
  if (record.claimed || day != record.index || core::isLaterDay(record.date, today)) return false;
  // `day` equals the stored index here, so this keeps a damaged index such as 7 from reading past
  // the table.
  if (day < 0 || day >= kDailyDays) return false;
  p.daily = core::DailyRecord{today.empty() ? "0" : today, record.index, true};
  const DayReward& reward = kDayRewards[static_cast<size_t>(day)];
  switch (reward.kind) {
    case Kind::Gold:
      core::earn(p, core::Currency::Gold, reward.count);
      return true;
    case Kind::Diamonds:
      core::earn(p, core::Currency::Diamond, reward.count);
      return true;
    case Kind::Chest1:
    case Kind::Chest2:
      break;
  }
  // Only chest days get here. The record in `p` is already stamped, so on false this copy must be
  // dropped, not saved.
  if (!chest) {
    engine::logError("MENU", "daily day " + std::to_string(day + 1) +
                                 " is a chest, but no prize was drawn; not claimed");
    return false;
  }
  return giveChestPrize(p, *chest);
}

bool exchangeStars(core::Profile& p) {
  // One exchange per call, and the rest stays: 30 stars leave 18 and pay 10 diamonds.
  if (p.starEarn < kStarsPerExchange) return false;
  p.starEarn -= kStarsPerExchange;
  core::earn(p, core::Currency::Diamond, kDiamondsPerExchange);
  return true;
}

bool videoReward(core::Profile& p) {
  core::earn(p, core::Currency::Diamond, kVideoDiamonds);
  // This may also draw a new mission day into `p`; progress rises only when the video mission is
  // among that day's four.
  missions::count(p, missions::Event::RewardedVideo);
  return true;
}

bool chestGift(core::Profile& p) {
  if (p.hasMark(kChestGiftMark)) return false;
  core::setMark(p, kChestGiftMark, 1);
  core::earn(p, core::Currency::Gold, kChestGift);
  return true;
}

}  // namespace game

// The menu's free rewards as operations on the player's profile: the daily reward, the star
// exchange, the video's diamonds and the lessons' chest gift. Each is the whole change of one
// claim, made on the copy a ledger commit hands over.
#pragma once

#include <optional>
#include <string>

#include "core/profile.h"
#include "game/shop_deals.h"

namespace game {

// ---- Daily reward ----

inline constexpr int kDailyDays = 7;
struct DayReward {
  enum class Kind { Gold, Diamonds, Chest1, Chest2 };
  Kind kind;
  int count;  // gold, diamonds, or chests (one)
  /// The chest a chest day opens, as drawChestPrize() numbers them (0 "Chest_1", 1 "Chest_2");
  /// nullopt on a gold or a diamond day.
  std::optional<size_t> chest() const;
};
/// The reward of day `day` (0 to 6).
const DayReward& dayReward(int day);

/// Moves the daily record on to the next day when `today` is a new day after a claim. A stored
/// day later than today (the clock moved back) is no new day. False when nothing moves.
bool moveDailyOn(core::Profile& p, const std::string& today);
/// Claims day `day` on `today` ("" when the clock cannot be read: stamped "0", which no later
/// day equals): the claim recorded and the day's reward given, `chest` for a chest day. False
/// unless `day` is the record's unclaimed day and that day is not later than today.
bool claimDaily(core::Profile& p, const std::string& today, int day,
                const std::optional<ChestPrize>& chest);

// ---- Other rewards ----

inline constexpr int kStarsPerExchange = 12;
inline constexpr int kDiamondsPerExchange = 10;
/// 12 stars become 10 diamonds; false with fewer stars.
bool exchangeStars(core::Profile& p);

inline constexpr int kVideoDiamonds = 5;
/// The free-diamonds video's reward, counted as the video watched.
bool videoReward(core::Profile& p);

inline constexpr int kChestGift = 10000;
inline constexpr const char* kChestGiftMark = "TutorialChestGift";
/// The menu lessons' chest gift: 10000 gold, once per save.
bool chestGift(core::Profile& p);

}  // namespace game

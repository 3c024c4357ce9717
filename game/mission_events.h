// The game events that missions count, and the one call that reports them.
#pragma once

#include <span>
#include <string>

#include "core/profile.h"

#include "game/mission_store.h"

namespace game::missions {

enum class Event {
  BattlePlayed,       // a campaign battle or a bird hunt ended, won or lost
  LevelsCleared,      // a campaign level won for the first time; amount: levels cleared so far
  ThreeStarWin,       // a campaign victory with three stars
  FullHealthWin,      // a campaign victory that ends with the hero at full health
  HealingUsed,        // the heal button healed the hero
  ShieldUsed,         // the shield button raised the shield
  HeadShot,           // the player's arrow hit an enemy's head
  EnemyKilled,        // an enemy died in battle (not a bomber blowing itself up on the hero)
  BossKilled,         // the same, for a boss
  ShieldBroken,       // the player's arrow knocked off or shattered an enemy's shield
  MultiArrowShot,     // one shot loosed several arrows
  BirdShot,           // a bird of the hunt was shot
  GoldenBirdShot,     // the same, for a golden one
  HeroLevelUp,        // a hero went up one level
  HeroTierUp,         // a hero went up one tier
  GemCrafted,         // the bench made a gem of the next level
  HeroesOwned,        // a hero was bought; amount: heroes owned now
  ChestOpened,        // a chest was opened (shop or daily reward)
  PurchaseGold,       // something in the shop was bought with gold
  PurchaseDiamonds,   // something in the shop was bought with diamonds
  RewardedVideo,      // a rewarded video was watched to its reward
  GameShared,         // the game was shared (the share button of the settings panel)
  DailyMissionsDone,  // each of the day's other missions has been claimed at least once
};

enum class Mode {
  Count,  // the progress grows by the amount reported (1 by default)
  Reach,  // the progress rises to the amount reported; it never falls
};

/// One line of the table: an event feeds one kind of one family.
struct Feed {
  Event event;
  Family family;
  int kind;  // position in the family's table
  Mode mode;
};

/// Every line of the table, in event order.
std::span<const Feed> feeds();

/// Counts `amount` of `event` into `p`, the profile copy of a ledger operation under way (the
/// operation that caused the event): each kind it feeds is raised, daily kinds only while they
/// are among the day's four for `today` (a day not yet drawn is drawn into `p` first).
void count(core::Profile& p, Event event, int amount, const std::string& today);
/// The same for today's date.
void count(core::Profile& p, Event event, int amount = 1);

/// Reports an event that no operation of its own carries. While a battle gathers its events
/// (see Gathering) it waits there for the battle's result; otherwise it is committed at once as
/// an operation of its own. A missions panel on screen then redraws.
void report(Event event, int amount = 1);

/// Battle events (kills, head shots, heals) arrive from physics callbacks many times a second:
/// they are gathered in memory and counted into the battle's result, in one transaction with it.
/// One gathering at a time; a new one replaces the last.
class Gathering {
 public:
  /// Starts gathering reports.
  static void begin();
  /// Counts every gathered event into `p` (the result's profile copy) and ends the gathering.
  static void countInto(core::Profile& p);
  /// Ends the gathering without counting (a battle left before its result).
  static void drop();
  static bool active();
};

/// Redraws the missions panel on screen, if one is (after a commit that counted events).
void refreshPanel(bool dayDrawn = false);

}  // namespace game::missions

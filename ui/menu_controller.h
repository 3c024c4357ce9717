// MenuController: the main menu's mode choice, campaign level map, star exchange, free
// diamonds for a video and the seven-day daily reward with its chests.
#pragma once

#include <optional>
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"
#include "engine/object/wiring.h"
#include "game/calendar.h"
#include "game/daily_deals.h"
#include "game/shop_deals.h"

namespace core {
class PrefapsList;
}

namespace heroes {
class BagController;
class HeroController;
}  // namespace heroes

namespace game {
class ScreenFlow;
}

namespace ui {

class Counters;
class RewardEffects;

/// Lives on the menu's controllers object, next to the shop controller that answers the
/// fly-to completions ("setActiveCoin", "setActiveDiamond") addressed to that object. Every
/// reward is committed at the press; the fly-to only shows it.
///
/// Level map (`campaignPanel`): child 0/0 is the page list (a ScrollSnapRect), its child 0 the
/// pages, each holding 15 level buttons; a button's child 0/0 and child 1 show only while
/// the level is unlocked, child 0/1 is its number, child 0/2 its lock, child 1/3..5 its
/// stars. Child 0/2/0 is the star counter. Daily panel (`dailyPanel`) child 0: 0..6 the
/// days (child 0 highlight, child 2 claimed mark), 8 gold notice (label 8/0/0/1), 9 diamond
/// notice (9/0/0/1), 10 chest display (looks 1..4), 11 gem notice (picture 11/0/1/0, count
/// 11/0/1/0/0).
class MenuController : public engine::Component, public engine::SingleInstance<MenuController> {
 public:
  /// The screen's pieces it works with, handed by the screen's builder.
  struct Wiring {
    /// Screen changes.
    engine::Wired<game::ScreenFlow> flow;
    /// The counters the rewards fly to, and the fly-to effects.
    engine::Wired<Counters> counters;
    engine::Wired<RewardEffects> effects;
    /// The fly-to templates and pools.
    engine::Wired<core::PrefapsList> prefabs;
    /// Redrawn after a prize of gems: the bag when the screen has one, else the roster's copy.
    engine::Wired<heroes::BagController> bag;
    engine::Wired<heroes::HeroController> heroes;
  };
  Wiring wiring;

  MenuController();

  engine::ObjectHandle campaignPanel;
  engine::ObjectHandle dailyPanel;
  /// Shows diamonds won by video or by stars: its Text at child path 0/0/0/1 the amount.
  engine::ObjectHandle freeRuby;
  /// Today as checkDate() last read it, "dd:MM:yyyy"; empty until read.
  std::string dateString;

  /// Claims the instance; a second menu controller removes its own object.
  void awake() override;
  /// The level map fills in 0.5 s, the daily panel in 1 s; the menu track replaces the
  /// battle's. Back from a battle the level map opens on that battle's page.
  void start() override;

  /// The carousel `g`'s centred entry: 1 the level map, 0 bird hunt, 2 coming soon; nothing
  /// while it moves.
  void play(engine::ObjectHandle g);
  /// While the level map shows, opens it on the page of the highest unlocked level.
  void setPageCampaign();
  /// Starts the level of button `g` unless it is locked.
  void loadLevel(engine::ObjectHandle g);
  /// Numbers, locks and stars of every level button, and the star counter.
  void loadLevelCampaign();
  /// 12 stars become 10 diamonds.
  void earnStarCampaign();
  /// Offers the free-diamonds rewarded video.
  void earnFreeRuby();
  /// What earning the free diamonds does: the panel and a 5-diamond fly-to.
  void onFreeRubyRewarded();
  /// Once the first-play tutorial is over: the days' looks, and the panel opens by itself
  /// while today's reward waits.
  void loadDaily();
  /// Moves the daily record on when a new day has come after a claim. A stored day later
  /// than today (the clock moved back) is no new day: nothing is due until it has passed.
  void checkDate();
  /// Day entry `g` claims its reward when it is today's unclaimed one: the claim and the
  /// reward are one commit, the notices and fly-to follow.
  void getDaily(engine::ObjectHandle g);
  /// Gives prize `k` of a chest on its own: 0 gold, 1..4 gems of level 1, 2, 3, 3.
  void setChest(int k, int countGem);
  void activeNoticationChest();
  void activeNoticationChestGold();
  /// Today's local date, "dd:MM:yyyy"; empty when the clock cannot be read.
  std::string getTime() const { return today(); }
  /// The same, for code with no menu on screen (the missions' counters).
  static std::string today();

  /// The game's calendar (game/calendar.h), named here for the menu's tests.
  using LocalDate = game::LocalDate;
  using DateReader = game::DateReader;
  static void setDateReader(DateReader reader);

  /// Levels on the map: 20 pages of 15.
  static constexpr int kLevels = 300;
  static constexpr int kLevelsPerPage = 15;

 private:
  /// Shows a claimed day's reward (a chest day's with `prize`), after the gift sound.
  void recevieDaily(const game::DayReward& reward, const std::optional<game::ChestPrize>& prize);
  /// The gold or diamond notice of the daily card, and the pieces flying to the counter.
  void showDailyGold(int count);
  void showDailyDiamonds(int count);
  /// The chest display on look `look` (1 to 4), and the prize.
  void showDailyChest(int look, const std::optional<game::ChestPrize>& prize);
  void showChestPrize(const game::ChestPrize& prize);
  /// "LevelCampaign", brought into the map's range (logged once when it was not).
  int unlockedLevel();
  /// "StarEarn" followed by "/12" on the star counter.
  void showStarCount();
  void showLevelMapAt(int page);
  /// The daily panel's card (dailyPanel child 0), or null.
  engine::GameObject* dailyCard() const;
  void showNotice(int child, bool shown);
  void showDiamondsWon(int amount);
  void coinsToCounter(int amount, float delay);
  void diamondsToCounter(int amount, float delay);

  bool levelLogged_ = false;
  bool clockBehind_ = false;  // today is before the stored day: nothing to claim
  std::string behindSaid_;    // the stored day last logged as ahead of the clock
};

}  // namespace ui

// Which game event feeds which mission kind: the one table, and the counts it drives.
#include "game/mission_events.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/ledger.h"

#include "core/save_game.h"
#include "engine/object/wiring.h"
#include "game/calendar.h"
#include "game/mission_store.h"
#include "game/views.h"

namespace game::missions {

namespace {

// Kind positions in the two tables.
namespace daily {
enum : int {
  LevelUp,
  TimesPlay,
  UseHealing,
  AbsoluteVictory,
  WatchVideo,
  HeadShotTimes,
  ShareGameTimes,
  UpgradesDamage,
  UpgradesBlood,
  CompleteAllMissions,
};
}  // namespace daily

namespace group {
enum : int {
  PowerUp,
  ManyFacedGod,
  BountyHunters,
  TryHard,
  LuckyMan,
  GoodMan,
  RichVIP,
  Healer,
  Rampage,
  Headshot,
  Sharers,
  SafetyWall,
  Penetration,
  ArrowShower,
  WeaponUpgrades,
  Alive,
};
}  // namespace group

constexpr Family D = Family::Daily;
constexpr Family G = Family::Group;

// Kills of every kind (birds too) make a rampage; bosses and golden birds are the bounties.
// A hero's level raises both its damage and its health, a tier opens skill slots (more damage);
// levels, tiers and crafted gems are all weapon upgrades. "Power Up" counts the campaign levels
// cleared (300 in all, its last target), "Many Faced God" the heroes owned. Every shop purchase
// is a good deed, those paid in diamonds are a VIP's. A press on the share button counts as a
// share.
constexpr std::array kFeeds = {
    Feed{Event::BattlePlayed, D, daily::TimesPlay, Mode::Count},
    Feed{Event::BattlePlayed, G, group::TryHard, Mode::Count},
    Feed{Event::LevelsCleared, G, group::PowerUp, Mode::Reach},
    Feed{Event::ThreeStarWin, D, daily::AbsoluteVictory, Mode::Count},
    Feed{Event::FullHealthWin, G, group::Alive, Mode::Count},
    Feed{Event::HealingUsed, D, daily::UseHealing, Mode::Count},
    Feed{Event::HealingUsed, G, group::Healer, Mode::Count},
    Feed{Event::ShieldUsed, G, group::SafetyWall, Mode::Count},
    Feed{Event::HeadShot, D, daily::HeadShotTimes, Mode::Count},
    Feed{Event::HeadShot, G, group::Headshot, Mode::Count},
    Feed{Event::EnemyKilled, G, group::Rampage, Mode::Count},
    Feed{Event::BossKilled, G, group::Rampage, Mode::Count},
    Feed{Event::BossKilled, G, group::BountyHunters, Mode::Count},
    Feed{Event::ShieldBroken, G, group::Penetration, Mode::Count},
    Feed{Event::MultiArrowShot, G, group::ArrowShower, Mode::Count},
    Feed{Event::BirdShot, G, group::Rampage, Mode::Count},
    Feed{Event::GoldenBirdShot, G, group::Rampage, Mode::Count},
    Feed{Event::GoldenBirdShot, G, group::BountyHunters, Mode::Count},
    Feed{Event::HeroLevelUp, D, daily::LevelUp, Mode::Count},
    Feed{Event::HeroLevelUp, D, daily::UpgradesDamage, Mode::Count},
    Feed{Event::HeroLevelUp, D, daily::UpgradesBlood, Mode::Count},
    Feed{Event::HeroLevelUp, G, group::WeaponUpgrades, Mode::Count},
    Feed{Event::HeroTierUp, D, daily::UpgradesDamage, Mode::Count},
    Feed{Event::HeroTierUp, G, group::WeaponUpgrades, Mode::Count},
    Feed{Event::GemCrafted, G, group::WeaponUpgrades, Mode::Count},
    Feed{Event::HeroesOwned, G, group::ManyFacedGod, Mode::Reach},
    Feed{Event::ChestOpened, G, group::LuckyMan, Mode::Count},
    Feed{Event::PurchaseGold, G, group::GoodMan, Mode::Count},
    Feed{Event::PurchaseDiamonds, G, group::GoodMan, Mode::Count},
    Feed{Event::PurchaseDiamonds, G, group::RichVIP, Mode::Count},
    Feed{Event::RewardedVideo, D, daily::WatchVideo, Mode::Count},
    Feed{Event::GameShared, D, daily::ShareGameTimes, Mode::Count},
    Feed{Event::GameShared, G, group::Sharers, Mode::Count},
    Feed{Event::DailyMissionsDone, D, daily::CompleteAllMissions, Mode::Reach},
};

// For the journal: the cause of a report names its event.
constexpr std::array<const char*, 23> kEventNames = {
    "BattlePlayed",   "LevelsCleared", "ThreeStarWin",     "FullHealthWin", "HealingUsed",
    "ShieldUsed",     "HeadShot",      "EnemyKilled",      "BossKilled",    "ShieldBroken",
    "MultiArrowShot", "BirdShot",      "GoldenBirdShot",   "HeroLevelUp",   "HeroTierUp",
    "GemCrafted",     "HeroesOwned",   "ChestOpened",      "PurchaseGold",  "PurchaseDiamonds",
    "RewardedVideo",  "GameShared",    "DailyMissionsDone"};
static_assert(kEventNames.size() == static_cast<size_t>(Event::DailyMissionsDone) + 1);

void apply(core::Profile& p, const std::string& key, Mode mode, int amount) {
  if (mode == Mode::Count)
    core::addToMark(p, processKey(key), amount);
  else
    core::raiseMark(p, processKey(key), amount);
  // The claimed count stands beside its progress, as the panel creates it.
  if (!p.hasMark(key)) core::setMark(p, key, 0);
}

struct Gathered {
  bool active = false;
  std::vector<std::pair<Event, int>> events;
};

Gathered& gathered() {
  static Gathered g;
  return g;
}

}  // namespace

std::span<const Feed> feeds() {
  return kFeeds;
}

void count(core::Profile& p, Event event, int amount, const std::string& today) {
  std::optional<std::array<int, kDailyShown>> day;
  bool dayRead = false;
  for (const Feed& f : kFeeds) {
    if (f.event != event) continue;
    if (f.family == Family::Group) {
      apply(p, groupKeys()[static_cast<size_t>(f.kind)], f.mode, amount);
      continue;
    }
    if (!dayRead) {
      day = checkDay(p, today);
      dayRead = true;
    }
    if (day && std::find(day->begin(), day->end(), f.kind) != day->end())
      apply(p, dailyKeys()[static_cast<size_t>(f.kind)], f.mode, amount);
  }
}

void count(core::Profile& p, Event event, int amount) {
  count(p, event, amount, today());
}

void report(Event event, int amount) {
  Gathered& g = gathered();
  if (g.active) {
    // Counts of one event add up; a Reach keeps the highest.
    for (auto& [e, n] : g.events) {
      if (e != event) continue;
      const bool reach = std::any_of(kFeeds.begin(), kFeeds.end(), [&](const Feed& f) {
        return f.event == event && f.mode == Mode::Reach;
      });
      n = reach ? std::max(n, amount) : n + amount;
      return;
    }
    g.events.emplace_back(event, amount);
    return;
  }
  core::SaveGame* save = engine::required<core::SaveGame>("game::missions::report");
  if (!save) return;
  const std::string before = save->profile().dateMission;
  save->commit("mission event " + std::string(kEventNames[static_cast<size_t>(event)]),
               [&](core::Profile& p) {
                 count(p, event, amount);
                 return true;
               });
  refreshPanel(save->profile().dateMission != before);
}

void Gathering::begin() {
  gathered() = Gathered{true, {}};
}

void Gathering::countInto(core::Profile& p) {
  const std::string day = today();
  for (const auto& [event, amount] : gathered().events) count(p, event, amount, day);
  gathered() = Gathered{};
}

void Gathering::drop() {
  gathered() = Gathered{};
}

bool Gathering::active() {
  return gathered().active;
}

void refreshPanel(bool dayDrawn) {
  if (MissionView* panel = views().missions) panel->missionsChanged(dayDrawn);
}

}  // namespace game::missions

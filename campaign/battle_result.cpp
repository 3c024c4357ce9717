// The changes a campaign battle commits.
#include "campaign/battle_result.h"

#include <algorithm>
#include <cstdint>

#include "core/bounded.h"
#include "core/ledger.h"
#include "engine/log.h"
#include "game/mission_events.h"

namespace campaign {

namespace {

// As the star record is laid out: level L is chapter L / 15, entry L % 15.
constexpr int kLevelsPerChapter = 15;

void keepStars(core::Profile& p, int level, int stars) {
  if (p.unreadable.count("LevelSave")) {
    engine::logError("CAMPAIGN", "LevelSave could not be read; the stars of level " +
                                     std::to_string(level) + " are not kept");
    return;
  }
  if (!p.levelSave.holds(level)) {
    engine::logError("CAMPAIGN", "LevelSave has no entry for level " + std::to_string(level));
    return;
  }
  const int old = p.levelSave.star(level);
  const int won = std::clamp(stars, 0, 3);
  if (old >= won) return;
  p.levelSave.stars[static_cast<size_t>(level / kLevelsPerChapter)]
                   [static_cast<size_t>(level % kLevelsPerChapter)] = won;
  p.starEarn = core::storedInt(int64_t{p.starEarn} + won - old, "\"StarEarn\"");
}

}  // namespace

bool recordWin(core::Profile& p, int level, int stars, int gold, bool fullHealth) {
  // Only the map's 300 levels can be won: nothing opens past the last one.
  if (level < 0 || level >= kCampaignLevels) return false;
  namespace m = game::missions;
  core::earn(p, core::Currency::Gold, gold);
  keepStars(p, level, stars);
  // A win opens the next level, and every one before it: no level holds stars while locked.
  p.levelCampaign = std::max(p.levelCampaign, core::storedInt(int64_t{level} + 1, "the level"));
  m::count(p, m::Event::BattlePlayed);
  if (stars >= 3) m::count(p, m::Event::ThreeStarWin);
  if (fullHealth) m::count(p, m::Event::FullHealthWin);
  // Levels open one after another: winning this one means all before it are cleared.
  m::count(p, m::Event::LevelsCleared, core::storedInt(int64_t{level} + 1, "the level"));
  return true;
}

bool recordLoss(core::Profile& p, int level, int gold) {
  if (level < 0) return false;
  core::earn(p, core::Currency::Gold, gold);
  game::missions::count(p, game::missions::Event::BattlePlayed);
  return true;
}

bool giveFirstGems(core::Profile& p, int level) {
  if (level != 0 || p.hasMark("TurtorialGemLv1")) return false;
  if (!core::addGems(p, kFirstGemIndex, kFirstGemAmount)) {
    engine::logError("CAMPAIGN", "the gem bag has no stack " + std::to_string(kFirstGemIndex) +
                                     "; the first battle's gems are not given");
    return false;
  }
  core::setMark(p, "TurtorialGemLv1", 0);
  return true;
}

bool payTutorialReward(core::Profile& p) {
  if (!p.hasMark("TutorialFinish") || p.hasMark("TutorialFinishEarn")) return false;
  core::earn(p, core::Currency::Gold, kTutorialGold);
  core::earn(p, core::Currency::Diamond, kTutorialDiamonds);
  core::setMark(p, "TutorialFinishEarn", 1);
  return true;
}

void markNotices(core::Profile& p, const std::vector<std::string>& notices) {
  for (const std::string& key : notices) core::setMark(p, key, 1);
}

const char* tutorialLevelMark(int level) {
  return level == 0 ? "TurtorialLv1" : level == 1 ? "TurtorialIce" : nullptr;
}

bool markTutorialLevel(core::Profile& p, int level) {
  const char* key = tutorialLevelMark(level);
  if (!key || p.hasMark(key)) return false;
  core::setMark(p, key, 0);
  return true;
}

}  // namespace campaign

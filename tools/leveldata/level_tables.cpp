// Turning the curve, the economy and the battle model into the two level tables.
#include "tools/leveldata/level_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "campaign/level_data.h"
#include "core/static_var.h"

namespace leveldata {

namespace {

using Json = nlohmann::ordered_json;

// Enemies are sized for the hero of the last few levels, not of this one: an upgrade is felt
// for a while before the campaign catches up with it.
constexpr int kTrail = 8;
// Gem level a player has set by a campaign level: chest gems come at level 1; crafting three
// into one takes gems and gold a player has in quantity only in the middle of the campaign.
int gemLevelBy(int level) {
  return level < 100 ? 1 : level < 200 ? 2 : 3;
}

// The scripted levels hit for one point a blow: the first-play hero has ten.
constexpr int kTutorialDmg = 1;
constexpr double kMinWaveSeconds = 4;
// The largest share of the hero's health one blow of each kind may take.
constexpr std::array<double, kKinds> kMostOfHealth = {0.10, 0.15, 0.30, 0.12, 0.16};

BattleInput battleInput(const LevelNumbers& n) {
  BattleInput in;
  in.waves = n.shape.waves;
  in.waveSeconds = (n.shape.minTime + n.shape.maxTime) / 2;
  in.perWave = n.mix.count;
  in.present = n.mix.present;
  for (int k = 0; k < kKinds; ++k) in.hp[k] = n.hp[k];
  in.intelligenceArrow = n.shape.intelligenceArrow;
  in.intelligenceWitch = n.shape.intelligenceWitch;
  in.heroDmg = n.heroDmg;
  in.skill = n.skill;
  return in;
}

// Wave lengths: the wait after a wave plus the gaps between its kinds is the time a well-played
// typical hero gets to clear it, shortened by the level's pressure.
void paceWaves(LevelNumbers& n) {
  if (n.shape.tutorial) return;
  double clear = 0, gaps = 0;
  for (int k = 0; k < kKinds; ++k) {
    const double shielded = (k == kShield || k == kWitch) ? 1 : 0;
    clear += n.mix.count[k] * secondsToClear(kWellPlayed, n.shape.hits[k] + shielded);
    gaps += kKindGapSeconds * n.mix.present[k];
  }
  const double wait = std::max(kMinWaveSeconds * kWaveWaitShare, clear / n.shape.pressure - gaps);
  const double mean = wait / kWaveWaitShare;
  auto seconds = [](double s) {
    return std::min(campaign::kMaxWaveSeconds, std::round(s * 2) / 2);
  };
  n.shape.minTime = seconds(mean * 0.8);
  n.shape.maxTime = seconds(mean * 1.2);
}

// Trailing geometric mean, then never below an earlier level's value.
void smooth(std::vector<LevelNumbers>& levels) {
  double floorDmg = 0, floorHp = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const size_t from = i + 1 >= kTrail ? i + 1 - kTrail : 0;
    double logDmg = 0, logHp = 0;
    for (size_t j = from; j <= i; ++j) {
      logDmg += std::log(levels[j].hero.dmg);
      logHp += std::log(levels[j].hero.hp);
    }
    const double count = double(i - from + 1);
    floorDmg = std::max(floorDmg, std::exp(logDmg / count));
    floorHp = std::max(floorHp, std::exp(logHp / count));
    levels[i].heroDmg = floorDmg;
    levels[i].heroHp = floorHp;
  }
}

void sizeEnemies(LevelNumbers& n) {
  for (int k = 0; k < kKinds; ++k)
    n.hp[k] = std::max(1, int(std::lround(n.shape.hits[k] * n.heroDmg)));

  BattleInput in = battleInput(n);
  if (n.shape.tutorial) {
    n.dmg.fill(kTutorialDmg);
  } else {
    // Harm is proportional to the damage of each blow: one run at the relative damages tells
    // the scale at which a well-played run costs its target share of the hero's health.
    in.dmg = kRelativeDmg;
    const double unit = playLevel(in, kWellPlayed).damageTaken;
    const double scale = unit > 0 ? n.shape.targetLoss * n.heroHp / unit : n.heroHp;
    for (int k = 0; k < kKinds; ++k) {
      // However well the hero is modelled to keep ahead, one blow takes no more than this.
      const double most = kMostOfHealth[k] * n.shape.blowClip * n.heroHp;
      const double blow = std::min(kRelativeDmg[k] * scale, most);
      n.dmg[k] = std::max(1, int(std::lround(blow)));
    }
  }
  for (int k = 0; k < kKinds; ++k) in.dmg[k] = n.dmg[k];
  n.careless = playLevel(in, kCareless);
  // A careless run may drop stars on an ordinary level, and late in a page die, but no more.
  // Boss levels may beat it (there it falls behind the walkers, and no blow size changes that).
  const double most = n.shape.carelessMostLoss * n.heroHp;
  const bool capped = !n.shape.tutorial && !n.shape.bossLevel;
  // Harm grows with the blows, so scaling them down by the excess brings the careless run
  // within reach; twice more catches what the rounding to whole points leaves.
  for (int pass = 0; pass < 3 && capped && n.careless.damageTaken > most; ++pass) {
    const double factor = most / n.careless.damageTaken;
    for (int k = 0; k < kKinds; ++k) {
      n.dmg[k] = std::max(1, int(std::lround(n.dmg[k] * factor)));
      in.dmg[k] = n.dmg[k];
    }
    n.careless = playLevel(in, kCareless);
  }
  n.wellPlayed = playLevel(in, kWellPlayed);
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out = "[\n";
  for (size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    out += i + 1 < lines.size() ? ",\n" : "\n";
  }
  out += "]\n";
  return out;
}

}  // namespace

std::vector<LevelNumbers> buildCampaign() {
  std::vector<LevelNumbers> levels(kLevels);
  for (int level = 0; level < kLevels; ++level) {
    LevelNumbers& n = levels[size_t(level)];
    n.shape = levelShape(level);
    n.weights = waveWeights(n.shape);
    n.mix = waveMix(n.weights);
    paceWaves(n);
    for (int k = 0; k < kKinds; ++k)
      n.goldDropped += n.shape.waves * n.mix.count[k] * core::StaticVar::goldEnemy[size_t(k)];
  }
  // The hero each level is sized for is the one the balance runs bring: the economy model
  // reads the drops back from the very table written here.
  const balance::Tables tables = balance::Tables::builtIn();
  const auto economy =
      balance::modelCampaign(balance::levelDrops(mapDataText(levels), tables.goldEnemy), tables);
  for (size_t i = 0; i < levels.size(); ++i) {
    LevelNumbers& n = levels[i];
    // A short model (a table it could not read) leaves the first hero at level 1.
    if (i < economy.size())
      n.hero = economy[i].hero;
    else if (!tables.roster.empty())
      n.hero = balance::pick(tables.roster.front(), 1, 1);
    else
      n.hero = {"none", 1, 1, 1, 1, 1};
    n.goldEarned = i < economy.size() ? economy[i].goldEarned : 0;
    // One skill per tier, 5 % per gem level.
    n.skill = 0.05 * gemLevelBy(n.shape.level) * n.hero.tier;
  }
  smooth(levels);
  for (LevelNumbers& n : levels) sizeEnemies(n);
  return levels;
}

std::string mapDataText(const std::vector<LevelNumbers>& levels) {
  std::vector<std::string> lines;
  for (const LevelNumbers& n : levels) {
    Json record;
    record["Wave"] = n.shape.waves;
    record["MinTime"] = n.shape.minTime;
    record["MaxTime"] = n.shape.maxTime;
    for (int i = 0; i < campaign::kCompositionCount; ++i)
      record[campaign::compositionKeys()[size_t(i)]] = n.weights[size_t(i)];
    lines.push_back(record.dump());
  }
  return joinLines(lines);
}

std::string enemyDataText(const std::vector<LevelNumbers>& levels) {
  std::vector<std::string> lines;
  for (const LevelNumbers& n : levels) {
    Json record;
    for (int k = 0; k < kKinds; ++k) {
      const std::string& kind = campaign::enemyKindWords()[size_t(k)];
      record["HP" + kind] = n.hp[size_t(k)];
      record["DMG" + kind] = n.dmg[size_t(k)];
      if (k == kArrow) record["IntelligenceArrow"] = n.shape.intelligenceArrow;
      if (k == kWitch) record["IntelligenceWitch"] = n.shape.intelligenceWitch;
    }
    lines.push_back(record.dump());
  }
  return joinLines(lines);
}

std::string reportText(const std::vector<LevelNumbers>& levels, bool everyLevel) {
  std::string out;
  char line[512];
  std::snprintf(line, sizeof line,
                "%5s %-10s %3s %2s %9s %7s %5s %6s %-27s %-19s %5s %-7s %6s %6s %6s %6s %5s\n",
                "level", "hero", "lvl", "tr", "dmg/hp", "earned", "waves", "enemy",
                "HP arrow/shld/boom/witch/boss", "DMG a/s/b/w/boss", "arr%", "aim a/w", "boss%",
                "good", "care", "secs", "gold");
  out += line;
  for (const LevelNumbers& n : levels) {
    const int pos = n.shape.level % kPageSize;
    if (!everyLevel && pos != 0 && pos != kPageSize - 1) continue;
    char hp[64], dmg[64], aim[16], hero[24];
    std::snprintf(hp, sizeof hp, "%d/%d/%d/%d/%d", n.hp[0], n.hp[1], n.hp[2], n.hp[3], n.hp[4]);
    std::snprintf(dmg, sizeof dmg, "%d/%d/%d/%d/%d", n.dmg[0], n.dmg[1], n.dmg[2], n.dmg[3],
                  n.dmg[4]);
    std::snprintf(aim, sizeof aim, "%d/%d", n.shape.intelligenceArrow, n.shape.intelligenceWitch);
    std::snprintf(hero, sizeof hero, "%.0f/%.0f", n.heroDmg, n.heroHp);
    std::snprintf(line, sizeof line,
                  "%5d %-10s %3d %2d %9s %6lldK %5d %6.1f %-27s %-19s %4.1f%% %-7s %5.0f%% %5.0f%% "
                  "%5.0f%% %6.0f %5.0f\n",
                  n.shape.level, n.hero.id.c_str(), n.hero.level, n.hero.tier, hero,
                  n.goldEarned / 1000, n.shape.waves, n.shape.waves * n.mix.enemies, hp, dmg,
                  100 * n.dmg[kArrow] / n.heroHp, aim, 100 * n.mix.present[kBoss],
                  100 * n.wellPlayed.damageTaken / n.heroHp,
                  100 * n.careless.damageTaken / n.heroHp, n.wellPlayed.seconds, n.goldDropped);
    out += line;
  }
  out +=
      "hero: the typical player's hero as the level starts; dmg/hp: the estimate enemies are "
      "sized for;\nearned: the gold that player has had by then.\nenemy: enemies in an average "
      "play; boss%: chance a wave brings a boss.\n"
      "good, care: share of the hero's health an average play costs a well-played and a careless "
      "run\n(3 stars below 30 %, 2 below 60 %, lost at 100 %); secs: length of the well-played "
      "run;\ngold: drops of an average play with every enemy killed.\n";
  return out;
}

}  // namespace leveldata

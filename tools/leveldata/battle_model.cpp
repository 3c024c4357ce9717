// The level run in small time steps with fractional enemies, so one run gives the average play.
#include "tools/leveldata/battle_model.h"

#include <algorithm>
#include <vector>

#include "core/static_var.h"

namespace leveldata {

namespace {

constexpr double kStep = 0.05;
constexpr double kGiveUpSeconds = 3600;
// The controller waits a second before the first wave.
constexpr double kFirstWave = 1.0;
// Archers jump for a second, then need most of an attack cycle before the first shot.
constexpr double kLanding = 1.0;
constexpr double kFirstShot = kLanding + 0.9 * 3.0;
constexpr double kShotCycle = 3.0;  // mean of 2.5 .. 3.5 s
// Walkers come in at x = 60 and stop 8 units before the hero at x = -44.
constexpr double kWalk = 60 - (-44 + 8);
constexpr double kStrikeDelay = 0.7;  // into the attack clip
constexpr double kStrikeCycle = 3.2;  // 2.5 s pause plus the clip
// How early a good player turns to a walker: time to kill it plus this.
constexpr double kMargin = 1.5;
// An arrow aimed at the upper zone (5 % of aimed shots) is a head hit.
constexpr double kAimedHitDamage = 0.05 * 1.5 + 0.95;

struct Group {
  int kind;
  double spawn;
  double perEnemy;    // arrows' worth of health one enemy takes, in damage
  double mass;        // what is left to shoot off the whole group
  bool gone = false;  // killed, or a bomber that blew up
};

bool walks(int kind) {
  return kind == kShield || kind == kBoom || kind == kBoss;
}

double arrival(const Group& g) {
  return g.spawn + kWalk / core::StaticVar::speedEnemy[static_cast<size_t>(g.kind)];
}

}  // namespace

double secondsToClear(const PlayerProfile& player, double hits) {
  // A head hit is worth half a body hit more.
  return hits * player.shotSeconds / (player.accuracy * (1 + 0.5 * player.headShare));
}

BattleOutcome playLevel(const BattleInput& in, const PlayerProfile& player) {
  std::vector<Group> groups;
  double t = kFirstWave;
  for (int w = 0; w < in.waves; ++w) {
    for (int k = 0; k < kKinds; ++k) {
      if (in.perWave[k] <= 0) continue;
      // The shield bearer's shield and the witch's shield on a neighbour each take an arrow.
      const double extra = (k == kShield || k == kWitch) ? in.heroDmg : 0;
      const double per = in.hp[k] + extra;
      groups.push_back({k, t, per, per * in.perWave[k]});
      t += kKindGapSeconds * in.present[k];
    }
    t += kWaveWaitShare * in.waveSeconds;
  }

  const double dps = in.heroDmg / secondsToClear(player, 1);
  // Frozen, rooted or slowed enemies and Light's healing take that share of the harm away.
  const double spared = 1 - std::min(in.skill, 0.6);
  const std::array<double, 2> aim = {in.intelligenceArrow / 100.0, in.intelligenceWitch / 100.0};

  BattleOutcome out;
  size_t first = 0;  // groups before it are gone; groups are in spawn order
  double now = 0;
  for (; now < kGiveUpSeconds; now += kStep) {
    while (first < groups.size() && groups[first].gone) ++first;
    if (first == groups.size()) break;

    // The hero's arrows this step, spent on the first targets in the player's order.
    double budget = dps * kStep;
    auto shoot = [&](auto wanted) {
      for (size_t i = first; i < groups.size() && budget > 0; ++i) {
        Group& g = groups[i];
        if (now < g.spawn + kLanding) break;
        if (g.gone || !wanted(g)) continue;
        const double used = std::min(budget, g.mass);
        g.mass -= used;
        budget -= used;
        if (g.mass <= 1e-9) g.gone = true;
      }
    };
    if (player.threatsFirst) {
      // Bombers, then a walker about to arrive, then the archers as they land, then walkers.
      auto urgent = [&](const Group& g) {
        return walks(g.kind) && now + g.perEnemy / dps + kMargin >= arrival(g);
      };
      shoot([](const Group& g) { return g.kind == kBoom; });
      shoot(urgent);
      shoot([](const Group& g) { return !walks(g.kind); });
      shoot([](const Group& g) { return walks(g.kind); });
    } else {
      shoot([](const Group&) { return true; });
    }

    for (size_t i = first; i < groups.size(); ++i) {
      Group& g = groups[i];
      if (now < g.spawn) break;
      if (g.gone) continue;
      const double alive = g.mass / g.perEnemy;
      double harm = 0;
      if (!walks(g.kind)) {
        if (now >= g.spawn + kFirstShot)
          harm =
              alive * in.dmg[g.kind] * aim[g.kind == kWitch] * kAimedHitDamage / kShotCycle * kStep;
      } else {
        const double arrive = arrival(g);
        if (g.kind == kBoom) {
          if (now >= arrive) {
            harm = alive * in.dmg[g.kind];
            g.gone = true;  // it blows up on the hero, dropping nothing
          }
        } else if (now >= arrive + kStrikeDelay) {
          harm = alive * in.dmg[g.kind] / kStrikeCycle * kStep;
        }
      }
      harm *= spared;
      out.byKind[static_cast<size_t>(g.kind)] += harm;
      out.damageTaken += harm;
    }
  }
  out.seconds = now;
  return out;
}

}  // namespace leveldata

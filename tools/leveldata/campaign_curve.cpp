// The campaign's curve, level by level; the design note in main.cpp says why it is so.
#include "tools/leveldata/campaign_curve.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace leveldata {

namespace {

// The chance that a boss level's waves all come without a boss.
constexpr double kNoBossPlay = 0.08;

// A value given at a few levels, straight lines between them, flat beyond the ends.
double along(std::initializer_list<std::pair<int, double>> points, int level) {
  const auto* prev = points.begin();
  if (level <= prev->first) return prev->second;
  for (const auto* p = points.begin() + 1; p != points.end(); prev = p, ++p) {
    if (level <= p->first) {
      const double t = double(level - prev->first) / double(p->first - prev->first);
      return prev->second + t * (p->second - prev->second);
    }
  }
  return prev->second;
}

// A new kind: nothing before `first`, a trickle on that level, then its share grows.
double introduced(int level, int first, std::initializer_list<std::pair<int, double>> points) {
  return level < first ? 0.0 : along(points, level);
}

LevelShape tutorialShape(int level) {
  LevelShape s;
  s.level = level;
  s.tutorial = true;
  s.waves = 3;  // the three scripted enemies, five seconds apart
  s.minTime = s.maxTime = 5;
  s.pressure = 0.5;
  s.sizeMix = {1, 0, 0};
  // The script places an archer, a witch and a shield bearer; the weights say the same.
  s.share = {1, 1, 0, 1, 0};
  s.hits = {2, 2, 2, 2, 4};
  s.targetLoss = 0.1;
  s.intelligenceArrow = s.intelligenceWitch = 10;
  return s;
}

}  // namespace

LevelShape levelShape(int level) {
  if (level < 2) return tutorialShape(level);

  LevelShape s;
  s.level = level;
  s.pos = level % kPageSize;
  s.bossLevel = s.pos == kPageSize - 1;
  s.progress = double(level - 2) / double(kLevels - 1 - 2);
  const double p = s.progress;
  // 0 on a page's first level, 1 on the level before its boss.
  const double ramp = s.bossLevel ? 1.0 : double(s.pos) / double(kPageSize - 2);
  // How far an ordinary level climbs toward its boss: the first page stays gentle, it is
  // where the game is learnt.
  const double climb = s.bossLevel ? 0.0 : (level < kPageSize ? 0.3 : 1.0) * ramp;

  const double baseWaves = 3 + 6 * std::pow(p, 0.85);
  s.waves = int(std::lround(baseWaves + (s.bossLevel ? 2.5 + 0.5 * p : 1.5 * ramp)));
  // Across a page the waves come closer together against how fast the hero clears them.
  s.pressure = s.bossLevel ? 0.8 : 0.55 + 0.25 * ramp;

  const double one =
      along({{2, 1.0}, {10, 0.85}, {30, 0.65}, {75, 0.45}, {150, 0.3}, {299, 0.2}}, level);
  const double three = along({{10, 0.0}, {30, 0.05}, {75, 0.15}, {150, 0.25}, {299, 0.35}}, level);
  s.sizeMix = {one, 1 - one - three, three};

  s.share[kArrow] = 1.0;
  s.share[kShield] = 0.7;
  s.share[kWitch] = introduced(level, 5, {{5, 0.15}, {15, 0.3}, {45, 0.55}, {299, 0.8}});
  s.share[kBoom] = introduced(level, 8, {{8, 0.15}, {20, 0.3}, {60, 0.5}, {299, 0.6}});
  s.bossChance = s.bossLevel ? 1 - std::pow(kNoBossPlay, 1.0 / s.waves)
                             : introduced(level, 60, {{60, 0.03}, {299, 0.08}});

  // Archers and witches shoot back from the moment they land, so they fall quickly; walkers
  // carry the health: the hero has until they arrive.
  const double bump = s.bossLevel ? 1.0 : 0.6 * ramp;
  // Archers that live longer and aim better late in a page are what a good player feels:
  // blows are clipped, so only more arrows in the air make the climb.
  const double shooter = 2.2 + 1.0 * p + 0.5 * bump + 1.0 * climb;
  const double walker = 2.5 + 2 * p + bump;
  s.hits[kArrow] = shooter;
  s.hits[kWitch] = shooter * 0.9;  // she shields another enemy instead
  s.hits[kShield] = walker * 1.2;  // and the arrow its shield stops
  s.hits[kBoom] = walker * 0.6;    // fast; an arrow in the bomb kills it at once
  s.hits[kBoss] = walker * (2.2 + 1.0 * p);

  // The last pages are hard enough already: the harm a good player meets there climbs less.
  const double lateEase = std::min(1.0, 2.5 * (1 - p));
  // A careless run may die on the last levels before a boss, not only on the boss level.
  s.carelessMostLoss = 0.8 + 2.0 * climb;
  // Where a good player is rarely hit, blows are clipped to a share of the hero's health; the
  // clip loosens toward the boss so the few hits that land there cost a star.
  s.blowClip = 1.0 + 0.8 * climb;
  // The harm a good player meets climbs fastest just before the boss.
  const double extraLoss = (0.1 * climb + 0.45 * std::pow(climb, 4)) * lateEase;
  s.targetLoss = s.bossLevel ? 0.22 : 0.12 + 0.13 * ramp + 0.05 * p + extraLoss;

  const double aim = 12 + 48 * std::pow(p, 0.8) + 5 * ramp + 12 * climb;
  s.intelligenceArrow = std::clamp(int(std::lround(aim)), 0, 100);
  s.intelligenceWitch = std::clamp(int(std::lround(aim + 5)), 0, 100);
  return s;
}

}  // namespace leveldata

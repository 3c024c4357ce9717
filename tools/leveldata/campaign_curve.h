// The designed shape of each campaign level: waves, mix of enemies, hits to kill, pressure.
#pragma once

#include <array>

namespace leveldata {

inline constexpr int kLevels = 300;
inline constexpr int kPageSize = 15;
inline constexpr int kKinds = 5;
enum Kind { kArrow = 0, kShield = 1, kBoom = 2, kWitch = 3, kBoss = 4 };

/// What a level should feel like, before it is turned into numbers for the typical hero.
struct LevelShape {
  int level = 0;
  int pos = 0;             // position on its page, 0..14
  bool tutorial = false;   // levels 0 and 1: three scripted enemies
  bool bossLevel = false;  // the last level of a page
  double progress = 0;     // 0 at level 2, 1 at the last level

  int waves = 0;
  /// How fast waves come against how fast a well-played hero clears them: below 1 the hero
  /// keeps ahead. Sets the wave lengths once the mix and the hits are known.
  double pressure = 1;
  double minTime = 0;  // bounds of a wave's length, seconds
  double maxTime = 0;
  /// Chance that a wave holds 1, 2 or 3 enemies.
  std::array<double, 3> sizeMix{};
  /// Relative share of each kind among the enemies beside a boss (the boss entry is unused).
  std::array<double, kKinds> share{};
  /// Chance that a wave brings a boss.
  double bossChance = 0;
  /// Body hits of the typical hero's arrows that kill one enemy of each kind.
  std::array<double, kKinds> hits{};
  /// Share of the hero's health a well-played run should cost (3 stars below 0.3).
  double targetLoss = 0;
  /// The most of the hero's health a careless run may lose on an ordinary level.
  double carelessMostLoss = 0.8;
  /// Scales the largest share of the hero's health one blow may take (kMostOfHealth).
  double blowClip = 1.0;
  int intelligenceArrow = 0;
  int intelligenceWitch = 0;
};

LevelShape levelShape(int level);

/// Damage of one blow relative to an archer's arrow. A well-played run is hit mostly by
/// archers; walkers that reach the hero are what a careless run pays for, so they hit hard: a
/// bomber spends itself in one blast, a boss strikes hard and slowly.
inline constexpr std::array<double, kKinds> kRelativeDmg = {1.0, 3.0, 6.0, 1.2, 5.0};

}  // namespace leveldata

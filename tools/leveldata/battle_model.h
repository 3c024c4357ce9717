// An expected-value run of one level: enemies arrive wave by wave, the hero shoots them down in
// turn, and whatever is left alive shoots or strikes back.
#pragma once

#include <array>

#include "tools/leveldata/campaign_curve.h"

namespace leveldata {

/// How a player shoots.
struct PlayerProfile {
  double shotSeconds;  // from one release to the next
  double accuracy;     // share of arrows that hit a body or head
  double headShare;    // share of the hits that are head hits (1.5 times the damage)
  bool threatsFirst;   // bombers, then the other walkers, before the archers
};

/// Quick, aims, takes the walkers before they arrive.
inline constexpr PlayerProfile kWellPlayed{1.3, 0.75, 0.2, true};
/// Slower, misses more, shoots whatever came first.
inline constexpr PlayerProfile kCareless{1.6, 0.6, 0.1, false};

/// The controller waits 1 to 1.5 s after each kind of a wave that places any, then this share of
/// the wave's length before the next wave.
inline constexpr double kKindGapSeconds = 1.25;
inline constexpr double kWaveWaitShare = 0.6;

/// Seconds `player` needs to land `hits` body hits' worth of damage.
double secondsToClear(const PlayerProfile& player, double hits);

struct BattleInput {
  int waves = 0;
  double waveSeconds = 0;                // the mean of MinTime and MaxTime
  std::array<double, kKinds> perWave{};  // expected enemies of each kind per wave
  std::array<double, kKinds> present{};  // chance a wave holds the kind
  std::array<double, kKinds> hp{};
  std::array<double, kKinds> dmg{};
  int intelligenceArrow = 0;
  int intelligenceWitch = 0;
  double heroDmg = 0;
  double skill = 0;  // chance an arrow carries an element
};

struct BattleOutcome {
  double damageTaken = 0;  // health the hero loses, all kinds
  std::array<double, kKinds> byKind{};
  double seconds = 0;  // until the last enemy falls
};

BattleOutcome playLevel(const BattleInput& in, const PlayerProfile& player);

}  // namespace leveldata

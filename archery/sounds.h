// The sound effects of a bow and its arrows, by position in StaticVar::keyMusic, played
// through each mode's sound door.
#pragma once

namespace archery {

inline constexpr int kSoundBoom = 2;
inline constexpr int kSoundArrowHit = 14;
inline constexpr int kSoundBowHit = 15;
inline constexpr int kSoundBowThrow = 16;

}  // namespace archery

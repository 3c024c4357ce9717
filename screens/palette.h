// The colours the screens share, so the game keeps one look.
#pragma once

#include "engine/math.h"

namespace screens::palette {

// Compile-time colours that the builders pass straight to images and labels, so a change here
// reaches each use on rebuild.
inline constexpr engine::Color kNightSky = engine::Color::rgb(0x1f3b63);
inline constexpr engine::Color kDaySky = engine::Color::rgb(0x6ec3f4);
inline constexpr engine::Color kGold = engine::Color::rgb(0xffc83d);
// Colours the top bar's amounts as well as the promotion badges, titles and action labels.
inline constexpr engine::Color kCream = engine::Color::rgb(0xfff4dc);
inline constexpr engine::Color kBarTrack = engine::Color::rgb(0x0e1c33);
inline constexpr engine::Color kBarFill = engine::Color::rgb(0x5fd35b);
inline constexpr engine::Color kHill = engine::Color::rgb(0x3f8f4a);
inline constexpr engine::Color kHillFar = engine::Color::rgb(0x62b06a);
inline constexpr engine::Color kDiamond = engine::Color::rgb(0x6fe3ff);

}  // namespace screens::palette

// The list of every clip the sound tool renders: each recipe file registers its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/sound/sound_buffer.h"

namespace sound {

/// One WAV: the clip name the game plays it by ("Coin") and the recipe that renders it.
struct ClipJob {
  std::string name;
  std::function<SoundBuffer()> render;
};

using ClipList = std::vector<ClipJob>;

/// Every registered job, in registration order.
ClipList& allClips();

/// A recipe file declares `static sound::Registrar reg([](sound::ClipList& out) {...});`.
struct Registrar {
  explicit Registrar(void (*add)(ClipList&)) { add(allClips()); }
};

}  // namespace sound

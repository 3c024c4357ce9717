// A rendered clip (one or two channels of float samples) and the finishing passes before saving.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/sound/synth_kit.h"

namespace sound {

struct SoundBuffer {
  std::vector<Mono> channels;  // one (effects) or two (music), all the same length
  size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
  float peak() const;
};

/// A one-shot effect ready to save: DC removed, trailing silence trimmed, edges faded so it
/// starts and ends at rest, peak set to `peakDb` (dBFS).
SoundBuffer finishEffect(Mono x, float peakDb);

/// A seamless loop of `loopFrames`: whatever rang past the end (notes, echoes, reverb) is
/// folded back onto the start, as it would sound on the second time round; then the mean is
/// removed and the peak set to `peakDb`. A `drive` above 0 rounds off the loudest peaks (a
/// memoryless curve, so the seam stays seamless).
SoundBuffer finishLoop(Mono left, Mono right, size_t loopFrames, float peakDb, float drive = 0);

}  // namespace sound

// Finishing passes: DC blocking, trimming, fades, loop folding and peak normalisation.
#include "tools/sound/sound_buffer.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

void scaleToPeak(SoundBuffer& b, float peakDb) {
  float peak = b.peak();
  if (peak <= 0) return;
  float gain = dbToGain(peakDb) / peak;
  for (Mono& ch : b.channels)
    for (float& s : ch) s *= gain;
}

void removeMean(Mono& x) {
  if (x.empty()) return;
  double sum = 0;
  for (float s : x) sum += s;
  float mean = static_cast<float>(sum / static_cast<double>(x.size()));
  for (float& s : x) s -= mean;
}

}  // namespace

float SoundBuffer::peak() const {
  float p = 0;
  for (const Mono& ch : channels)
    for (float s : ch) p = std::max(p, std::fabs(s));
  return p;
}

SoundBuffer finishEffect(Mono x, float peakDb) {
  // A gentle high-pass at 15 Hz takes out the offset that noise bursts and thumps leave.
  OnePole dc(15);
  for (float& s : x) s = dc.high(s);

  float peak = 0;
  for (float s : x) peak = std::max(peak, std::fabs(s));
  // Drop the tail once it has fallen 66 dB below the peak; nobody hears it, the file grows.
  const float floor = peak * dbToGain(-66);
  size_t end = x.size();
  while (end > 0 && std::fabs(x[end - 1]) < floor) --end;
  end = std::max(end, static_cast<size_t>(framesOf(0.06)));
  x.resize(std::min(x.size(), end + static_cast<size_t>(framesOf(0.005))));

  removeMean(x);
  // Fades short enough to keep the attack, long enough that the edges never click.
  const size_t in = std::min(x.size() / 4, static_cast<size_t>(framesOf(0.0015)));
  const size_t out = std::min(x.size() / 4, static_cast<size_t>(framesOf(0.012)));
  for (size_t i = 0; i < in; ++i) x[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) {
    float k = static_cast<float>(i) / static_cast<float>(out);
    x[x.size() - 1 - i] *= k * k;
  }
  SoundBuffer b{{std::move(x)}};
  scaleToPeak(b, peakDb);
  return b;
}

SoundBuffer finishLoop(Mono left, Mono right, size_t loopFrames, float peakDb, float drive) {
  SoundBuffer b{{std::move(left), std::move(right)}};
  for (Mono& ch : b.channels) {
    ch.resize(std::max(ch.size(), loopFrames), 0.f);
    // Everything past the loop point sounds again over the start: fold it round (twice over
    // for a tail longer than the loop).
    for (size_t i = loopFrames; i < ch.size(); ++i) ch[i % loopFrames] += ch[i];
    ch.resize(loopFrames);
  }
  if (drive > 0) {
    scaleToPeak(b, 0);
    const float norm = 1 / std::tanh(drive);
    for (Mono& ch : b.channels)
      for (float& s : ch) s = std::tanh(drive * s) * norm;
  }
  for (Mono& ch : b.channels) removeMean(ch);
  scaleToPeak(b, peakDb);
  return b;
}

}  // namespace sound

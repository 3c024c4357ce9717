// Voice recipes shared by the songs.
#include "tools/sound/instruments.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

// The filter and the glide oscillator take a frequency as a function of time, so a steady one is
// wrapped in a lambda. It captures hz by value because it is used after this call has returned.
auto fixed(float hz) {
  return [hz](float) { return hz; };
}

/// Softens the first and last few milliseconds so no note starts or stops with a click.
void edges(Mono& x, float attack, float release) {
  // Both ramps are capped at the sound's length, so a sound shorter than its fades is still
  // indexed in range. Where the ramps overlap, their gains multiply. A length of 0 skips its loop,
  // so there is no division by zero.
  const size_t a = std::min(x.size(), static_cast<size_t>(framesOf(attack)));
  const size_t r = std::min(x.size(), static_cast<size_t>(framesOf(release)));
  for (size_t i = 0; i < a; ++i) x[i] *= static_cast<float>(i) / static_cast<float>(a);
  for (size_t i = 0; i < r; ++i)
    x[x.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(r);
}

// The filter runs before the decay, so any ringing it adds is faded together with the noise.
Mono noiseHit(float seconds, float t60, Pass pass, float hz, float q, Rng& rng,
              NoiseColor color = NoiseColor::White) {
  Mono x = filtered(noise(seconds, color, rng), pass, q, fixed(hz));
  applyDecay(x, t60, 0.0008f);
  return x;
}

}  // namespace

Mono harp(float midi, float seconds, Rng& rng) {
  // Higher strings ring shorter, as on the instrument.
  float t60 = std::clamp(3.5f - (midi - 48) * 0.06f, 1.0f, 3.5f);
  // For midi 60, t60 is 3.5 - 12 * 0.06 = 2.78 s. The clamp holds 3.5 s from 48 down and 1 s from
  // about 90 up.
  Mono x = pluck(noteHz(midi), seconds, PluckTone{0.5f, 0.27f, t60}, rng);
  // The string may still be ringing when `seconds` runs out, so this release is what brings it to
  // zero.
  edges(x, 0.002f, 0.08f);
  return x;
}

Mono lute(float midi, float seconds, Rng& rng) {
  Mono x = pluck(noteHz(midi), seconds, PluckTone{0.8f, 0.15f, 0.9f}, rng);
  edges(x, 0.001f, 0.05f);
  return x;
}

Mono flute(float midi, float gate, Rng& rng) {
  const Adsr env{0.07f, 0.12f, 0.85f, 0.18f};
  const float len = env.length(gate);
  const float hz = noteHz(midi);
  // Vibrato comes in once the note has settled.
  Mono x = glide(len, {1, 0.22f, 0.06f}, [hz](float t) {
    // v is in semitones, hence the division by 12 below. The depth ramps from 0 at 0.25 s to 0.18
    // at 0.55 s, so the pitch doesn't jump when vibrato starts.
    float v =
        t > 0.25f ? 0.18f * std::min(1.f, (t - 0.25f) / 0.3f) * std::sin(kTwoPi * 5.2f * t) : 0.f;
    return hz * std::exp2(v / 12);
  });
  Mono breath = filtered(noise(len, NoiseColor::White, rng), Pass::Band, 3, fixed(hz * 2));
  // Breath goes in before the envelope, so tone and noise swell and fade as one.
  mixInto(x, breath, 0, 0.12f);
  shape(x, [&](float t) { return env.at(t, gate); });
  return x;
}

Mono pad(float midi, float gate) {
  const Adsr env{0.5f, 0.6f, 0.8f, 0.9f};
  const float len = env.length(gate);
  const float hz = noteHz(midi);
  Mono x;
  // Three saws a few cents apart beat slowly against each other: the chorus of a section.
  const float detunes[] = {-8, 0, 7};
  // Different start phases keep the three saws from jumping at the same instant when the note
  // begins.
  const float phases[] = {0.1f, 0.55f, 0.8f};
  for (int i = 0; i < 3; ++i)
    mixInto(x, saw(hz * std::exp2(detunes[i] / 1200), len, phases[i]), 0, 0.33f);
  // The cutoff follows the envelope: 1800 Hz at the peak, 500 + 1300 * 0.8 = 1540 Hz while
  // sustained, then down again, so the release darkens as it fades.
  x = filtered(x, Pass::Low, 0.6f, [&](float t) { return 500 + 1300 * env.at(t, gate); });
  shape(x, [&](float t) { return env.at(t, gate); });
  return x;
}

Mono strings(float midi, float gate) {
  const Adsr env{0.012f, 0.06f, 0.6f, 0.06f};
  const float len = env.length(gate);
  const float hz = noteHz(midi);
  Mono x = saw(hz * std::exp2(-4.f / 1200), len, 0.3f);
  // The two saws sit 8 cents apart and are summed at full gain, so the total can reach about 2;
  // the 0.5 in the final shape brings it back.
  mixInto(x, saw(hz * std::exp2(4.f / 1200), len, 0.7f), 0, 1);
  x = filtered(x, Pass::Low, 0.8f, [&](float t) { return 900 + 2600 * env.at(t, gate); });
  shape(x, [&](float t) { return 0.5f * env.at(t, gate); });
  return x;
}

Mono roundBass(float midi, float gate) {
  const Adsr env{0.006f, 0.35f, 0.55f, 0.12f};
  const float hz = noteHz(midi);
  Mono x = glide(env.length(gate), {1, 0.35f, 0.1f}, fixed(hz));
  shape(x, [&](float t) { return env.at(t, gate); });
  return x;
}

Mono drivenBass(float midi, float gate) {
  const Adsr env{0.004f, 0.12f, 0.6f, 0.05f};
  const float hz = noteHz(midi);
  Mono x = fmNote(hz, gate, env, FmTone{1, 2.6f, 0.8f, 0.06f});
  // A sine an octave down gives weight the FM alone lacks.
  Mono sub = glide(env.length(gate), {1}, fixed(hz / 2));
  // fmNote has already applied the envelope to its own output, so only the sub is shaped here.
  // Shaping x after the mix would apply it twice to the FM part.
  shape(sub, [&](float t) { return env.at(t, gate); });
  mixInto(x, sub, 0, 0.45f);
  return filtered(x, Pass::Low, 0.7f, fixed(2200));
}

Mono horn(float midi, float gate) {
  return fmNote(noteHz(midi), gate, Adsr{0.05f, 0.15f, 0.8f, 0.2f},
                FmTone{1, 3.0f, 1.6f, 0.2f, 5.3f, 0.12f, 0.3f});
}

Mono bell(float midi, float t60) {
  // Higher partials die sooner: a t60 of 0.9 gives 0.9, 0.54, 0.36 and 0.225 s, inside a sound
  // 1.08 s long.
  return strike(
      noteHz(midi), t60 * 1.2f,
      {{1, 1, t60}, {2, 0.35f, t60 * 0.6f}, {3, 0.15f, t60 * 0.4f}, {4.2f, 0.08f, t60 * 0.25f}},
      0.002f);
}

Mono kick() {
  // A local generator with a fixed seed makes each kick identical and leaves the callers' random
  // sequences untouched.
  Rng rng(9001);
  Mono x = sweep(160, 48, 0.035f, 0.35f, 0.3f);
  mixInto(x, noiseHit(0.004f, 0.003f, Pass::High, 2000, 0.7f, rng), 0, 0.2f);
  edges(x, 0.0005f, 0.02f);
  return x;
}

Mono snare(Rng& rng) {
  Mono x = sweep(220, 180, 0.02f, 0.15f, 0.1f);
  // Halved before the other layers go in, so only the low body is affected and the noise stays
  // dominant.
  for (float& s : x) s *= 0.5f;
  mixInto(x, sweep(340, 300, 0.02f, 0.1f, 0.06f), 0, 0.3f);
  mixInto(x, noiseHit(0.22f, 0.18f, Pass::Band, 4000, 0.5f, rng), 0, 0.9f);
  edges(x, 0.0005f, 0.02f);
  return x;
}

Mono hat(Rng& rng, bool open) {
  Mono x = noiseHit(open ? 0.35f : 0.06f, open ? 0.3f : 0.045f, Pass::High, 7000, 0.7f, rng);
  edges(x, 0.0005f, 0.01f);
  return x;
}

Mono shaker(Rng& rng) {
  Mono x = filtered(noise(0.09f, NoiseColor::White, rng), Pass::Band, 1.5f, fixed(6500));
  // This envelope already starts at zero, which is why edges gets an attack of 0 and only fades
  // the end.
  shape(x, [](float t) { return std::min(1.f, t / 0.008f) * decay60(t, 0.07f); });
  edges(x, 0, 0.01f);
  return x;
}

Mono frameDrum(Rng& rng) {
  Mono x = sweep(95, 75, 0.05f, 0.5f, 0.4f);
  // Both noise layers draw from the same rng in turn, so swapping them changes this hit and adding
  // one changes later hits too.
  mixInto(x, noiseHit(0.15f, 0.1f, Pass::Low, 500, 0.7f, rng, NoiseColor::Pink), 0, 0.4f);
  mixInto(x, noiseHit(0.03f, 0.025f, Pass::Band, 1800, 1, rng), 0, 0.15f);
  edges(x, 0.0008f, 0.03f);
  return x;
}

Mono taiko(Rng& rng) {
  Mono x = sweep(82, 55, 0.08f, 0.9f, 0.7f);
  mixInto(x, noiseHit(0.3f, 0.2f, Pass::Low, 320, 0.7f, rng, NoiseColor::Pink), 0, 0.6f);
  mixInto(x, noiseHit(0.02f, 0.02f, Pass::Band, 1200, 1, rng), 0, 0.2f);
  edges(x, 0.0008f, 0.05f);
  return x;
}

Mono crash(Rng& rng) {
  Mono x = noiseHit(2.0f, 1.6f, Pass::High, 4000, 0.7f, rng);
  // The ratios are not whole numbers, so the partials share no clear pitch and read as metal
  // beneath the noise.
  mixInto(x,
          strike(410, 2.0f,
                 {{1, 0.2f, 1.2f},
                  {2.41f, 0.2f, 1.0f},
                  {3.87f, 0.15f, 0.8f},
                  {5.93f, 0.12f, 0.6f},
                  {8.37f, 0.1f, 0.5f}}),
          0, 0.5f);
  edges(x, 0.0008f, 0.3f);
  return x;
}

}  // namespace sound

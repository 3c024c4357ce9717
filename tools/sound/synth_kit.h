// Building blocks of every synthesised clip: noise, envelopes, filters, strings, bells, FM, reverb.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace sound {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

using Mono = std::vector<float>;

/// Sample count of `seconds` at kRate.
inline int framesOf(double seconds) {
  return static_cast<int>(std::lround(seconds * kRate));
}
/// Equal-tempered pitch of MIDI note `midi` (69 is A4, 440 Hz).
inline float noteHz(float midi) {
  return 440.f * std::exp2((midi - 69.f) / 12.f);
}
inline float dbToGain(float db) {
  return std::pow(10.f, db / 20.f);
}
/// Exponential decay that falls by 60 dB after `t60` seconds.
inline float decay60(float t, float t60) {
  return std::exp(-6.9078f * t / t60);
}

/// Seeded generator (splitmix64) so every clip renders the same on every machine.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  /// Uniform in [0, 1).
  float uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }
  /// Uniform in [-1, 1).
  float bipolar() { return uniform() * 2 - 1; }
  float range(float a, float b) { return a + (b - a) * uniform(); }
  int pick(int count) { return static_cast<int>(next() % static_cast<uint64_t>(count)); }

 private:
  uint64_t state_;
};

/// Attack-decay-sustain-release; `gate` is how long the note is held.
struct Adsr {
  float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.2f;
  float at(float t, float gate) const;
  float length(float gate) const { return gate + release; }
};

/// State-variable filter (trapezoidal), stable while its cutoff moves every sample.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  void set(float cutoffHz, float q);
  Out process(float x);

 private:
  float g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

/// First-order low-pass; high-pass is the input minus it.
class OnePole {
 public:
  explicit OnePole(float cutoffHz = 1000) { set(cutoffHz); }
  void set(float cutoffHz) { a_ = 1 - std::exp(-kTwoPi * cutoffHz / kRate); }
  float low(float x) { return z_ += a_ * (x - z_); }
  float high(float x) { return x - low(x); }

 private:
  float a_ = 0, z_ = 0;
};

enum class NoiseColor { White, Pink, Brown };

/// `seconds` of noise at full scale (roughly), shaped by colour.
Mono noise(float seconds, NoiseColor color, Rng& rng);

/// How a string is plucked and how long it rings.
struct PluckTone {
  float brightness = 0.6f;    // 0 dull (a few harmonics), 1 bright (dozens)
  float pickPosition = 0.2f;  // fraction of the string from the bridge
  float t60 = 2.f;            // seconds for the ring to fall 60 dB
};

/// Karplus-Strong plucked string, tuned with an all-pass for exact pitch.
Mono pluck(float hz, float seconds, const PluckTone& tone, Rng& rng);

/// One inharmonic partial of a struck body: frequency ratio, level and ring time.
struct Partial {
  float ratio, amp, t60;
};

/// Struck bell or bar: a sum of decaying sine partials above `hz`.
Mono strike(float hz, float seconds, std::initializer_list<Partial> partials,
            float attack = 0.001f);

/// Two-operator FM: a carrier at `hz` phase-modulated by a sine at hz * ratio whose index falls
/// from `indexStart` to `indexEnd` with time constant `indexTime`.
struct FmTone {
  float ratio = 1, indexStart = 2, indexEnd = 0.5f, indexTime = 0.2f;
  float vibratoHz = 0, vibratoDepth = 0, vibratoDelay = 0.2f;  // depth in semitones
  float bend = 0, bendTime = 1;  // semitones reached, linearly, after bendTime seconds
};
Mono fmNote(float hz, float gate, const Adsr& env, const FmTone& tone);

/// Band-limited sawtooth (polyBLEP) at `hz`, starting at phase `phase` (0..1).
Mono saw(float hz, float seconds, float phase = 0);

/// Sine whose pitch glides exponentially from `fromHz` to `toHz` with time constant `glide`.
Mono sweep(float fromHz, float toHz, float glide, float seconds, float t60);

enum class Pass { Low, Band, High };

/// `in` through a state-variable filter whose cutoff follows `cutoffAt(seconds)`; the band
/// pass peaks at unity whatever its q.
template <class CutoffAt>
Mono filtered(const Mono& in, Pass pass, float q, CutoffAt cutoffAt) {
  Mono out(in.size());
  Svf f;
  for (size_t i = 0; i < in.size(); ++i) {
    // Retuning every 16 samples is smooth to the ear and spares most of the tan() calls.
    if (i % 16 == 0) f.set(cutoffAt(static_cast<float>(i) / kRate), q);
    Svf::Out o = f.process(in[i]);
    out[i] = pass == Pass::Low ? o.low : pass == Pass::Band ? o.band / q : o.high;
  }
  return out;
}

/// Multiplies in place by `gainAt(seconds)`.
template <class GainAt>
void shape(Mono& x, GainAt gainAt) {
  for (size_t i = 0; i < x.size(); ++i) x[i] *= gainAt(static_cast<float>(i) / kRate);
}

/// Harmonic tone (levels of harmonics 1, 2, 3...) whose pitch follows `hzAt(seconds)`.
template <class HzAt>
Mono glide(float seconds, std::initializer_list<float> harmonics, HzAt hzAt) {
  Mono out(static_cast<size_t>(framesOf(seconds)));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float f = hzAt(static_cast<float>(i) / kRate);
    float p = static_cast<float>(kTwoPi * phase);
    float s = 0, h = 1;
    for (float level : harmonics) {
      if (f * h < 0.45f * kRate) s += level * std::sin(p * h);
      h += 1;
    }
    out[i] = s;
    phase += f / kRate;
    phase -= std::floor(phase);
  }
  return out;
}

/// Adds `src * gain` into `dst` starting at `atSeconds`, growing `dst` when needed.
void mixInto(Mono& dst, const Mono& src, double atSeconds, float gain = 1);
/// Multiplies in place by an exponential decay envelope.
void applyDecay(Mono& x, float t60, float attack = 0.001f);

/// Stereo reverb of parallel damped combs and series all-passes; returns only the wet signal.
class Reverb {
 public:
  /// `room` 0..1 sets the tail length, `damping` 0..1 darkens it.
  Reverb(float room, float damping);
  void process(const Mono& inL, const Mono& inR, Mono& outL, Mono& outR);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> buf;
    size_t pos = 0;
  };
  float feedback_, damp_;
  Comb combs_[2][8];
  AllPass passes_[2][4];
};

}  // namespace sound

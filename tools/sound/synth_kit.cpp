// Oscillators, filters and the reverb used by the effect and music recipes.
#include "tools/sound/synth_kit.h"

#include <algorithm>

namespace sound {

// This is SplitMix64: the state moves by a fixed odd constant and the shifts and multiplies
// scramble a copy of it. Equal seeds give equal sequences, and a seed of 0 works like any other.
uint64_t Rng::next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

float Adsr::at(float t, float gate) const {
  auto held = [this](float s) {
    if (s < attack) return s / attack;
    if (s < attack + decay) return 1 - (1 - sustain) * (s - attack) / decay;
    return sustain;
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  float r = t - gate;
  if (r >= release) return 0;
  // A squared ramp sounds like a natural fade instead of a linear cut.
  float k = 1 - r / release;
  return held(gate) * k * k;
}

void Svf::set(float cutoffHz, float q) {
  // tan grows without bound as the cutoff nears half the sample rate, so it is held below that.
  // The floor on q likewise avoids a division by zero. The filter's memory isn't touched, so the
  // cutoff can move while sound is running.
  cutoffHz = std::clamp(cutoffHz, 10.f, 0.45f * kRate);
  g_ = std::tan(kPi * cutoffHz / kRate);
  k_ = 1 / std::max(q, 0.05f);
  a1_ = 1 / (1 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

Svf::Out Svf::process(float x) {
  float v3 = x - ic2_;
  float v1 = a1_ * ic1_ + a2_ * v3;
  float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // The two memories are updated only after v1 and v2 are known, since both are computed from the
  // old values. The outputs below are low, band and high.
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  return {v2, v1, x - k_ * v1 - v2};
}

Mono noise(float seconds, NoiseColor color, Rng& rng) {
  Mono out(static_cast<size_t>(framesOf(seconds)));
  float b0 = 0, b1 = 0, b2 = 0, brown = 0;
  for (float& s : out) {
    // One draw per sample whatever the colour, so changing the colour doesn't shift the random
    // sequence for later sounds.
    float w = rng.bipolar();
    switch (color) {
      case NoiseColor::White:
        s = w;
        break;
      case NoiseColor::Pink:
        // Pink sums three one-pole low-passes with different memories plus some raw noise, which
        // approximates a steady fall in level toward the high end.
        b0 = 0.99765f * b0 + w * 0.0990460f;
        b1 = 0.96300f * b1 + w * 0.2965164f;
        b2 = 0.57000f * b2 + w * 1.0526913f;
        s = (b0 + b1 + b2 + w * 0.1848f) * 0.25f;
        break;
      case NoiseColor::Brown:
        // A running sum of the noise; dividing by 1.02 makes it leak, so it can't drift away.
        brown = (brown + 0.02f * w) / 1.02f;
        s = brown * 3.5f;
        break;
    }
  }
  return out;
}

Mono pluck(float hz, float seconds, const PluckTone& tone, Rng& rng) {
  const float period = kRate / hz;
  // The two-point average adds half a sample; the all-pass makes up the fraction.
  const float loopDelay = period - 0.5f;
  // For a period of 100.3 samples, loopDelay is 99.8, n is 99 and frac is 0.8, and 99 + 0.8 + 0.5
  // gives the period back. Subtracting 0.1 keeps frac from reaching 0, where c would be 1 and the
  // all-pass would ring without dying.
  int n = std::max(2, static_cast<int>(std::floor(loopDelay - 0.1f)));
  float frac = loopDelay - static_cast<float>(n);
  const float c = (1 - frac) / (1 + frac);
  // 6.9078 is ln 1000, so the gains of all the passes within t60 seconds multiply to 1/1000, a
  // fall of 60 dB.
  const float gain = std::exp(-6.9078f * period / kRate / tone.t60);

  // Excitation: the string pulled into a triangle at the pick point (harmonics falling as
  // 1/n^2, a clear fundamental) plus one period of noise for the bite of the pluck. The noise is
  // darkened in step with the pitch, round the period, since the string hears it repeating.
  std::vector<float> raw(static_cast<size_t>(n)), grit(static_cast<size_t>(n));
  for (float& s : raw) s = rng.bipolar();
  const float cutoff = std::min(hz * (2 + tone.brightness * tone.brightness * 16), 16000.f);
  OnePole soften(cutoff), soften2(cutoff);
  // The filters keep their state from pass to pass while grit is overwritten. By the last pass
  // they have settled on the repeating input, so the end of the period joins its start without a
  // step.
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < n; ++i) grit[i] = soften2.low(soften.low(raw[i]));
  float gritPeak = 1e-6f;
  for (float s : grit) gritPeak = std::max(gritPeak, std::fabs(s));
  // The clamp keeps both slopes of the triangle from dividing by zero.
  const float pick = std::clamp(tone.pickPosition, 0.02f, 0.98f) * static_cast<float>(n);
  std::vector<float> excitation(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    float x = static_cast<float>(i);
    float tri = x < pick ? x / pick : (static_cast<float>(n) - x) / (static_cast<float>(n) - pick);
    excitation[i] = tri + tone.brightness * 0.6f * grit[i] / gritPeak;
  }
  // A constant offset would circulate in the loop and decay as slowly as the note, so the mean is
  // removed before scaling the peak to 1.
  float mean = 0, peak = 1e-6f;
  for (float s : excitation) mean += s;
  mean /= static_cast<float>(n);
  for (float& s : excitation) peak = std::max(peak, std::fabs(s -= mean));
  for (float& s : excitation) s /= peak;

  Mono y(static_cast<size_t>(framesOf(seconds)));
  float apIn = 0, apOut = 0;
  for (size_t i = 0; i < y.size(); ++i) {
    // The first period is the excitation itself; from then on each sample is built from output one
    // period back. The averaging below dulls the tone a little on every trip.
    if (i < static_cast<size_t>(n)) {
      y[i] = excitation[i];
      continue;
    }
    float a = y[i - n];
    // At i == n there is no earlier sample to average with, so silence stands in for it.
    float b = i >= static_cast<size_t>(n) + 1 ? y[i - n - 1] : 0.f;
    float v = 0.5f * (a + b);
    float out = c * v + apIn - c * apOut;
    apIn = v;
    apOut = out;
    y[i] = gain * out;
  }
  return y;
}

Mono strike(float hz, float seconds, std::initializer_list<Partial> partials, float attack) {
  Mono out(static_cast<size_t>(framesOf(seconds)));
  for (const Partial& p : partials) {
    float f = hz * p.ratio;
    // Partials near or above half the sample rate would fold back as false pitches, so they are
    // left out.
    if (f > 0.45f * kRate) continue;
    const float step = kTwoPi * f / kRate;
    for (size_t i = 0; i < out.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      out[i] += p.amp * std::sin(step * static_cast<float>(i)) * decay60(t, p.t60);
    }
  }
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The strict comparison means an attack of 0 never reaches the division.
    if (t < attack) out[i] *= t / attack;
  }
  return out;
}

Mono fmNote(float hz, float gate, const Adsr& env, const FmTone& tone) {
  Mono out(static_cast<size_t>(framesOf(env.length(gate))));
  // Phases are accumulated because the pitch changes from sample to sample; sin(2 * pi * f * t)
  // with a moving f would jump. They count turns, so dropping whole turns below changes nothing
  // and keeps them precise when cast to float.
  double carrier = 0, modulator = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float vib = 0;
    if (tone.vibratoDepth > 0 && t > tone.vibratoDelay) {
      float ramp = std::min(1.f, (t - tone.vibratoDelay) / 0.3f);
      vib = tone.vibratoDepth * ramp * std::sin(kTwoPi * tone.vibratoHz * t);
    }
    float bend = tone.bend * std::min(1.f, t / tone.bendTime);
    float f = hz * std::exp2((vib + bend) / 12);
    // The brightness decays from indexStart toward indexEnd; after one indexTime about 37% of the
    // difference is left.
    float index = tone.indexEnd + (tone.indexStart - tone.indexEnd) * std::exp(-t / tone.indexTime);
    out[i] = std::sin(static_cast<float>(kTwoPi * carrier) +
                      index * std::sin(static_cast<float>(kTwoPi * modulator))) *
             env.at(t, gate);
    carrier += f / kRate;
    modulator += f * tone.ratio / kRate;
    carrier -= std::floor(carrier);
    modulator -= std::floor(modulator);
  }
  return out;
}

Mono saw(float hz, float seconds, float phase) {
  Mono out(static_cast<size_t>(framesOf(seconds)));
  const float dt = hz / kRate;
  float t = phase - std::floor(phase);
  for (float& s : out) {
    float v = 2 * t - 1;
    // Smooths the jump over one sample either side, which keeps the high harmonics from folding.
    if (t < dt) {
      // At the wrap the raw ramp leaps from 1 to -1. The corrections bring both sides to 0 there
      // and vanish one step dt away.
      float x = t / dt;
      v -= x + x - x * x - 1;
    } else if (t > 1 - dt) {
      float x = (t - 1) / dt;
      v -= x * x + x + x + 1;
    }
    s = v;
    t += dt;
    if (t >= 1) t -= 1;
  }
  return out;
}

Mono sweep(float fromHz, float toHz, float glide, float seconds, float t60) {
  Mono out(static_cast<size_t>(framesOf(seconds)));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // `glide` is a time constant, not a duration: from 160 to 48 Hz with 0.035, the pitch at 35 ms
    // is about 89 Hz.
    float f = toHz + (fromHz - toHz) * std::exp(-t / glide);
    out[i] =
        std::sin(static_cast<float>(kTwoPi * phase)) * decay60(t, t60) * std::min(1.f, t / 0.001f);
    phase += f / kRate;
    phase -= std::floor(phase);
  }
  return out;
}

// dst grows to hold the whole of src, so nothing is cut off. A negative time is treated as 0,
// which moves the sound later instead of trimming its start.
void mixInto(Mono& dst, const Mono& src, double atSeconds, float gain) {
  size_t start = static_cast<size_t>(std::max(0, framesOf(atSeconds)));
  if (dst.size() < start + src.size()) dst.resize(start + src.size());
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

// `attack` must be above 0, since the first sample divides a t of 0 by it.
void applyDecay(Mono& x, float t60, float attack) {
  for (size_t i = 0; i < x.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    x[i] *= decay60(t, t60) * std::min(1.f, t / attack);
  }
}

namespace {
// Delay lengths that avoid common factors, so the echoes never line up into a buzz.
constexpr int kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kPassLengths[4] = {556, 441, 341, 225};
// The right side's delays are this many samples longer. Both sides get the same input, so equal
// lengths would make the reverb mono.
constexpr int kStereoSpread = 23;
}  // namespace

// Room 0.75 gives a feedback of 0.91, and 1 gives 0.98. It must stay below 1 for the tail to die
// away, so room should not exceed 1.
Reverb::Reverb(float room, float damping) : feedback_(0.7f + 0.28f * room), damp_(0.4f * damping) {
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 8; ++i)
      combs_[side][i].buf.assign(static_cast<size_t>(kCombLengths[i] + side * kStereoSpread), 0.f);
    for (int i = 0; i < 4; ++i)
      passes_[side][i].buf.assign(static_cast<size_t>(kPassLengths[i] + side * kStereoSpread), 0.f);
  }
}

// Outputs are cleared before the inputs are read, so they must be separate buffers. The delay
// lines aren't reset, so a second call continues the earlier tail.
void Reverb::process(const Mono& inL, const Mono& inR, Mono& outL, Mono& outR) {
  const size_t n = std::min(inL.size(), inR.size());
  outL.assign(n, 0.f);
  outR.assign(n, 0.f);
  Mono* outs[2] = {&outL, &outR};
  for (size_t i = 0; i < n; ++i) {
    float in = (inL[i] + inR[i]) * 0.015f;
    for (int side = 0; side < 2; ++side) {
      float acc = 0;
      for (Comb& c : combs_[side]) {
        float y = c.buf[c.pos];
        // A low-pass inside the feedback path: each trip loses more treble than bass, so the tail
        // darkens as it fades.
        c.store = y * (1 - damp_) + c.store * damp_;
        c.buf[c.pos] = in + c.store * feedback_;
        if (++c.pos == c.buf.size()) c.pos = 0;
        acc += y;
      }
      // The all-passes run in series, each smearing the summed combs into denser echoes, so each
      // one's output is the next one's input.
      for (AllPass& a : passes_[side]) {
        float b = a.buf[a.pos];
        a.buf[a.pos] = acc + b * 0.5f;
        acc = b - acc;
        if (++a.pos == a.buf.size()) a.pos = 0;
      }
      (*outs[side])[i] = acc;
    }
  }
}

}  // namespace sound

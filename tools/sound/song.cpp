// Song busses (dry, reverb send, echo send) and the melody writer.
#include "tools/sound/song.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {
// Long enough for the reverb and echoes to die away before they are folded back.
constexpr double kTailSeconds = 6;
}  // namespace

// The buses start as the loop plus the tail: 16 bars of 4 at 90 bpm last 42.67 s, so each holds
// 48.67 s. loopFrames reads the tempo members, which are set before the body runs.
Song::Song(float bpm, int bars, int beatsPerBar)
    : bpm_(bpm), bars_(bars), beatsPerBar_(beatsPerBar) {
  size_t n = loopFrames() + static_cast<size_t>(framesOf(kTailSeconds));
  for (Mono* bus : {&dryL_, &dryR_, &reverbL_, &reverbR_, &echo_}) bus->assign(n, 0.f);
}

size_t Song::loopFrames() const {
  return static_cast<size_t>(framesOf(bars_ * beatsPerBar_ * beatSeconds()));
}

void Song::add(const Mono& sound, double seconds, float gain, float pan, float reverb, float echo) {
  // Equal-power pan: a note keeps its loudness as it moves across.
  float angle = (std::clamp(pan, -1.f, 1.f) + 1) * kPi / 4;
  // Pan -1, 0 and 1 give angles 0, pi/4 and pi/2, so a centred sound gets 0.707 on each side and
  // the squares always sum to gain squared.
  float left = std::cos(angle) * gain, right = std::sin(angle) * gain;
  mixInto(dryL_, sound, seconds, left);
  mixInto(dryR_, sound, seconds, right);
  if (reverb > 0) {
    mixInto(reverbL_, sound, seconds, left * reverb);
    mixInto(reverbR_, sound, seconds, right * reverb);
  }
  // The echo bus is mono and ignores pan, because render chooses the side of each repeat itself.
  if (echo > 0) mixInto(echo_, sound, seconds, gain * echo);
}

SoundBuffer Song::render(const SongMix& mix) const {
  // mixInto can lengthen one bus and not another, so all are padded to the longest before being
  // read with one index.
  size_t n = 0;
  for (const Mono* bus : {&dryL_, &dryR_, &reverbL_, &reverbR_, &echo_})
    n = std::max(n, bus->size());
  auto sized = [n](const Mono& bus) {
    Mono b = bus;
    b.resize(n, 0.f);
    return b;
  };
  Mono left = sized(dryL_), right = sized(dryR_);
  Mono sendL = sized(reverbL_), sendR = sized(reverbR_), echoIn = sized(echo_);

  // Ping-pong echo: repeats alternate sides and darken as they fade.
  const size_t d = static_cast<size_t>(framesOf(mix.echoBeats * beatSeconds()));
  Mono echoL(n, 0.f), echoR(n, 0.f);
  OnePole darkL(3500), darkR(3500);
  // With a delay of 0.5 s, a sound at 0 repeats on the left at 0.5 s, on the right at 1 s and on
  // the left at 1.5 s. Each crossing is filtered and scaled by echoFeedback.
  for (size_t i = d; i < n; ++i) {
    echoL[i] = echoIn[i - d] + mix.echoFeedback * darkL.low(echoR[i - d]);
    echoR[i] = mix.echoFeedback * darkR.low(echoL[i - d]);
  }
  for (size_t i = 0; i < n; ++i) {
    left[i] += mix.echoLevel * echoL[i];
    right[i] += mix.echoLevel * echoR[i];
    // Echoes also feed the reverb, at a fixed 0.3 rather than echoLevel, so this must happen
    // before reverb.process.
    sendL[i] += 0.3f * echoL[i];
    sendR[i] += 0.3f * echoR[i];
  }

  Reverb reverb(mix.room, mix.damping);
  Mono wetL, wetR;
  reverb.process(sendL, sendR, wetL, wetR);
  for (size_t i = 0; i < n; ++i) {
    left[i] += mix.reverbLevel * wetL[i];
    right[i] += mix.reverbLevel * wetR[i];
  }
  return finishLoop(std::move(left), std::move(right), loopFrames(), mix.peakDb, mix.drive);
}

// Both `bar` and `bar + 1` must be valid indexes, since nothing checks them: with 16 bars, 14 is
// the last usable start.
std::vector<std::vector<int>> twoBarChords(std::span<const Chord> bars, int bar) {
  return {bars[bar].tones(), bars[bar + 1].tones()};
}

// index_ is computed from scale_, not from the parameter, which has been moved from by then; this
// relies on scale_ being declared first. Eleven pitches start the line at index 5.
MelodyWriter::MelodyWriter(std::vector<int> scale, uint64_t seed)
    : scale_(std::move(scale)), index_(static_cast<int>(scale_.size()) / 2), rng_(seed) {}

// Searches outward one scale step at a time, starting with `index` itself, and returns it
// unchanged if no pitch in the scale belongs to the chord.
int MelodyWriter::nearestChordTone(int index, const std::vector<int>& chord, int direction) const {
  auto isChordTone = [&](int i) {
    return std::find(chord.begin(), chord.end(), scale_[i] % 12) != chord.end();
  };
  const int top = static_cast<int>(scale_.size()) - 1;
  for (int off = 0; off <= top; ++off) {
    // Look first the way the line is already moving, so a landing never doubles back.
    for (int sign : {direction >= 0 ? 1 : -1, direction >= 0 ? -1 : 1}) {
      int i = index + sign * off;
      if (i >= 0 && i <= top && isChordTone(i)) return i;
    }
  }
  return index;
}

// index_ carries over between calls, so a phrase continues from where the last one ended and the
// order of calls changes the tune. `chords` must not be empty, or size() - 1 wraps round.
std::vector<Note> MelodyWriter::phrase(const Rhythm& rhythm,
                                       const std::vector<std::vector<int>>& chords,
                                       int beatsPerBar) {
  std::vector<Note> notes;
  const int top = static_cast<int>(scale_.size()) - 1;
  for (size_t k = 0; k < rhythm.size(); ++k) {
    auto [start, length] = rhythm[k];
    size_t bar = std::min(chords.size() - 1, static_cast<size_t>(start / beatsPerBar));
    // Mostly steps, some thirds, the odd leap; pulled back from the edges of the range.
    static constexpr int kSteps[] = {-1, 1, -1, 1, -1, 1, -2, 2, 0, -3, 3, 2, -2, 1};
    int step = kSteps[rng_.pick(static_cast<int>(std::size(kSteps)))];
    // With 11 pitches top is 10: from index 8 a step of +1 would reach 9, past 8, so it becomes
    // -1. The clamp below still guarantees a valid index.
    if (index_ + step > top - 2 && step > 0) step = -step;
    if (index_ + step < 2 && step < 0) step = -step;
    int index = std::clamp(index_ + step, 0, top);
    // Strong means a start on a multiple of two beats; the tolerance absorbs rounding in the
    // fraction.
    bool strong = std::fmod(start, 2.0) < 1e-6;
    if (strong || k + 1 == rhythm.size()) index = nearestChordTone(index, chords[bar], step);
    index_ = index;
    notes.push_back({start, length, static_cast<float>(scale_[index])});
  }
  return notes;
}

}  // namespace sound

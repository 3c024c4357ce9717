// A looping piece on a beat grid: notes placed by bar and beat, mixed with echo and reverb.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "tools/sound/sound_buffer.h"
#include "tools/sound/synth_kit.h"

namespace sound {

/// How the busses are mixed down.
struct SongMix {
  float room = 0.7f, damping = 0.4f, reverbLevel = 0.3f;
  float echoBeats = 0.75f, echoFeedback = 0.35f, echoLevel = 0.25f;
  float peakDb = -3, drive = 0;
};

/// A triad under one bar: root pitch class (0..11), major or minor.
struct Chord {
  int root;
  bool minor;
  int third() const { return minor ? 3 : 4; }
  std::vector<int> tones() const { return {root, (root + third()) % 12, (root + 7) % 12}; }
};

/// Start and length in beats of each note of a phrase.
using Rhythm = std::vector<std::pair<double, double>>;

/// The tones of `bars[bar]` and `bars[bar + 1]`: the chords under a two-bar phrase.
std::vector<std::vector<int>> twoBarChords(std::span<const Chord> bars, int bar);

/// A note of a written line, in beats from the start of its phrase.
struct Note {
  double start, length;
  float midi;
};

class Song {
 public:
  Song(float bpm, int bars, int beatsPerBar = 4);

  double beatSeconds() const { return 60.0 / bpm_; }
  int beatsPerBar() const { return beatsPerBar_; }
  int bars() const { return bars_; }
  /// Seconds at `beat` of `bar` (both from 0).
  double at(int bar, double beat) const { return (bar * beatsPerBar_ + beat) * beatSeconds(); }
  size_t loopFrames() const;

  /// Adds `sound` at `seconds`, panned -1 (left) to 1, with `reverb` and `echo` send levels.
  /// Whatever runs past the loop point comes back round at the start.
  void add(const Mono& sound, double seconds, float gain, float pan, float reverb = 0,
           float echo = 0);

  SoundBuffer render(const SongMix& mix) const;

 private:
  float bpm_;
  int bars_, beatsPerBar_;
  Mono dryL_, dryR_, reverbL_, reverbR_, echo_;
};

/// Writes melodic lines over chords: steps and small leaps through a scale, landing on chord
/// tones on strong beats and at phrase ends, bending back toward the middle of its range.
class MelodyWriter {
 public:
  /// `scale`: the usable pitches (MIDI), ascending.
  MelodyWriter(std::vector<int> scale, uint64_t seed);

  /// One phrase on `rhythm` (start and length in beats); `chords[bar]` lists the pitch
  /// classes (0..11) of the chord under each bar of the phrase.
  std::vector<Note> phrase(const Rhythm& rhythm, const std::vector<std::vector<int>>& chords,
                           int beatsPerBar);

 private:
  int nearestChordTone(int index, const std::vector<int>& chord, int direction) const;

  std::vector<int> scale_;
  int index_;
  Rng rng_;
};

}  // namespace sound

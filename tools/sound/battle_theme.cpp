// "InGame", the battle loop: A minor at 126 BPM, driving bass and drums under a horn line.
#include <array>
#include <cmath>
#include <vector>

#include "tools/sound/clip_registry.h"
#include "tools/sound/instruments.h"
#include "tools/sound/song.h"

namespace sound {

namespace {

constexpr Chord kAm{9, true}, kF{5, false}, kG{7, false}, kEm{4, true}, kE{4, false}, kDm{2, true};

SoundBuffer renderBattleTheme() {
  Song song(126, 24);
  // Three eight-bar sections; the last ends on E major, the dominant, to pull back to A minor.
  const std::array<Chord, 24> bars = {kAm, kF,  kG,  kEm, kAm, kF,  kG, kE,  //
                                      kDm, kAm, kF,  kE,  kDm, kAm, kF, kG,  //
                                      kF,  kG,  kAm, kAm, kF,  kG,  kE, kE};
  const double beat = song.beatSeconds();
  const double sixteenth = beat / 4;
  Rng drumRng(21);
  const Mono kickHit = kick();

  for (int b = 0; b < song.bars(); ++b) {
    const Chord& c = bars[b];
    const int section = b / 8;
    const bool fill = b % 8 == 7;
    const bool taikoIntro = section == 2 && b < 20;

    // Drums: four on the floor, backbeat snare, eighth hats; taiko carries the third section in.
    if (b % 8 == 0) song.add(crash(drumRng), song.at(b, 0), 0.22f, -0.2f, 0.3f);
    for (int step = 0; step < 16; ++step) {
      double at = song.at(b, step * 0.25);
      if (fill && step >= 12) {
        song.add(snare(drumRng), at, 0.5f + 0.15f * static_cast<float>(step - 12), 0.1f, 0.2f);
        continue;
      }
      if (!taikoIntro && step % 4 == 0) song.add(kickHit, at, 0.6f, 0);
      if (section == 2 &&
          (step == 0 || step == 3 || step == 6 || step == 8 || step == 11 || step == 14))
        song.add(taiko(drumRng), at, taikoIntro ? 0.55f : 0.35f, 0, 0.25f);
      if (!taikoIntro && (step == 4 || step == 12)) song.add(snare(drumRng), at, 1.1f, 0.1f, 0.2f);
      if (step % 2 == 0) {
        bool open = step == 14 && b % 2 == 1;
        song.add(hat(drumRng, open), at, step % 4 == 2 ? 0.45f : 0.28f, 0.35f, 0.05f);
      }
    }

    // Bass: eighths on the root, jumping the octave in the middle section.
    for (int i = 0; i < 8; ++i) {
      int note = 36 + c.root + (section == 1 && i % 2 == 1 ? 12 : 0);
      song.add(drivenBass(static_cast<float>(note), static_cast<float>(beat * 0.5 * 0.75)),
               song.at(b, i * 0.5), 0.3f, 0, 0.05f);
    }

    // Strings: a sixteenth ostinato in the outer sections, held chords in the middle one.
    if (section != 1) {
      const int pattern[4] = {0, 7, 12, 7};
      for (int step = 0; step < 16; ++step)
        song.add(strings(static_cast<float>(57 + (c.root + 12 - 9) % 12 + pattern[step % 4]),
                         static_cast<float>(sixteenth * 0.7)),
                 song.at(b, step * 0.25), step % 4 == 0 ? 0.45f : 0.33f, 0.4f, 0.15f, 0.1f);
    }
    int side = 0;
    for (int pc : c.tones())
      song.add(pad(static_cast<float>(60 + pc), static_cast<float>(4 * beat - 0.1)), song.at(b, 0),
               section == 1 ? 0.12f : 0.08f, side++ % 2 ? 0.55f : -0.55f, 0.6f);
  }

  // Horn: a call in the second half of the first section, then the tune proper.
  const std::vector<int> scale = {64, 65, 67, 69, 71, 72, 74, 76, 77, 79, 81};
  MelodyWriter writer(scale, 126);
  const Rhythm s1 = {{0, 0.75}, {0.75, 0.75}, {1.5, 0.5}, {2, 1},
                     {3, 1},    {4, 1.5},     {5.5, 0.5}, {6, 2}};
  const Rhythm s2 = {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 0.5},  {2.5, 0.5},
                     {3, 1}, {4, 3},   {7, 0.5},   {7.5, 0.5}};
  const Rhythm s3 = {{0, 2}, {2, 0.75}, {2.75, 0.75}, {3.5, 0.5}, {4, 2}, {6, 1}, {7, 1}};
  const Rhythm call = {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 2}, {4, 0.5}, {4.5, 0.5}, {5, 1}, {6, 2}};
  std::vector<Note> c1 = writer.phrase(call, twoBarChords(bars, 4), 4);
  std::vector<Note> c2 = writer.phrase(s3, twoBarChords(bars, 6), 4);
  std::vector<Note> m1 = writer.phrase(s1, twoBarChords(bars, 8), 4);
  std::vector<Note> m2 = writer.phrase(s2, twoBarChords(bars, 10), 4);
  std::vector<Note> m3 = writer.phrase(s3, twoBarChords(bars, 14), 4);
  std::vector<Note> n1 = writer.phrase(s1, twoBarChords(bars, 16), 4);
  std::vector<Note> n2 = writer.phrase(s2, twoBarChords(bars, 18), 4);
  std::vector<Note> n3 = writer.phrase(s3, twoBarChords(bars, 22), 4);
  const std::pair<int, const std::vector<Note>*> plan[] = {
      {4, &c1},  {6, &c2},  {8, &m1},  {10, &m2}, {12, &m1},
      {14, &m3}, {16, &n1}, {18, &n2}, {20, &n1}, {22, &n3}};
  for (auto [bar, notes] : plan) {
    for (const Note& n : *notes) {
      float gate = static_cast<float>(n.length * beat * 0.85);
      double at = song.at(bar, n.start);
      song.add(horn(n.midi, gate), at, 0.26f, -0.1f, 0.3f, 0.15f);
      // The last section doubles the tune an octave down.
      if (bar >= 16) song.add(horn(n.midi - 12, gate), at, 0.14f, 0.2f, 0.3f);
    }
  }

  SongMix mix;
  mix.room = 0.55f;
  mix.damping = 0.5f;
  mix.reverbLevel = 0.22f;
  mix.echoBeats = 0.5f;
  mix.echoFeedback = 0.25f;
  mix.echoLevel = 0.15f;
  mix.peakDb = -2;
  mix.drive = 1.6f;
  return song.render(mix);
}

const Registrar registrar([](ClipList& out) { out.push_back({"InGame", renderBattleTheme}); });

}  // namespace

}  // namespace sound

// "BG", the main menu's loop: an unhurried folk tune in D major on harp, flute and frame drum.
#include <array>
#include <cmath>
#include <vector>

#include "tools/sound/clip_registry.h"
#include "tools/sound/instruments.h"
#include "tools/sound/song.h"

namespace sound {

namespace {

constexpr Chord kD{2, false}, kG{7, false}, kBm{11, true}, kA{9, false}, kEm{4, true};

SoundBuffer renderMenuTheme() {
  Song song(90, 16);
  // Two eight-bar halves, each ending on A so the loop falls home to D.
  const std::array<Chord, 16> bars = {kD,  kG, kBm, kA, kD,  kG, kEm, kA,
                                      kBm, kG, kD,  kA, kBm, kG, kEm, kA};
  const double beat = song.beatSeconds();
  Rng harpRng(11), fluteRng(12), drumRng(13), luteRng(14);

  for (int b = 0; b < song.bars(); ++b) {
    const Chord& c = bars[b];
    const bool second = b >= 8;
    // Harp: a rolling arpeggio up and back over two octaves.
    const int root = 48 + c.root;
    const int arp[8] = {0, 7, 12, 12 + c.third(), 19, 12 + c.third(), 12, 7};
    for (int i = 0; i < 8; ++i)
      song.add(harp(static_cast<float>(root + arp[i]), 1.4f, harpRng), song.at(b, i * 0.5),
               i == 0 ? 0.34f : 0.27f, -0.3f, 0.4f);
    // Bass: root and fifth.
    song.add(roundBass(static_cast<float>(36 + c.root), static_cast<float>(1.2 * beat)),
             song.at(b, 0), 0.5f, 0, 0.1f);
    song.add(roundBass(static_cast<float>(36 + (c.root + 7) % 12), static_cast<float>(1.2 * beat)),
             song.at(b, 2), 0.4f, 0, 0.1f);
    // Pad: the chord held softly in the middle register.
    int pan = 0;
    for (int pc : c.tones()) {
      int note = 60 + pc;
      song.add(pad(static_cast<float>(note), static_cast<float>(4 * beat - 0.15)), song.at(b, 0),
               second ? 0.11f : 0.08f, pan++ % 2 ? 0.5f : -0.5f, 0.7f);
    }
    // Lute: off-beat strums in the second half lift it a little.
    if (second) {
      for (double at : {1.5, 3.5}) {
        int k = 0;
        for (int pc : c.tones())
          song.add(lute(static_cast<float>(55 + (pc + 12 - 7) % 12), 0.5f, luteRng),
                   song.at(b, at) + 0.012 * k++, 0.3f, 0.4f, 0.3f);
      }
    }
    // Frame drum "boom, ba-boom" and a shaker on the eighths, off-beats leaning.
    song.add(frameDrum(drumRng), song.at(b, 0), 0.65f, 0, 0.15f);
    song.add(frameDrum(drumRng), song.at(b, 1.5), 0.38f, 0, 0.15f);
    song.add(frameDrum(drumRng), song.at(b, 2), 0.52f, 0, 0.15f);
    for (int i = 0; i < 8; ++i)
      song.add(shaker(drumRng), song.at(b, i * 0.5), i % 2 ? 1.2f : 0.65f, 0.35f, 0.2f);
  }

  // Flute melody: two-bar phrases, with the opening phrase of each half heard twice.
  const std::vector<int> scale = {69, 71, 73, 74, 76, 78, 79, 81, 83, 85, 86};
  MelodyWriter writer(scale, 2024);
  const Rhythm r1 = {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 2}, {4, 1.5}, {5.5, 0.5}, {6, 2}};
  const Rhythm r2 = {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 1}, {3, 1}, {4, 3}, {7, 1}};
  const Rhythm r3 = {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}, {4, 2}, {6, 1.5}};
  const Rhythm r4 = {{1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}};
  std::vector<Note> a = writer.phrase(r1, twoBarChords(bars, 0), 4);
  std::vector<Note> b2 = writer.phrase(r2, twoBarChords(bars, 2), 4);
  std::vector<Note> c = writer.phrase(r3, twoBarChords(bars, 6), 4);
  std::vector<Note> d = writer.phrase(r4, twoBarChords(bars, 8), 4);
  std::vector<Note> e = writer.phrase(r2, twoBarChords(bars, 10), 4);
  std::vector<Note> f = writer.phrase(r3, twoBarChords(bars, 14), 4);
  const std::pair<int, const std::vector<Note>*> plan[] = {{0, &a}, {2, &b2}, {4, &a},  {6, &c},
                                                           {8, &d}, {10, &e}, {12, &d}, {14, &f}};
  for (auto [bar, notes] : plan) {
    for (const Note& n : *notes) {
      double at = song.at(bar, n.start);
      song.add(flute(n.midi, static_cast<float>(n.length * beat * 0.9), fluteRng), at, 0.32f, 0.1f,
               0.35f, 0.22f);
      // In the second half a glockenspiel doubles the strong notes an octave up.
      if (bar >= 8 && std::fmod(n.start, 2.0) < 1e-6)
        song.add(bell(n.midi + 12, 0.9f), at, 0.25f, 0.5f, 0.4f, 0.4f);
    }
  }

  SongMix mix;
  mix.room = 0.75f;
  mix.damping = 0.45f;
  mix.reverbLevel = 0.35f;
  mix.echoBeats = 0.75f;
  mix.echoFeedback = 0.35f;
  mix.echoLevel = 0.25f;
  mix.peakDb = -3;
  mix.drive = 0.8f;
  return song.render(mix);
}

const Registrar registrar([](ClipList& out) { out.push_back({"BG", renderMenuTheme}); });

}  // namespace

}  // namespace sound

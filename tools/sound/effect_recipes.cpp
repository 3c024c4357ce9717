// Recipes of the one-shot effects: clicks, coins, hits, the bow, fanfares and the boom.
#include <algorithm>
#include <cmath>

#include "tools/sound/clip_registry.h"
#include "tools/sound/synth_kit.h"

namespace sound {

namespace {

auto fixed(float hz) {
  return [hz](float) { return hz; };
}

/// A small bright bell, near-harmonic: coins and rewards.
Mono coinBell(float hz, float t60) {
  return strike(hz, t60 * 1.3f + 0.05f,
                {{1, 1, t60},
                 {2.0f, 0.6f, t60 * 0.7f},
                 {3.0f, 0.4f, t60 * 0.5f},
                 {4.16f, 0.3f, t60 * 0.35f},
                 {5.43f, 0.2f, t60 * 0.25f}});
}

/// Free metal bar partials: chain links, armour, coins on stone.
Mono metalClink(float hz, float t60) {
  return strike(hz, t60 * 1.3f + 0.03f,
                {{1, 1, t60},
                 {2.76f, 0.6f, t60 * 0.7f},
                 {5.40f, 0.4f, t60 * 0.5f},
                 {8.93f, 0.25f, t60 * 0.3f}},
                0.0004f);
}

/// Brass-like FM voice: the index swells with the attack the way a horn brightens.
Mono brass(float midi, float gate, float bright = 1) {
  return fmNote(noteHz(midi), gate, Adsr{0.035f, 0.12f, 0.75f, 0.12f},
                FmTone{1, 3.4f * bright, 1.7f * bright, 0.15f, 5.5f, 0.1f, 0.25f});
}

/// Scales `x` so its loudest sample is `peak`: for parts whose raw level says little (narrow
/// resonances rung by clicks).
Mono atPeak(Mono x, float peak) {
  float p = 0;
  for (float s : x) p = std::max(p, std::fabs(s));
  if (p > 0)
    for (float& s : x) s *= peak / p;
  return x;
}

/// Decaying noise burst through a fixed filter.
Mono burst(float seconds, float t60, Pass pass, float hz, float q, Rng& rng) {
  Mono x = filtered(noise(seconds, NoiseColor::White, rng), pass, q, fixed(hz));
  applyDecay(x, t60, 0.0005f);
  return x;
}

/// Adds a short room to `x`, with `tail` seconds for it to ring out (faded at the very end).
Mono withReverb(Mono x, float room, float damping, float wet, float tail) {
  x.resize(x.size() + static_cast<size_t>(framesOf(tail)));
  Reverb reverb(room, damping);
  Mono left, right;
  reverb.process(x, x, left, right);
  for (size_t i = 0; i < x.size(); ++i) x[i] += wet * 0.5f * (left[i] + right[i]);
  const size_t fade = static_cast<size_t>(framesOf(tail * 0.6f));
  for (size_t i = 0; i < fade && i < x.size(); ++i)
    x[x.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  return x;
}

Mono button() {
  Rng rng(101);
  Mono x = sweep(1700, 950, 0.01f, 0.07f, 0.045f);
  mixInto(x, sweep(480, 420, 0.02f, 0.06f, 0.05f), 0, 0.5f);
  mixInto(x, burst(0.004f, 0.004f, Pass::High, 3000, 0.7f, rng), 0, 0.35f);
  return x;
}

Mono coin() {
  // Two rising bell notes, the first cut short by the second: the classic pick-up.
  Mono x = coinBell(noteHz(83), 0.12f);
  shape(x, [](float t) { return t < 0.075f ? 1.f : std::max(0.f, 1 - (t - 0.075f) / 0.012f); });
  mixInto(x, coinBell(noteHz(88), 0.45f), 0.075, 1);
  return x;
}

Mono boom() {
  Rng rng(303);
  const float len = 1.6f;
  Mono x = sweep(105, 36, 0.09f, 1.1f, 0.8f);
  // The roar darkens as the blast spreads.
  Mono roar = filtered(noise(len, NoiseColor::White, rng), Pass::Low, 0.8f,
                       [](float t) { return 150 + 2600 * std::exp(-t / 0.18f); });
  applyDecay(roar, 1.3f, 0.003f);
  mixInto(x, roar, 0, 0.9f);
  Mono rumble = filtered(noise(len, NoiseColor::Brown, rng), Pass::Low, 0.7f, fixed(260));
  applyDecay(rumble, 1.5f, 0.01f);
  mixInto(x, rumble, 0, 1.2f);
  mixInto(x, burst(0.05f, 0.04f, Pass::High, 1800, 0.7f, rng), 0, 0.35f);
  return x;
}

Mono buyCoin() {
  Rng rng(404);
  Mono x;
  // The drawer's rattle, a handful of coins, then the rising "ching".
  mixInto(x, burst(0.06f, 0.05f, Pass::Band, 3200, 2, rng), 0, 0.6f);
  for (int i = 0; i < 7; ++i)
    mixInto(x, metalClink(rng.range(3000, 4800), 0.06f), rng.range(0, 0.12f), 0.18f);
  const float notes[] = {88, 92, 95, 100};
  for (int i = 0; i < 4; ++i)
    mixInto(x, coinBell(noteHz(notes[i]), i == 3 ? 0.6f : 0.25f), 0.1 + 0.055 * i,
            i == 3 ? 0.8f : 0.6f);
  return x;
}

Mono coinEnemy() {
  Rng rng(505);
  Mono x;
  // A coin bouncing to rest: each bounce sooner and softer than the last.
  double at = 0;
  float gap = 0.12f, level = 1;
  for (int i = 0; i < 6; ++i) {
    mixInto(x, metalClink(rng.range(2400, 3400), 0.1f + 0.05f * level), at, level * 0.7f);
    mixInto(x, coinBell(rng.range(1900, 2300), 0.1f), at, level * 0.3f);
    at += gap;
    gap *= 0.72f;
    level *= 0.7f;
  }
  return x;
}

Mono chainUnlock() {
  Rng rng(606);
  Mono x;
  for (float at : {0.f, 0.085f, 0.15f, 0.27f}) {
    mixInto(x, metalClink(rng.range(1300, 1900), 0.3f), at, rng.range(0.6f, 0.9f));
    mixInto(x, burst(0.006f, 0.005f, Pass::High, 5000, 0.7f, rng), at, 0.3f);
  }
  // The lock gives with a heavy clack...
  Mono clack = sweep(320, 140, 0.015f, 0.2f, 0.12f);
  mixInto(clack, burst(0.04f, 0.04f, Pass::Band, 1100, 3, rng), 0, 0.6f);
  mixInto(x, clack, 0.42, 0.9f);
  mixInto(x, metalClink(950, 0.5f), 0.42, 0.5f);
  // ...and the chain rattles away.
  double at = 0.55;
  for (int i = 0; i < 8; ++i) {
    mixInto(x, metalClink(rng.range(1800, 2600), 0.1f), at, 0.35f * (1 - i / 10.f));
    at += rng.range(0.025f, 0.05f);
  }
  return x;
}

Mono enemyDead() {
  Rng rng(707);
  // A falling growl (FM at half the pitch) and a puff of dust.
  Mono groan(static_cast<size_t>(framesOf(0.5)));
  double carrier = 0, mod = 0;
  for (size_t i = 0; i < groan.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float f = 110 + 230 * std::exp(-t / 0.15f);
    float index = 0.6f + 2.2f * std::exp(-t / 0.12f);
    groan[i] = std::sin(static_cast<float>(kTwoPi * carrier) +
                        index * std::sin(static_cast<float>(kTwoPi * mod))) *
               std::min(1.f, t / 0.01f) * decay60(t, 0.45f);
    carrier += f / kRate;
    mod += 0.5f * f / kRate;
  }
  Mono x = filtered(groan, Pass::Low, 0.7f, fixed(1800));
  Mono poof = filtered(noise(0.45f, NoiseColor::Pink, rng), Pass::Band, 0.8f,
                       [](float t) { return 400 + 1400 * std::exp(-t / 0.1f); });
  shape(poof, [](float t) { return std::min(1.f, t / 0.015f) * decay60(t, 0.35f); });
  mixInto(x, poof, 0.02, 1.4f);
  return x;
}

Mono gift() {
  Rng rng(808);
  Mono x;
  const float notes[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i)
    mixInto(x,
            strike(noteHz(notes[i]), 0.9f,
                   {{1, 1, 0.6f}, {2, 0.3f, 0.4f}, {3, 0.12f, 0.25f}, {4.2f, 0.06f, 0.15f}}),
            0.07 * i, 0.55f);
  // Glitter scattered over the arpeggio.
  for (int i = 0; i < 14; ++i)
    mixInto(x, strike(rng.range(4000, 8000), 0.12f, {{1, 1, 0.08f}}), rng.range(0.1f, 0.85f),
            0.12f);
  return withReverb(std::move(x), 0.5f, 0.3f, 0.25f, 0.3f);
}

Mono heroDead() {
  Mono x;
  // E5 C5 A4 E4: down the A minor chord, the last note sagging.
  struct Note {
    float midi, at, gate;
  };
  const Note phrase[] = {{76, 0, 0.24f}, {72, 0.27f, 0.24f}, {69, 0.54f, 0.24f}, {64, 0.81f, 0.6f}};
  for (const Note& n : phrase) {
    bool last = n.midi == 64;
    FmTone tone{1, 1.4f, 0.5f, 0.25f, 5, last ? 0.18f : 0, 0.25f, last ? -1.f : 0, 0.9f};
    mixInto(x, fmNote(noteHz(n.midi), n.gate, Adsr{0.03f, 0.15f, 0.7f, 0.25f}, tone), n.at, 0.5f);
  }
  for (float m : {57.f, 60.f, 64.f})
    mixInto(x, fmNote(noteHz(m), 1.1f, Adsr{0.35f, 0.3f, 0.8f, 0.3f}, FmTone{2, 0.4f, 0.2f, 0.5f}),
            0.1, 0.18f);
  return withReverb(std::move(x), 0.6f, 0.5f, 0.3f, 0.25f);
}

Mono javelinAttack() {
  Rng rng(1010);
  const float len = 0.55f;
  // Loudest and highest as it passes the ear at 0.2 s.
  auto pass = [](float t) { return t < 0.2f ? t / 0.2f : std::exp(-(t - 0.2f) / 0.1f); };
  Mono air = filtered(noise(len, NoiseColor::White, rng), Pass::Band, 1.4f, [](float t) {
    return 350 + 1300 * (t < 0.2f ? t / 0.2f : std::exp(-(t - 0.2f) / 0.15f));
  });
  // The shaft spins, so the rush flutters.
  shape(air, [&](float t) {
    float a = pass(t);
    return a * a * (0.75f + 0.25f * std::sin(kTwoPi * 16 * t));
  });
  Mono rush = filtered(noise(len, NoiseColor::Pink, rng), Pass::Low, 0.7f, fixed(380));
  shape(rush, [&](float t) { return pass(t) * pass(t); });
  Mono x;
  mixInto(x, air, 0, 1);
  mixInto(x, rush, 0, 0.8f);
  mixInto(x, sweep(170, 90, 0.05f, 0.15f, 0.1f), 0, 0.3f);
  return x;
}

Mono jewelUpgrade() {
  Mono x;
  // Glassy FM (non-integer ratio) climbing A major, then a shimmering chord.
  const float notes[] = {81, 85, 88, 93, 97};
  for (int i = 0; i < 5; ++i)
    mixInto(x,
            fmNote(noteHz(notes[i]), 0.05f, Adsr{0.002f, 0.05f, 0.4f, 0.6f},
                   FmTone{3.5f, 2.0f, 0.3f, 0.08f}),
            0.06 * i, 0.45f);
  Mono rise = glide(0.6f, {1, 0, 0.3f}, [](float t) { return 700 * std::exp2(t / 0.3f); });
  shape(rise, [](float t) {
    float a = t < 0.5f ? t / 0.5f : std::max(0.f, 1 - (t - 0.5f) / 0.1f);
    return a * (0.6f + 0.4f * std::sin(kTwoPi * 14 * t));
  });
  mixInto(x, rise, 0, 0.18f);
  for (float m : {93.f, 97.f, 100.f})
    for (float detune : {-0.08f, 0.08f})
      mixInto(x,
              fmNote(noteHz(m + detune), 0.2f, Adsr{0.01f, 0.1f, 0.6f, 0.55f},
                     FmTone{3.5f, 1.2f, 0.2f, 0.1f}),
              0.36, 0.14f);
  return withReverb(std::move(x), 0.6f, 0.3f, 0.25f, 0.35f);
}

Mono openChest() {
  Rng rng(1212);
  // The hinge creaks: stick-slip clicks at a wandering rate, rung through wood resonances.
  const float creakLen = 0.55f;
  Mono clicks(static_cast<size_t>(framesOf(creakLen)));
  double phase = 0;
  for (size_t i = 0; i < clicks.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float rate = 45 + 35 * std::sin(kPi * t / creakLen) + 6 * std::sin(kTwoPi * 7 * t);
    phase += rate / kRate;
    if (phase >= 1) {
      phase -= 1;
      clicks[i] = 0.6f + 0.4f * rng.uniform();
    }
  }
  Mono creak;
  mixInto(creak, filtered(clicks, Pass::Band, 12, fixed(620)), 0, 1);
  mixInto(creak, filtered(clicks, Pass::Band, 10, fixed(1150)), 0, 0.7f);
  mixInto(creak, filtered(clicks, Pass::Band, 8, fixed(1900)), 0, 0.4f);
  shape(creak,
        [&](float t) { return std::pow(std::max(0.f, std::sin(kPi * t / creakLen)), 0.7f); });
  Mono x = atPeak(std::move(creak), 0.5f);
  // The lid falls open...
  Mono thud = sweep(150, 70, 0.03f, 0.3f, 0.22f);
  Mono knock = filtered(noise(0.05f, NoiseColor::Pink, rng), Pass::Low, 0.7f, fixed(900));
  applyDecay(knock, 0.06f);
  mixInto(thud, knock, 0, 0.7f);
  mixInto(x, thud, 0.58, 0.9f);
  // ...and what is inside glitters.
  const float notes[] = {91, 95, 98};
  for (int i = 0; i < 3; ++i) mixInto(x, coinBell(noteHz(notes[i]), 0.4f), 0.66 + 0.06 * i, 0.3f);
  return x;
}

Mono unlockHero() {
  Rng rng(1313);
  Mono x;
  // A rising pick-up into a full C major brass chord, with drum and cymbal on the landing.
  const float pickup[] = {55, 60, 64};
  for (int i = 0; i < 3; ++i) mixInto(x, brass(pickup[i], 0.08f), 0.09 * i, 0.35f);
  for (float m : {60.f, 64.f, 67.f, 72.f}) mixInto(x, brass(m, 0.85f), 0.28, 0.28f);
  mixInto(x, sweep(90, 70, 0.1f, 0.8f, 0.6f), 0.28, 0.6f);
  Mono cymbal = filtered(noise(1.2f, NoiseColor::White, rng), Pass::High, 0.7f, fixed(6000));
  applyDecay(cymbal, 1.0f, 0.002f);
  mixInto(x, cymbal, 0.28, 0.12f);
  return withReverb(std::move(x), 0.7f, 0.4f, 0.3f, 0.3f);
}

Mono win() {
  Rng rng(1414);
  Mono x;
  // G4 C5 E5 G5 - E5 G5: a short fanfare landing on C major.
  struct Note {
    float midi, at, gate;
  };
  const Note fanfare[] = {{67, 0, 0.1f},     {72, 0.12f, 0.1f}, {76, 0.24f, 0.1f},
                          {79, 0.36f, 0.2f}, {76, 0.6f, 0.09f}, {79, 0.72f, 0.5f}};
  for (const Note& n : fanfare) mixInto(x, brass(n.midi, n.gate), n.at, 0.4f);
  for (float m : {60.f, 64.f, 67.f}) mixInto(x, brass(m, 0.5f, 0.6f), 0.72, 0.2f);
  mixInto(x, sweep(98, 80, 0.1f, 0.7f, 0.5f), 0.72, 0.5f);
  Mono cymbal = filtered(noise(0.8f, NoiseColor::White, rng), Pass::High, 0.7f, fixed(6500));
  applyDecay(cymbal, 0.75f, 0.002f);
  mixInto(x, cymbal, 0.72, 0.1f);
  return withReverb(std::move(x), 0.6f, 0.4f, 0.25f, 0.3f);
}

Mono arrowHit() {
  Rng rng(1515);
  // Wood modes, a bright tick of the point and a low knock; then the shaft quivers.
  Mono x = strike(420, 0.25f,
                  {{1, 1, 0.07f},
                   {2.31f, 0.7f, 0.05f},
                   {3.93f, 0.45f, 0.035f},
                   {5.72f, 0.25f, 0.025f},
                   {8.1f, 0.12f, 0.015f}},
                  0.0005f);
  mixInto(x, burst(0.012f, 0.012f, Pass::Band, 2400, 1.2f, rng), 0, 0.7f);
  mixInto(x, sweep(190, 120, 0.015f, 0.12f, 0.07f), 0, 0.4f);
  Mono quiver =
      glide(0.25f, {1, 0.3f}, [](float t) { return 210 + 8 * std::sin(kTwoPi * 27 * t); });
  applyDecay(quiver, 0.22f, 0.01f);
  shape(quiver, [](float t) { return 0.6f + 0.4f * std::sin(kTwoPi * 31 * t); });
  mixInto(x, quiver, 0.01, 0.12f);
  return x;
}

/// A blow into flesh: a low punch and a dull slap, no ring.
Mono thwack(Rng& rng) {
  Mono x = sweep(150, 58, 0.025f, 0.22f, 0.16f);
  Mono slap = filtered(noise(0.12f, NoiseColor::Pink, rng), Pass::Low, 0.8f,
                       [](float t) { return 400 + 1400 * std::exp(-t / 0.02f); });
  applyDecay(slap, 0.09f, 0.0008f);
  mixInto(x, slap, 0, 1.6f);
  Mono squelch = filtered(noise(0.1f, NoiseColor::White, rng), Pass::Band, 2.5f,
                          [](float t) { return 250 + 900 * std::exp(-t / 0.05f); });
  applyDecay(squelch, 0.08f, 0.003f);
  mixInto(x, squelch, 0.005, 1.0f);
  return x;
}

Mono bowHit() {
  Rng rng(1616);
  return thwack(rng);
}

Mono bowThrow() {
  Rng rng(1717);
  // The string twangs (plucked hard, damped fast), the limbs thrum, the arrow hisses off.
  Mono x = pluck(123.5f, 0.6f, PluckTone{0.7f, 0.12f, 0.7f}, rng);
  mixInto(x, pluck(185, 0.45f, PluckTone{0.6f, 0.3f, 0.4f}, rng), 0, 0.25f);
  Mono thrum = glide(0.3f, {1}, [](float t) { return 62 - 10 * t; });
  applyDecay(thrum, 0.25f, 0.005f);
  mixInto(x, thrum, 0, 0.35f);
  Mono whoosh = filtered(noise(0.25f, NoiseColor::White, rng), Pass::Band, 1.5f,
                         [](float t) { return 700 + 2600 * std::exp(-t / 0.12f); });
  shape(whoosh, [](float t) { return t < 0.04f ? t / 0.04f : std::exp(-(t - 0.04f) / 0.06f); });
  mixInto(x, whoosh, 0.015, 0.35f);
  return x;
}

Mono headShot() {
  Rng rng(1818);
  // The thwack of a hit topped with a ringing helmet ping and its higher echo.
  Mono x = thwack(rng);
  shape(x, [](float t) { return decay60(t, 0.2f); });
  mixInto(x, metalClink(1760, 0.45f), 0.004, 0.6f);
  mixInto(x, metalClink(2637, 0.35f), 0.09, 0.45f);
  mixInto(x, burst(0.01f, 0.01f, Pass::High, 4000, 0.7f, rng), 0, 0.4f);
  return x;
}

Mono upgrades() {
  Mono x;
  // A quick C major run over a rising tone, ending on a bright open fifth.
  const float notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    mixInto(x,
            fmNote(noteHz(notes[i]), 0.07f, Adsr{0.003f, 0.05f, 0.6f, 0.08f},
                   FmTone{1, 1.6f, 0.9f, 0.1f}),
            0.055 * i, 0.35f);
  Mono rise =
      glide(0.45f, {1, 0.5f, 0.33f, 0.25f}, [](float t) { return 330 * std::exp2(t / 0.225f); });
  shape(rise, [](float t) {
    float a = t < 0.35f ? t / 0.35f : std::max(0.f, 1 - (t - 0.35f) / 0.1f);
    return a * (0.7f + 0.3f * std::sin(kTwoPi * 18 * t));
  });
  mixInto(x, filtered(rise, Pass::Low, 0.7f, fixed(3000)), 0, 0.2f);
  for (float m : {84.f, 91.f})
    mixInto(x,
            fmNote(noteHz(m), 0.25f, Adsr{0.005f, 0.08f, 0.7f, 0.2f},
                   FmTone{1, 1.4f, 0.7f, 0.15f, 6, 0.2f, 0.1f}),
            0.26, 0.3f);
  return withReverb(std::move(x), 0.5f, 0.4f, 0.2f, 0.2f);
}

void addEffects(ClipList& out) {
  // Peaks in dBFS: interface sounds sit lower than the battle's hits and blasts.
  const struct {
    const char* name;
    float peakDb;
    Mono (*recipe)();
  } effects[] = {
      {"Button", -6, button},
      {"Coin", -3, coin},
      {"Boom", -1.5f, boom},
      {"BuyCoin", -3, buyCoin},
      {"CoinEnemy", -4, coinEnemy},
      {"ChainUnlock", -3, chainUnlock},
      {"EnemyDead", -3, enemyDead},
      {"Gift", -3, gift},
      {"HeroDead", -3, heroDead},
      {"JavelinAttack", -3, javelinAttack},
      {"JewelUpgrdes", -3, jewelUpgrade},
      {"OpenChest", -3, openChest},
      {"UnlockHero", -3, unlockHero},
      {"Win", -2, win},
      {"ArrowHit", -3, arrowHit},
      {"BowHit", -3, bowHit},
      {"BowThrow", -3, bowThrow},
      {"HeadShot", -2, headShot},
      {"Upgrades", -3, upgrades},
  };
  for (const auto& e : effects) {
    Mono (*recipe)() = e.recipe;
    float peakDb = e.peakDb;
    out.push_back({e.name, [recipe, peakDb] { return finishEffect(recipe(), peakDb); }});
  }
}

const Registrar registrar(addEffects);

}  // namespace

}  // namespace sound

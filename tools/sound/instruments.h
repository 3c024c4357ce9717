// The voices the two songs are played on: strings, winds, basses and drums.
#pragma once

#include "tools/sound/synth_kit.h"

namespace sound {

// Pitched voices: `gate` is how long the note is held, in seconds; each returns its full
// sound including the release.
Mono harp(float midi, float seconds, Rng& rng);  // soft pluck ringing for `seconds`
Mono lute(float midi, float seconds, Rng& rng);  // brighter, shorter pluck
Mono flute(float midi, float gate, Rng& rng);
Mono pad(float midi, float gate);         // warm detuned saws, slow swell
Mono strings(float midi, float gate);     // bowed, for short ostinato notes
Mono roundBass(float midi, float gate);   // soft sine bass
Mono drivenBass(float midi, float gate);  // FM bass with a growl on the attack
Mono horn(float midi, float gate);
Mono bell(float midi, float t60);

// Drums, one hit each.
Mono kick();
Mono snare(Rng& rng);
Mono hat(Rng& rng, bool open);
Mono shaker(Rng& rng);
Mono frameDrum(Rng& rng);
Mono taiko(Rng& rng);
Mono crash(Rng& rng);

}  // namespace sound

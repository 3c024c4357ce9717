// The sound calls the UI controller forwards: effects, tracks, vibration, settings toggles.
#pragma once

namespace ui {

/// Sound effect `index` of StaticVar::keyMusic, unless effects are switched off ("Sound" 1).
void playEffect(int index);
/// Background track `index` of StaticVar::keySound, unless music is off ("Music" 1); a track
/// already playing goes on.
void startTrack(int index);
/// Stops both background tracks.
void stopTracks();
/// Vibrates for `ms` milliseconds, unless vibration is off ("Vibration" 1).
void vibrate(int ms);

/// The settings toggles: each flips its stored value (0 on, 1 off).
void toggleMusic();
void toggleEffects();
void toggleVibration();

}  // namespace ui

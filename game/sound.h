// The sound calls of the UI and the battle, through the game's sound controller; without one
// (a bare test screen) they do nothing.
#pragma once

namespace engine {
class World;
}

namespace game {

/// Sound effect `index` of StaticVar::keyMusic, unless effects are switched off.
void playEffect(int index);
/// Background track `index` of StaticVar::keySound, unless music is off; a track already
/// playing goes on.
void startTrack(int index);
/// Stops both background tracks.
void stopTracks();
/// Vibrates for `ms` milliseconds, unless vibration is off.
void vibrate(int ms);

/// Effect `index`, only while the world's game clock runs: a paused game is quiet.
void playEffectWhileRunning(engine::World& world, int index);

}  // namespace game

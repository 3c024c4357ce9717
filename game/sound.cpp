// Forwarding to the game's sound output.
#include "game/sound.h"

#include "engine/scene/world.h"
#include "game/views.h"

namespace game {

void playEffect(int index) {
  if (SoundOutput* s = views().sound) s->effect(index);
}

void playEffectWhileRunning(engine::World& world, int index) {
  // The cut-off sits just above zero, so a clock slowed to 0.01 or less already counts as paused;
  // the effect is then dropped, not held back for later.
  if (world.clock().timeScale() > 0.01f) playEffect(index);
}

void startTrack(int index) {
  if (SoundOutput* s = views().sound) s->track(index);
}

void stopTracks() {
  if (SoundOutput* s = views().sound) s->stopTracks();
}

void vibrate(int ms) {
  if (SoundOutput* s = views().sound) s->vibrate(ms);
}

}  // namespace game

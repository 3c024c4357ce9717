// Forwarding to the sound controller.
#include "ui/ui_sound.h"

#include "ui/sound_controller.h"

namespace ui {

void playEffect(int index) {
  if (SoundController* s = SoundController::instance) s->turnOnMusic(index);
}

void startTrack(int index) {
  if (SoundController* s = SoundController::instance) s->turnOnSound(index);
}

void stopTracks() {
  if (SoundController* s = SoundController::instance) s->stopTracks();
}

void vibrate(int ms) {
  if (SoundController* s = SoundController::instance) s->Vibrate(ms);
}

}  // namespace ui

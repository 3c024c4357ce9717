#include "ui/round_ui.h"

#include "game/sound.h"
#include "ui/field_labels.h"
#include "ui/ui_controller.h"

namespace ui::round {

// Optional pieces: a bare test field has no UI, and its rounds play silently and unlabelled.
void playSound(int index) {
  if (UIController* c = UIController::instance) c->onMusic(index);
}

void enemyCoinEffect(int coin, engine::Vec2 at) {
  if (FieldLabels* l = FieldLabels::instance) l->enemyCoinEffect(coin, at);
}

void reset(game::Destination to) {
  game::goTo(to);  // a screen without a flow is reported there
}

void playRoundTrack() {
  game::stopTracks();
  game::startTrack(1);
}

}  // namespace ui::round

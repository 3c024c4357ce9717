// The hunt's calls into the screen's UI parts and what stands behind them: the same doors the
// campaign battle uses.
#include "birdhunt/hunt_ui.h"

#include "engine/log.h"
#include "game/screen_flow.h"
#include "game/sound.h"
#include "ui/field_labels.h"
#include "ui/result_card.h"
#include "ui/ui_controller.h"

namespace birdhunt::hunt_ui {

void playSound(int index) {
  if (ui::UIController* c = ui::UIController::instance) c->onMusic(index);
}

void backToMenu() {
  if (!game::goTo(game::Destination::Menu))
    engine::logError("HUNT", "no screen flow on this screen to change screens with");
}

void enemyCoinEffect(int coin, engine::Vec2 at) {
  if (ui::FieldLabels* l = ui::FieldLabels::instance) l->enemyCoinEffect(coin, at);
}

bool cardCoins(engine::GameObject* panel, engine::GameObject* spot, int amount, float delay,
               bool fromZero) {
  return ui::cardCoins(panel, spot, amount, delay, fromZero);
}

void playHuntTrack() {
  game::stopTracks();
  game::startTrack(1);
}

}  // namespace birdhunt::hunt_ui

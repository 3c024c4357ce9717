// The hunt's calls into the screen's UI parts, through the doors every round uses.
#include "birdhunt/hunt_ui.h"

#include "ui/round_ui.h"

namespace birdhunt::hunt_ui {

void backToMenu() {
  ui::round::reset(game::Destination::Menu);
}

}  // namespace birdhunt::hunt_ui

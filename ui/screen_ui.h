// The parts of a screen's UI, each with one job and its own layout handles, which the screen
// builder sets: the screen flow, the purse counters, the fly-to rewards, the field's floating
// labels, the notice line and the controller that frames them.
#pragma once

namespace engine {
class GameObject;
}

namespace game {
class ScreenFlow;
}

namespace ui {

class Counters;
class FieldLabels;
class Notices;
class RewardEffects;
class UIController;

struct ScreenUi {
  game::ScreenFlow& flow;
  Counters& counters;
  RewardEffects& effects;
  FieldLabels& labels;
  Notices& notices;
  UIController& controller;
};

/// Adds the parts to `o` in the order they start: the flow lifts the cover, the counters show
/// the purse, the controller hands over the toggles.
ScreenUi addScreenUi(engine::GameObject& o);

}  // namespace ui

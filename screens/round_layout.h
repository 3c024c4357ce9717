// The parts every battle screen (the campaign's and the hunt's) makes and hands its
// controllers, whatever else its own field, HUD and panels hold.
#pragma once

#include <functional>

#include "engine/object/handle.h"

namespace screens {

struct RoundFieldParts {
  engine::ObjectHandle camera;
  engine::ObjectHandle box;  // "Box": the hero model is made under it
  engine::ObjectHandle coinEnemyPool;
};

struct RoundHudParts {
  engine::ObjectHandle pauseButton;
  engine::ObjectHandle goldText, diamondText;
  engine::ObjectHandle poolGold, poolDiamond;
  engine::ObjectHandle pos;  // "Pos": child 0 is where the end coins burst
};

struct RoundPanelParts {
  engine::ObjectHandle winPanel, deadPanel, pausePanel;
  engine::ObjectHandle noticationTextPanel, noticationText;
  engine::ObjectHandle intro;
};

struct PanelActions {
  /// The result panels' double-gold button, with the panel it is on.
  std::function<void(engine::ObjectHandle panel)> doubleGold;
  /// The intro has shown "Go!".
  std::function<void()> ready;
};

/// The double-gold video and the start of play of the round's controller `c`.
template <class Controller>
PanelActions actionsOf(Controller& c) {
  PanelActions actions;
  actions.doubleGold = [&c](engine::ObjectHandle panel) { c.watchVideoX2(panel); };
  actions.ready = [&c] { c.ready(); };
  return actions;
}

}  // namespace screens

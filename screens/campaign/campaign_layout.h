// The parts of the Campaign screen that its builders make and its controllers are handed.
#pragma once

#include "engine/object/handle.h"
#include "screens/round_layout.h"

namespace engine {
class GameObject;
}

namespace screens::battle {

/// World positions the field is laid out around.
inline constexpr float kHeroX = -46;
inline constexpr float kHeroY = -10;
inline constexpr float kFloorY = -26;  // arrows that reach it are gone

struct FieldParts : RoundFieldParts {
  engine::ObjectHandle enemyList;  // living enemies
  engine::ObjectHandle enemyPool;  // one child per enemy kind of spare enemies
};

struct HudParts : RoundHudParts {
  engine::ObjectHandle topLeft;         // child 0: one portrait per hero, named by hero id
  engine::ObjectHandle bloodCharacter;  // the hero's health bar (Image fill)
  engine::ObjectHandle processPanel;    // child 0/0 the bar, 1 and 2 the level numbers
  engine::ObjectHandle skillItemIcon;
  engine::ObjectHandle healingButton, shieldButton;
  engine::ObjectHandle healingCountText, shieldCountText;
};

struct PanelParts : RoundPanelParts {
  engine::ObjectHandle noticationShieldPanel, noticationGemEarn, finishTutorialPanel;
};

struct EffectParts {
  engine::ObjectHandle dameListText, headShotListText, textEnemyPool;
  engine::ObjectHandle coinEffectPool, diamondEffectPool;
  engine::ObjectHandle effectLayer;
  engine::ObjectHandle blackBG, dontTouchPanel;
};

}  // namespace screens::battle

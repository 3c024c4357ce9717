// The parts of the Campaign screen that its builders make and its controllers are handed.
#pragma once

#include "engine/object/handle.h"

namespace engine {
class GameObject;
}

namespace screens::campaign {

/// World positions the field is laid out around.
inline constexpr float kHeroX = -46;
inline constexpr float kHeroY = -10;
inline constexpr float kFloorY = -26;  // arrows that reach it are gone

struct FieldParts {
  engine::ObjectHandle camera;
  engine::ObjectHandle box;        // "Box": the hero is made under it
  engine::ObjectHandle enemyList;  // living enemies
  engine::ObjectHandle enemyPool;  // one child per enemy kind of spare enemies
  engine::ObjectHandle coinEnemyPool;
};

struct HudParts {
  engine::ObjectHandle topLeft;         // child 0: one portrait per hero, named by hero id
  engine::ObjectHandle bloodCharacter;  // the hero's health bar (Image fill)
  engine::ObjectHandle processPanel;    // child 0/0 the bar, 1 and 2 the level numbers
  engine::ObjectHandle skillItemIcon;
  engine::ObjectHandle pauseButton;
  engine::ObjectHandle goldText, diamondText;
  engine::ObjectHandle poolGold, poolDiamond;
  engine::ObjectHandle healingButton, shieldButton;
  engine::ObjectHandle healingCountText, shieldCountText;
  engine::ObjectHandle pos;  // "Pos": child 0 is where the end coins burst
};

struct PanelParts {
  engine::ObjectHandle winPanel, deadPanel, pausePanel;
  engine::ObjectHandle noticationTextPanel, noticationText;
  engine::ObjectHandle noticationShieldPanel, noticationGemEarn, finishTutorialPanel;
  engine::ObjectHandle intro;
};

struct EffectParts {
  engine::ObjectHandle dameListText, headShotListText, textEnemyPool;
  engine::ObjectHandle coinEffectPool, diamondEffectPool;
  engine::ObjectHandle effectLayer;
  engine::ObjectHandle blackBG, dontTouchPanel;
};

}  // namespace screens::campaign

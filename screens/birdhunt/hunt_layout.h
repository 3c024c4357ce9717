// The parts of the BirdHunt screen that its builders make and its controllers are handed.
#pragma once

#include "engine/object/handle.h"

namespace screens::hunt {

/// World positions the field is laid out around: the hero in the middle, birds cross above.
inline constexpr float kHeroY = -16;
inline constexpr float kFloorY = -26;
inline constexpr int kBursts = 8;
inline constexpr int kMisses = 5;

struct FieldParts {
  engine::ObjectHandle camera;
  engine::ObjectHandle box;       // "Box": the hero model is made under it
  engine::ObjectHandle birdList;  // where the flying birds are made
  engine::ObjectHandle birdBoom;  // one burst per child, hidden while free
  engine::ObjectHandle coinEnemyPool;
};

struct HudParts {
  engine::ObjectHandle scoreText;       // "Gold:  N"
  engine::ObjectHandle timeText;        // kept hidden: the hunt has no clock
  engine::ObjectHandle processPanel;    // child 0/0/0 the fill, 930 x 32 when full
  engine::ObjectHandle arrowMissPanel;  // five holders, each with its mark at child 0
  engine::ObjectHandle pauseButton;
  engine::ObjectHandle goldText, diamondText;
  engine::ObjectHandle poolGold, poolDiamond;
  engine::ObjectHandle pos;  // "Pos": child 0 is where the end coins burst
};

struct PanelParts {
  engine::ObjectHandle winPanel, deadPanel, pausePanel;
  engine::ObjectHandle noticationTextPanel, noticationText;
  engine::ObjectHandle intro;
};

}  // namespace screens::hunt

// The parts of the BirdHunt screen that its builders make and its controllers are handed.
#pragma once

#include "engine/object/handle.h"
#include "screens/round_layout.h"

namespace screens::hunt {

/// World positions the field is laid out around: the hero in the middle, birds cross above.
inline constexpr float kHeroY = -16;
inline constexpr float kFloorY = -26;
inline constexpr int kBursts = 8;
inline constexpr int kMisses = 5;

struct FieldParts : RoundFieldParts {
  engine::ObjectHandle birdList;  // where the flying birds are made
  engine::ObjectHandle birdBoom;  // one burst per child, hidden while free
};

struct HudParts : RoundHudParts {
  engine::ObjectHandle scoreText;       // "Gold:  N"
  engine::ObjectHandle timeText;        // kept hidden: the hunt has no clock
  engine::ObjectHandle processPanel;    // child 0/0/0 the fill, 930 x 32 when full
  engine::ObjectHandle arrowMissPanel;  // five holders, each with its mark at child 0
};

using PanelParts = RoundPanelParts;

}  // namespace screens::hunt

// The battle's physics layers and which of them meet.
#pragma once

#include "engine/physics/physics_types.h"

namespace engine {
class PhysicsWorld;
}

namespace archery {

/// Floors ("Ground", "Ground_1") and props ("Box") stay on the default layer.
inline constexpr int kLayerGround = engine::kDefaultLayer;
inline constexpr int kLayerArrowPlayer = 8;  // the player's arrows
inline constexpr int kLayerArrowBot = 9;     // enemy arrows and witch bolts
inline constexpr int kLayerPlayer = 10;      // the player's archer's hit areas
inline constexpr int kLayerBot = 11;         // enemy archers' hit areas and witch shields
inline constexpr int kLayerArrowBox = 12;    // an arrow's solid box: lands on floors only
inline constexpr int kLayerRagdoll = 13;     // fallen characters
inline constexpr int kLayerBotRun = 17;      // walking enemies' hit areas, shields and bombs
inline constexpr int kLayerShieldFall = 19;  // knocked-off shields

/// Names the layers ("Bot", "BotRun", ...) and sets which pairs touch: the player's arrows
/// meet enemies, enemy arrows meet the player, every flying thing meets the floor, and
/// arrows of both sides meet each other's trigger areas (and pass on).
void setUpBattleLayers(engine::PhysicsWorld& physics);

}  // namespace archery

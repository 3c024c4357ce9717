// The battle's layer names and collision matrix.
#include "archery/battle_layers.h"

#include <initializer_list>

#include "engine/physics/physics_world.h"

namespace archery {

void setUpBattleLayers(engine::PhysicsWorld& physics) {
  auto& names = physics.layers();
  names.setName(kLayerArrowPlayer, "ArrowPlayer");
  names.setName(kLayerArrowBot, "ArrowBot");
  names.setName(kLayerPlayer, "Player");
  names.setName(kLayerBot, "Bot");
  names.setName(kLayerArrowBox, "ArrowBox");
  names.setName(kLayerRagdoll, "Ragdoll");
  names.setName(kLayerBotRun, "BotRun");
  names.setName(kLayerShieldFall, "ShieldFall");

  // kLayerGround is left out here, so what it does with layers outside this list is not touched.
  const std::initializer_list<int> battle = {kLayerArrowPlayer, kLayerArrowBot,  kLayerPlayer,
                                             kLayerBot,         kLayerArrowBox,  kLayerRagdoll,
                                             kLayerBotRun,      kLayerShieldFall};
  // Each battle layer is first switched off against every layer number, so only the pairs turned
  // on below remain. Run after the meet() calls, this loop would wipe them out.
  for (int a : battle)
    for (int b = 0; b < engine::kLayerCount; ++b) physics.setLayersCollide(a, b, false);

  const auto meet = [&](int a, std::initializer_list<int> others) {
    for (int b : others) physics.setLayersCollide(a, b, true);
  };
  // A battle pair not named in these calls stays off: kLayerArrowBot never gets kLayerBot, so
  // enemy arrows pass through enemy archers.
  meet(kLayerArrowPlayer, {kLayerGround, kLayerBot, kLayerBotRun, kLayerArrowBot});
  meet(kLayerArrowBot, {kLayerGround, kLayerPlayer});
  meet(kLayerArrowBox, {kLayerGround});
  meet(kLayerRagdoll, {kLayerGround});
  meet(kLayerShieldFall, {kLayerGround});
}

}  // namespace archery

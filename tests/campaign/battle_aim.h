// The shot a player would take in a test battle: at the neck of the first enemy archer standing.
#pragma once

#include <optional>

#include "app/autoplay_aim.h"
#include "campaign/archer_bot.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"

namespace campaign::testing {

/// The aim from `spawn` (where the arrow leaves the bow now) at the first standing archer among
/// `enemies`' children; nullopt when none stands.
inline std::optional<app::AimSolution> aimAtStandingArcher(engine::World& world,
                                                           engine::GameObject* spawn,
                                                           engine::GameObject* enemies) {
  if (!spawn || !enemies) return std::nullopt;
  for (engine::GameObject* e : enemies->children()) {
    auto* bot = e->child(0) ? e->child(0)->getComponent<ArcherBot>() : nullptr;
    engine::GameObject* box = bot && !bot->isDie ? world.get(bot->hitBox) : nullptr;
    if (!box || !box->activeInHierarchy()) continue;
    engine::GameObject* body = box->find("Body");
    engine::GameObject* head = box->find("Head");
    if (!body || !head) continue;
    const engine::Vec2 neck = (body->position().xy() + head->position().xy()) * 0.5f;
    return app::solveAim(spawn->position().xy(), neck, world.physics().gravity());
  }
  return std::nullopt;
}

}  // namespace campaign::testing

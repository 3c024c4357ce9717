/*
 * Builds the shared parts of hero models and arrows, and registers a template for each hero and
 * each arrow. Registration only stores the caller's builders; they run later, when a template is
 * made. A model starts from an inactive root, and its skeleton has to be posed by skeletonOn()
 * before buildBowParts() measures the bones. The shooter receives handles to the bow part, the
 * spawn point and the dots.
 */
#include "archery/archer_templates.h"

#include <utility>

#include "archery/battle_layers.h"
#include "archery/flight.h"
#include "archery/shooter.h"
#include "archery/template_parts.h"
#include "core/prefaps_list.h"
#include "engine/object/templates.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/skeleton_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"

namespace archery {

using engine::GameObject;
using engine::Vec2;
using parts::boneAt;
using parts::child;
using parts::sprite;

engine::Templates& battleTemplates(core::PrefapsList& list) {
  if (list.attached()) setUpBattleLayers(list.world().physics());
  return list.templates;
}

GameObject& heroRoot(engine::World& world, GameObject* parent, int n, const std::string& suffix) {
  GameObject& root = world.create("Archer_" + std::to_string(n) + suffix, parent);
  root.setLayer(kLayerPlayer);
  root.setActive(false);
  return root;
}

GameObject& heroModelChild(GameObject& root) {
  return child(root, "Character");
}

engine::Skeleton& skeletonOn(GameObject& o, std::shared_ptr<const engine::RigData> rig) {
  auto& s = o.addComponent<engine::Skeleton>(std::move(rig));
  o.addComponent<engine::SkeletonRenderer>().orderInLayer = kCharacterOrder;
  s.applyPose();
  return s;
}

void buildBowParts(GameObject& model, const engine::Skeleton& s, Shooter& shooter) {
  // The bow part turns with the aim; along its x axis lie the marker and the spawn point.
  const Vec2 bow = boneAt(s, "bow");
  // Bones are measured in the model's space, so the bow's place is taken off for its children: a
  // bow at (1, 2) and a spawn bone at (1.5, 2) give (0.5, 0). Turning rotateOb then swings both
  // children about the bow.
  GameObject& rotateOb = child(model, "rotateOb", bow);
  child(rotateOb, "aimTarget", boneAt(s, "aimTarget") - bow);
  GameObject& spawn = child(rotateOb, "diemsinh_ten", boneAt(s, "arrowSpawn") - bow);
  shooter.rotateOb = rotateOb.handle();
  shooter.diemsinh_ten = spawn.handle();

  GameObject& dots = child(model, "dots");
  for (int k = 0; k < kPathDots; ++k) {
    GameObject& dot = child(dots, "Dot");
    auto& r = sprite(dot, "Sprites\\Effect\\Spark", {1.3f, 1.3f}, kArrowOrder + 5);
    // The first dot is opaque and the last, k = 29, has alpha 0.42.
    r.color.a = 1.f - 0.02f * static_cast<float>(k);
    dot.setActive(false);
  }
  shooter.dots = dots.handle();
}

GameObject& arrowBody(engine::World& world, GameObject* parent, const std::string& name,
                      const std::string& art, Vec2 size, int layer, const char* tag) {
  GameObject& root = world.create(name, parent);
  root.setTag(tag);
  root.setLayer(layer);
  sprite(root, art, size, kArrowOrder);
  auto& body = root.addComponent<engine::Rigidbody>();
  body.setMass(flight::kArrowMass);
  body.setGravityScale(flight::kArrowGravityScale);
  body.setBullet(true);
  // Contacts cannot turn the arrow; its angle is left to ArrowFlight::turnAlongPath().
  body.setFixedRotation(true);
  // For a picture 2 wide the box is 1.6 wide and moved 0.2 along x, so it spans -0.6 to 1.0.
  root.addComponent<engine::BoxCollider>(Vec2{size.x * 0.8f, 0.5f}, Vec2{size.x * 0.1f, 0})
      .setTrigger(true);
  return root;
}

// Has no Rigidbody of its own, so the box moves with the arrow's body.
GameObject& landingBox(GameObject& arrow, Vec2 size, const char* tag) {
  GameObject& box = child(arrow, "BoxArrow");
  box.setLayer(kLayerArrowBox);
  box.setTag(tag);
  box.addComponent<engine::BoxCollider>(Vec2{size.x * 0.7f, 0.3f});
  return box;
}

void registerHeroTemplates(engine::Templates& t, const std::string& suffix,
                           std::vector<std::string>& models, std::vector<std::string>& arrows,
                           const HeroBuilder& hero, const ArrowBuilder& arrow) {
  // Emptied so that a repeated call does not list names twice; hero n is at index n - 1 in both
  // lists.
  models.clear();
  arrows.clear();
  for (int n = 1; n <= kHeroCount; ++n) {
    const std::string id = "Archer_" + std::to_string(n);
    models.push_back(id + suffix);
    // Builders and names are captured by value because the template runs after this function has
    // returned.
    t.add(id + suffix, [hero, n](engine::World& w, GameObject* parent) -> GameObject& {
      return hero(w, parent, n);
    });
    const std::string name = "Arrow_" + id;
    arrows.push_back(name);
    t.add(name, [arrow, name, id](engine::World& w, GameObject* parent) -> GameObject& {
      return arrow(w, parent, name, id);
    });
  }
}

}  // namespace archery

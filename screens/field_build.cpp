/*
 * Builds the physical and visible parts of a battle field as objects under one root. roundField()
 * drives the work: it makes the camera, calls the plan's scenery functions, lets the mode add its
 * containers, then makes the coin pool, and returns handles to the parts that controllers need
 * later. The other functions are pieces that take a parent, place a child in its local space and
 * attach the components.
 */
#include "screens/field_build.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "ui/dropped_coin.h"

namespace screens {

using engine::GameObject;

engine::SpriteRenderer& fieldSprite(engine::GameObject& parent, const char* name,
                                    const std::string& path, engine::Vec2 at, engine::Vec2 size,
                                    const char* layer, int order) {
  engine::GameObject& o = parent.world().create(name, &parent);
  o.transform().localPosition = {at.x, at.y, 0};
  auto& s = o.addComponent<engine::SpriteRenderer>();
  s.sprite = path;
  s.size = size;
  s.setSortingLayer(layer);
  s.orderInLayer = order;
  return s;
}

engine::ObjectHandle fieldCamera(engine::GameObject& root, engine::Vec2 centre, float halfHeight) {
  engine::GameObject& camera = root.world().create("Camera", &root);
  camera.transform().localPosition = {centre.x, centre.y, 0};
  camera.addComponent<engine::Camera>().halfHeight = halfHeight;
  return camera.handle();
}

engine::GameObject& fieldCrate(engine::GameObject& root, engine::Vec2 centre, float side) {
  engine::GameObject& crate = root.world().create("Crate", &root);
  crate.setTag("Box");
  crate.transform().localPosition = {centre.x, centre.y, 0};
  crate.addComponent<engine::Rigidbody>(engine::BodyType::Static);
  // The collider has the same size as the picture below, so arrows stop at the visible edge;
  // change both together.
  crate.addComponent<engine::BoxCollider>(engine::Vec2{side, side});
  auto& art = crate.addComponent<engine::SpriteRenderer>();
  art.sprite = "Sprites\\World\\Box";
  art.size = {side, side};
  art.orderInLayer = 5;
  return crate;
}

engine::ObjectHandle droppedCoinPool(engine::GameObject& root, int coins) {
  engine::World& world = root.world();
  engine::GameObject& pool = world.create("CoinEnemyPool", &root);
  // Coins are all made up front and left inactive. A count of zero gives a valid but empty pool.
  for (int i = 0; i < coins; ++i) {
    engine::GameObject& c = world.create("Coin", &pool);
    auto& s = c.addComponent<engine::SpriteRenderer>();
    s.sprite = "Sprites\\UI\\IconGold";
    s.size = {3.2f, 3.2f};
    s.orderInLayer = 60;
    c.addComponent<ui::DroppedCoin>();
    c.setActive(false);
  }
  return pool.handle();
}

GameObject& fieldFloor(GameObject& root, const char* tag, float x, float floorY,
                       const std::string& tile) {
  GameObject& floor = root.world().create("Ground", &root);
  floor.setTag(tag);
  // Half of the 12.5 collider height is taken off, which puts the top at floorY: for floorY -10
  // the centre is -16.25 and the top -10.
  floor.transform().localPosition = {x, floorY - 6.25f, 0};
  floor.addComponent<engine::Rigidbody>(engine::BodyType::Static);
  floor.addComponent<engine::BoxCollider>(engine::Vec2{300, 12.5f});
  // Six tiles with centres from -125 to 125 in steps of 50 cover the 300-unit collider. Each is
  // 50.2 wide, so neighbours overlap by 0.2 and leave no seam.
  for (int i = -3; i <= 2; ++i)
    fieldSprite(floor, "Tile", tile, {50.f * static_cast<float>(i) + 25.f, -3.5f}, {50.2f, 14},
                "Default", 40);
  return floor;
}

// The plan's three functions and `lists` are called unchecked, so all must be set. `lists` should
// leave the camera, box and coin pool alone: buildRoundField() assigns the returned struct over
// those fields afterwards.
RoundFieldParts roundField(GameObject& root, const FieldPlan& plan,
                           const std::function<void(GameObject& root)>& lists) {
  RoundFieldParts parts;
  parts.camera = fieldCamera(root, plan.centre, plan.halfHeight);
  plan.backdrop(root);
  plan.ground(root);
  parts.box = plan.stand(root).handle();
  lists(root);
  parts.coinEnemyPool = droppedCoinPool(root, plan.coins);
  return parts;
}

}  // namespace screens

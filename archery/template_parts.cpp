/*
 * Each of the three helpers does one step of building a template: it places an object under its
 * parent, gives an object its picture, or measures where a bone sits.
 */
#include "archery/template_parts.h"

#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"

namespace archery::parts {

engine::GameObject& child(engine::GameObject& parent, const std::string& name, engine::Vec2 at) {
  engine::GameObject& o = parent.world().create(name, &parent);
  o.transform().localPosition = {at.x, at.y, 0};
  o.setLayer(parent.layer());
  return o;
}

engine::SpriteRenderer& sprite(engine::GameObject& o, const std::string& path, engine::Vec2 size,
                               int order) {
  auto& s = o.addComponent<engine::SpriteRenderer>();
  s.sprite = path;
  s.size = size;
  s.orderInLayer = order;
  return s;
}

// Subtracts world positions, so the offset keeps world axes: a bone at (3, 5) on an object at (2,
// 1) gives (1, 4).
engine::Vec2 boneAt(const engine::Skeleton& s, const char* bone) {
  return s.boneWorldPosition(bone) - s.gameObject().position().xy();
}

}  // namespace archery::parts

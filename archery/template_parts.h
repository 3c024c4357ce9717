// Small builders the battle and hunt templates are made of: a placed child, a sprite and
// where a posed skeleton's bones are.
#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
class Skeleton;
class SpriteRenderer;
}  // namespace engine

namespace archery::parts {

/// A child of `parent` at local `at`, on the parent's layer.
engine::GameObject& child(engine::GameObject& parent, const std::string& name,
                          engine::Vec2 at = {});
/// A sprite on `o`: picture `path` at `size` world units, drawn at `order` in its layer.
engine::SpriteRenderer& sprite(engine::GameObject& o, const std::string& path, engine::Vec2 size,
                               int order);
/// Where `bone` is, from the skeleton's object.
engine::Vec2 boneAt(const engine::Skeleton& s, const char* bone);

}  // namespace archery::parts

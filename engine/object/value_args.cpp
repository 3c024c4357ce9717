/*
 * Reduces a loosely typed argument to a handle or a name: text passes straight through, and other
 * kinds go by way of a handle lookup that ends in an empty string when nothing is found.
 */
#include "engine/object/value_args.h"

#include "engine/object/game_object.h"
#include "engine/object/object_tree.h"

namespace engine {

ObjectHandle handleArgument(const Value& v) {
  const auto* h = std::get_if<ObjectHandle>(&v);
  return h ? *h : ObjectHandle{};
}

std::string objectName(const ObjectTree& objects, ObjectHandle h) {
  // An object queued for removal also reads as gone here, because evenDying is left off.
  const GameObject* o = objects.get(h);
  return o ? o->name() : std::string();
}

std::string nameArgument(const ObjectTree& objects, const Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return objectName(objects, handleArgument(v));
}

}  // namespace engine

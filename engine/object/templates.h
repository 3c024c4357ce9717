// Named object templates: factories that build a fresh copy of an object tree on demand.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/string_map.h"

namespace engine {

class GameObject;
class World;

class Templates {
 public:
  /// Builds one copy under `parent` (null: at the top of the tree) and returns its root.
  using Factory = std::function<GameObject&(World& world, GameObject* parent)>;

  /// Registers (or replaces) the template `name`.
  void add(std::string name, Factory factory);
  bool has(std::string_view name) const;
  std::vector<std::string> names() const;

  /// A new copy of `name` under `parent`, at world position `position`; null (logged once per
  /// name) when there is no such template.
  GameObject* instantiate(World& world, std::string_view name, GameObject* parent,
                          Vec3 position) const;

 private:
  StringMap<Factory> factories_;
  mutable StringMap<bool> missingLogged_;
};

}  // namespace engine

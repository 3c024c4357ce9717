// Named object templates.
#include "engine/object/templates.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/object/game_object.h"

namespace engine {

void Templates::add(std::string name, Factory factory) {
  // Copies already built keep what the earlier factory gave them; a replacement only affects later
  // instantiate() calls.
  factories_.insert_or_assign(std::move(name), std::move(factory));
}

bool Templates::has(std::string_view name) const {
  return factories_.find(name) != factories_.end();
}

std::vector<std::string> Templates::names() const {
  std::vector<std::string> out;
  out.reserve(factories_.size());
  for (const auto& [name, factory] : factories_) out.push_back(name);
  // Sorted so that callers get the same order whatever order the map iterates in.
  std::sort(out.begin(), out.end());
  return out;
}

GameObject* Templates::instantiate(World& world, std::string_view name, GameObject* parent,
                                   Vec3 position) const {
  const auto it = factories_.find(name);
  if (it == factories_.end()) {
    // The set of missing names is mutable so this const method can remember them. The factory
    // lookup comes first, so a name added later still works.
    if (missingLogged_.find(name) == missingLogged_.end()) {
      missingLogged_.emplace(std::string(name), true);
      logError("TEMPLATES", "no template named \"" + std::string(name) + "\"");
    }
    return nullptr;
  }
  GameObject& copy = it->second(world, parent);
  // Runs after the factory, so it replaces whatever position the factory gave the root.
  copy.setPosition(position);
  return &copy;
}

}  // namespace engine

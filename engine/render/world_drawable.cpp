// The list of live drawables, kept by construction so no subclass can forget to join it.
#include "engine/render/world_drawable.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<WorldDrawable*>& registry() {
  static std::vector<WorldDrawable*> list;
  return list;
}
}  // namespace

WorldDrawable::WorldDrawable() {
  registry().push_back(this);
}

WorldDrawable::~WorldDrawable() {
  auto& list = registry();
  list.erase(std::find(list.begin(), list.end(), this));
}

const std::vector<WorldDrawable*>& WorldDrawable::all() {
  return registry();
}

}  // namespace engine

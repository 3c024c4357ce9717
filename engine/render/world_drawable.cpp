// Drawables join their world's list of them through their component kind.
#include "engine/render/world_drawable.h"

#include "engine/object/component_list.h"

namespace engine {

WorldDrawable::WorldDrawable() {
  useKind(kind());
}

uint32_t WorldDrawable::kind() {
  static const uint32_t id = newComponentKind();
  return id;
}

}  // namespace engine

// Pool of hidden children.
#include "engine/ui/object_pool.h"

#include "engine/log.h"
#include "engine/object/game_object.h"

namespace engine {

// Hands out and takes back child objects, using each child's own active flag as the record of
// whether it is free. take() scans the children in order and can fall back on grow(), which
// prewarm() also uses. Code that switches a child's active flag directly therefore changes what
// the pool counts as free.
GameObject* ObjectPool::take(bool growIfEmpty) {
  for (GameObject* c : gameObject().children()) {
    if (c->activeSelf() || c->destroyQueued()) continue;
    c->setActive(true);
    return c;
  }
  if (growIfEmpty) {
    if (GameObject* c = grow()) {
      c->setActive(true);
      return c;
    }
    return nullptr;
  }
  logError("POOL", "'" + gameObject().name() + "' has no free object");
  return nullptr;
}

bool ObjectPool::giveBack(GameObject& obj) {
  if (obj.parent() != &gameObject()) {
    logError("POOL", "'" + obj.name() + "' is not from pool '" + gameObject().name() + "'");
    return false;
  }
  obj.setActive(false);
  return true;
}

void ObjectPool::prewarm(size_t count) {
  // Giving up at the first failed grow() keeps an unset maker from looping here forever.
  while (gameObject().childCount() < count)
    if (!grow()) return;
}

size_t ObjectPool::freeCount() const {
  size_t n = 0;
  for (GameObject* c : gameObject().children())
    if (!c->activeSelf() && !c->destroyQueued()) ++n;
  return n;
}

GameObject* ObjectPool::grow() {
  if (!make) {
    logError("POOL", "'" + gameObject().name() + "' cannot grow: nothing makes its objects");
    return nullptr;
  }
  size_t before = gameObject().childCount();
  make(gameObject());
  if (gameObject().childCount() != before + 1) {
    logError("POOL", "'" + gameObject().name() + "': make must add exactly one child");
    return nullptr;
  }
  // Taking the last child as the new one relies on the count check above.
  GameObject* c = gameObject().children().back();
  c->setActive(false);
  return c;
}

}  // namespace engine

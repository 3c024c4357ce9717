// UI picture sizing.
#include "engine/ui/image.h"

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite_file.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Copies the sprite file's pixel size into the rect transform on the same object. Both failure
// paths return before anything on the transform is changed, so a failed call keeps the old layout.
bool Image::setNativeSize() {
  auto* rt = gameObject().getComponent<RectTransform>();
  if (!rt) {
    logError("UI", "'" + gameObject().name() + "' has no rect transform to size");
    return false;
  }
  auto px = sprite.empty() ? std::nullopt : spriteFileSize(sprite);
  if (!px) {
    logError("UI", "'" + gameObject().name() + "': no pixel size for sprite '" + sprite + "'");
    return false;
  }
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = *px;
  return true;
}

}  // namespace engine

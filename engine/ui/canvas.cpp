// Canvas scaling.
#include "engine/ui/canvas.h"

#include <algorithm>

namespace engine {

// Scaling by the smaller of the two axis ratios means 2560x1080 output gives scale 1 and canvas
// size 2560x1080.
CanvasScale CanvasScale::fit(Vec2 output) {
  CanvasScale c;
  if (output.x <= 0 || output.y <= 0) return c;
  c.scale = std::min(output.x / kReferenceResolution.x, output.y / kReferenceResolution.y);
  c.size = {output.x / c.scale, output.y / c.scale};
  return c;
}

}  // namespace engine

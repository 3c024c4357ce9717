// Collecting, sorting and drawing the world's quads.
#include "engine/render/world_pass.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/world_drawable.h"
#include "engine/scene/world.h"

namespace engine {

void collectWorldDraws(World& world, DrawList& out) {
  world.beginTransformReads();
  // The list holds only this world's active, enabled drawables; the walk survives a
  // collectDraws that makes or removes components.
  world.activeOfKind(WorldDrawable::kind()).forEach([&out](Component& c) {
    if (c.gameObject().destroyQueued()) return;
    // Ties in the sort go oldest drawable first, whatever order the list is in.
    out.setSource(c.serial());
    static_cast<WorldDrawable&>(c).collectDraws(out);
  });
  world.endTransformReads();
  out.sort();
}

void drawWorld(World& world, Renderer& renderer) {
  Camera* camera = Camera::active(world);
  if (!camera) return;
  Vec2 output = renderer.outputSize();
  camera->setOutputSize(output);
  Affine toScreen = camera->view(output).worldToScreenMatrix();
  // Scratch kept between frames so a steady scene stops allocating.
  static DrawList list;
  list.clear();
  list.setRenderer(&renderer);
  collectWorldDraws(world, list);
  for (const WorldQuad& q : list.quads()) {
    Vec2 px[4];
    for (int i = 0; i < 4; ++i) px[i] = toScreen.apply(q.corners[i]);
    float x0 = px[0].x, y0 = px[0].y, x1 = px[0].x, y1 = px[0].y;
    for (int i = 1; i < 4; ++i) {
      x0 = std::min(x0, px[i].x);
      y0 = std::min(y0, px[i].y);
      x1 = std::max(x1, px[i].x);
      y1 = std::max(y1, px[i].y);
    }
    if (x1 < 0 || y1 < 0 || x0 > output.x || y0 > output.y) continue;  // off screen
    renderer.drawQuad(q.sprite, px, q.tint);
  }
  list.setRenderer(nullptr);
}

}  // namespace engine

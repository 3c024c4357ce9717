// Draws every active canvas of the world, children in tree order (later ones on top).
#pragma once

namespace engine {

class World;
class Renderer;

/// Images and texts faded by their canvas groups, pressed buttons tinted and shrunk.
void drawUi(World& world, Renderer& renderer);

}  // namespace engine

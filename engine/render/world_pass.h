// The world pass: every active drawable of a world, sorted, drawn through the active camera.
#pragma once

namespace engine {

class World;
class Renderer;
class DrawList;

/// Appends the quads of every active, enabled drawable of `world` to `out` and sorts them
/// back to front.
void collectWorldDraws(World& world, DrawList& out);

/// Draws the world before the UI; draws nothing while the world has no active camera.
void drawWorld(World& world, Renderer& renderer);

}  // namespace engine

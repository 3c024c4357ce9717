// Menus by keys and pad: a focused button that arrows move, confirm presses and back leaves.
#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"

namespace engine {

class World;
class Button;
class Renderer;

enum class FocusMove { Up, Down, Left, Right };

/// A button as keys may reach it: shown, interactable and the topmost thing at its centre,
/// so whatever a panel covers is out of reach as it is for the pointer.
struct FocusTarget {
  Button* button = nullptr;
  Rect rect{};      // layout, reference units
  Rect drawRect{};  // where it shows now
};

/// Every button a press at its centre would reach now, in drawing order (topmost last).
/// `canvasSize` is CanvasScale::size.
std::vector<FocusTarget> reachableButtons(World& world, Vec2 canvasSize);

/// The index of the target nearest `from` in direction `move` (closer along the way weighs
/// less than off to the side); nullopt when none lies that way. `from` is skipped.
std::optional<size_t> nextFocus(const std::vector<FocusTarget>& targets, Vec2 from, FocusMove move);

/// Reads the frame's arrows, d-pad and stick (move), Return, Space and A (confirm), Escape,
/// B and Start (back) and acts on the UI: confirm clicks the focused button as a pointer
/// would, back clicks the topmost reachable backKey button. The first move or confirm after
/// pointer use only shows the focus; a pointer press hides it. Called by dispatchUiInput.
void dispatchUiFocus(World& world);

/// The focused button while its frame shows; null otherwise.
Button* shownFocus(World& world);

/// Draws the focus frame around `around` (output pixels); `scale` is output pixels per
/// reference unit.
void drawFocusFrame(Renderer& renderer, const Rect& around, float scale);

/// The sprite of one corner of the frame (the top-left one; the others are turned).
inline constexpr const char* kFocusCornerSprite = "Sprites\\UI\\FocusCorner";

}  // namespace engine

// Which buttons a tap can reach now, by the same walk and raycast the UI's input uses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

/// Object names joined by '/' from the top of the tree: "Campaign/Canvas/PauseButton".
std::string objectPath(const engine::GameObject& object);

/// True when `name` is `path`, or a trailing part of it that starts after a '/'.
bool pathMatches(std::string_view path, std::string_view name);

struct ShownButton {
  engine::GameObject* object = nullptr;
  std::string path;
  engine::Vec2 centre{};  // canvas reference units
  /// A tap at the centre lands on this button: nothing drawn above it takes the press.
  bool reached = false;
  /// What a tap at the centre lands on instead, when not reached.
  std::string coveredBy;
};

/// Active, shown (not faded or shrunk away) and interactable buttons with their centre on
/// the canvas, in draw order. Transient: the pointers last until the tree next changes.
std::vector<ShownButton> shownButtons(engine::World& world, engine::Vec2 canvasSize);

struct ButtonPick {
  bool found = false;
  engine::Vec2 centre{};
  std::string path;
  std::string error;  // why nothing is picked
};

/// The one shown button `name` names that a tap at its centre would press.
ButtonPick pickButton(engine::World& world, engine::Vec2 canvasSize, std::string_view name);

}  // namespace app

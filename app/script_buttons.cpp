// Button lookup for scripts: the UI walk for what is shown, the UI raycast for what is hit.
#include "app/script_buttons.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"

namespace app {

namespace {
// Below these a button is fading in or out, or popping open from nothing: not there yet.
constexpr float kShownAlpha = 0.01f;
constexpr float kShownPixels = 1;
// Enough names to see what was meant without a screen-wide line.
constexpr size_t kNamesInError = 30;

std::string joinPaths(const std::vector<const ShownButton*>& buttons) {
  std::string out;
  for (size_t i = 0; i < buttons.size() && i < kNamesInError; ++i)
    out += (i ? ", " : "") + buttons[i]->path;
  if (buttons.size() > kNamesInError)
    out += ", and " + std::to_string(buttons.size() - kNamesInError) + " more";
  return out;
}
}  // namespace

std::string objectPath(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* o = object.parent(); o; o = o->parent())
    path = o->name() + "/" + path;
  return path;
}

bool pathMatches(std::string_view path, std::string_view name) {
  if (name.empty() || name.size() > path.size() || !path.ends_with(name)) return false;
  return name.size() == path.size() || path[path.size() - name.size() - 1] == '/';
}

std::vector<ShownButton> shownButtons(engine::World& world, engine::Vec2 canvasSize) {
  std::vector<ShownButton> out;
  const engine::Rect canvas{0, 0, canvasSize.x, canvasSize.y};
  engine::walkUi(world, canvasSize, [&](const engine::UiNode& n) {
    auto* button = n.object->getComponent<engine::Button>();
    if (!button || !button->isActiveAndEnabled() || !button->interactableInHierarchy()) return;
    if (!n.blocksRaycasts || n.alpha < kShownAlpha || n.drawRect.w < kShownPixels ||
        n.drawRect.h < kShownPixels)
      return;
    const engine::Vec2 centre{n.rect.x + n.rect.w / 2, n.rect.y + n.rect.h / 2};
    // Off the screen, or scrolled out of the list it sits in.
    if (!canvas.contains(centre) || (n.clip && !n.clip->contains(centre))) return;
    ShownButton b;
    b.object = n.object;
    b.path = objectPath(*n.object);
    b.centre = centre;
    out.push_back(std::move(b));
  });
  // Hit-tested after the walk: the raycast walks the tree again.
  for (ShownButton& b : out) {
    const engine::UiHit hit = engine::raycastUi(world, canvasSize, b.centre);
    b.reached = hit.interactable && hit.control && &hit.control->gameObject() == b.object;
    if (!b.reached && hit.object) b.coveredBy = objectPath(*hit.object);
  }
  return out;
}

ButtonPick pickButton(engine::World& world, engine::Vec2 canvasSize, std::string_view name) {
  ButtonPick pick;
  const std::vector<ShownButton> shown = shownButtons(world, canvasSize);
  std::vector<const ShownButton*> named, reached, all;
  for (const ShownButton& b : shown) {
    if (b.reached) all.push_back(&b);
    if (!pathMatches(b.path, name)) continue;
    named.push_back(&b);
    if (b.reached) reached.push_back(&b);
  }
  const std::string quoted = "'" + std::string(name) + "'";
  if (reached.size() == 1) {
    pick.found = true;
    pick.centre = reached[0]->centre;
    pick.path = reached[0]->path;
  } else if (reached.size() > 1) {
    pick.error = quoted + " names " + std::to_string(reached.size()) +
                 " buttons; give more of the path: " + joinPaths(reached);
  } else if (!named.empty()) {
    pick.error = quoted + " is covered: a tap on " + named[0]->path + " lands on " +
                 (named[0]->coveredBy.empty() ? "nothing" : named[0]->coveredBy);
  } else {
    pick.error = "no button " + quoted +
                 " is shown; the buttons are: " + (all.empty() ? "none" : joinPaths(all));
  }
  return pick;
}

}  // namespace app
